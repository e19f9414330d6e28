; The Windows installer: installs the program folder for the current user, without elevation,
; into %LOCALAPPDATA%\Programs\Vantrel, a folder the user may write, so the program keeps its
; settings and pictures beside itself as it does from the zip. The uninstaller removes the files
; the installer put there and nothing else: the settings (vantrel.ini and the .ini of other
; timers), the image list and the pictures the user added stay, and a new install finds them.
;
; makensis -NOCD -DFILES=<files.nsh> -DVERSION_NSH=<version.nsh> vantrel.nsi, in the folder
; that holds the files to ship in files\ and gets vantrel-<version>-setup.exe.
; FILES defines the macros InstallFiles and RemoveFiles, one line per file of files\
; (scripts/build-windows writes it).

; A 64-bit installer for the 64-bit program: it runs where the program runs, on a 64-bit
; Windows or a Wine without 32-bit support alike.
Target amd64-unicode
!include "${VERSION_NSH}"
!include "${FILES}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vantrel"

Name "Vantrel ${VANTREL_VERSION}"
OutFile "vantrel-${VANTREL_VERSION}-setup.exe"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Vantrel"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
SetCompressor /SOLID lzma
ManifestDPIAware true

VIProductVersion "${VANTREL_VERSION_QUAD}"
VIFileVersion "${VANTREL_VERSION_QUAD}"
VIAddVersionKey "ProductName" "Vantrel"
VIAddVersionKey "ProductVersion" "${VANTREL_VERSION}"
VIAddVersionKey "FileVersion" "${VANTREL_VERSION}"
VIAddVersionKey "FileDescription" "Vantrel ${VANTREL_VERSION} setup"
VIAddVersionKey "CompanyName" "The Vantrel authors"
VIAddVersionKey "LegalCopyright" "Copyright (c) 2026 The Vantrel authors"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Vantrel"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  !insertmacro InstallFiles
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Vantrel.lnk" "$INSTDIR\vantrel.exe"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Vantrel"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VANTREL_VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "The Vantrel authors"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vantrel.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  Delete "$SMPROGRAMS\Vantrel.lnk"
  !insertmacro RemoveFiles
  ; A folder goes only when nothing of the user's is left in it; panel_images\ is made empty by
  ; the program itself.
  RMDir "$INSTDIR\panel_images"
  ; Last, so that its absence tells that the uninstall is done.
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
SectionEnd
