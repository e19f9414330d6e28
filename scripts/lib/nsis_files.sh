# shellcheck shell=bash
# The file lists of the Windows installer (resources/installer/vantrel.nsi). Sourced by
# scripts/build-windows.
# The single quotes keep NSIS's own variables ($INSTDIR) for makensis.
# shellcheck disable=SC2016

# vantrel_nsis_file_lists <folder>: prints the NSIS macros InstallFiles, which installs each
# file of <folder> from files/<path> into the same place under $INSTDIR, and RemoveFiles, which
# deletes those files and then each of their folders that is left empty. Sounds and pictures are
# not overwritten: a user's own in place of a sample stays on a reinstall.
vantrel_nsis_file_lists() {
  local folder_root=$1 file folder overwrite
  {
    echo '!macro InstallFiles'
    (cd "$folder_root" && find . -type f | sed 's|^\./||' | sort) | while IFS= read -r file; do
      folder=$(dirname "$file")
      [[ $folder == . ]] && folder="" || folder="\\${folder//\//\\}"
      overwrite=on
      [[ $file == support/* || $file == main_images/* ]] && overwrite=off
      printf '  SetOutPath "$INSTDIR%s"\n  SetOverwrite %s\n  File "files/%s"\n' \
        "$folder" "$overwrite" "$file"
    done
    echo '  SetOutPath "$INSTDIR"'
    echo '  SetOverwrite on'
    echo '!macroend'
    echo '!macro RemoveFiles'
    (cd "$folder_root" && find . -type f | sed 's|^\./||' | sort) | while IFS= read -r file; do
      printf '  Delete "$INSTDIR\\%s"\n' "${file//\//\\}"
    done
    (cd "$folder_root" && find . -mindepth 1 -type d | sed 's|^\./||' | sort -r) |
      while IFS= read -r folder; do
        printf '  RMDir "$INSTDIR\\%s"\n' "${folder//\//\\}"
      done
    echo '!macroend'
  }
}
