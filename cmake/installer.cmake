# The Windows installer (NSIS): the version and the names it carries come from this project, so
# that scripts/build-windows needs nothing but makensis and the program folder it lays out.
set(VANTREL_INSTALLER_DIR ${CMAKE_BINARY_DIR}/installer)
# Windows version numbers have four parts.
set(VANTREL_VERSION_QUAD ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
foreach(part PROJECT_VERSION_PATCH PROJECT_VERSION_TWEAK)
  if("${${part}}" STREQUAL "")
    string(APPEND VANTREL_VERSION_QUAD .0)
  else()
    string(APPEND VANTREL_VERSION_QUAD .${${part}})
  endif()
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/resources/installer/version.nsh.in
  ${VANTREL_INSTALLER_DIR}/version.nsh @ONLY)
