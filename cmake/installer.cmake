# The Windows installer (NSIS): the version and the names it carries come from this project, so
# that scripts/build-windows needs nothing but makensis and the program folder it lays out.
set(VANTREL_INSTALLER_DIR ${CMAKE_BINARY_DIR}/installer)
# Windows version numbers have four parts (worked out in win32.cmake).
list(JOIN VANTREL_VERSION_PARTS "." VANTREL_VERSION_QUAD)
configure_file(${CMAKE_SOURCE_DIR}/resources/installer/version.nsh.in
  ${VANTREL_INSTALLER_DIR}/version.nsh @ONLY)
