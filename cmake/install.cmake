# How an installed copy is laid out (cmake --install); debian/ makes the Debian package from it.
#
# The program folder of a build stays the portable layout; an installed copy puts the executable
# in bin/ and the data the build ships (default sounds, sample pictures, help page) in
# share/vantrel/, with the desktop entry, the AppStream metainfo, the icons and the man page where
# desktops look for them.
include(GNUInstallDirs)

# The names the desktop knows the program by: the desktop entry, the icon, the metainfo.
set(VANTREL_DESKTOP_ID vantrel)
set(VANTREL_APP_ID io.github.vantrel.Vantrel)
set(VANTREL_INSTALL_DATA_PATH ${CMAKE_INSTALL_FULL_DATADIR}/vantrel)

# The program announces its name, version and desktop entry (--version, and to the desktop so
# that the window is matched with its entry). Only the executable's own source sees these.
configure_file(${CMAKE_CURRENT_LIST_DIR}/vantrel_identity.h.in
  ${CMAKE_BINARY_DIR}/generated/vantrel_identity.h @ONLY)
target_include_directories(vantrel PRIVATE ${CMAKE_BINARY_DIR}/generated)

install(TARGETS vantrel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The samples an installed copy ships are made into a folder of their own. The program folder
# of a build is in use as a portable copy: its sounds may have been replaced and its pictures
# and image list are the user's, and none of that is shipped.
set(VANTREL_SHIPPED_DIR ${CMAKE_BINARY_DIR}/shipped)
add_custom_target(vantrel_shipped_samples ALL
  COMMAND vantrel_make_samples ${VANTREL_SHIPPED_DIR}
  BYPRODUCTS ${VANTREL_SHIPPED_DIR}/support/alarm.wav ${VANTREL_SHIPPED_DIR}/support/warning.wav
  COMMENT "Making the samples that an installed copy ships")
install(DIRECTORY ${VANTREL_SHIPPED_DIR}/support ${VANTREL_SHIPPED_DIR}/main_images
  DESTINATION ${CMAKE_INSTALL_DATADIR}/vantrel)
install(FILES ${CMAKE_SOURCE_DIR}/resources/help/index.html
  DESTINATION ${CMAKE_INSTALL_DATADIR}/vantrel/help)

# The desktop entry and the metainfo ship with their translations merged in from po/ (every
# translatable key the files have, whatever they are).
set(VANTREL_DESKTOP_OUT ${CMAKE_BINARY_DIR}/desktop/${VANTREL_DESKTOP_ID}.desktop)
set(VANTREL_METAINFO_OUT ${CMAKE_BINARY_DIR}/desktop/${VANTREL_APP_ID}.metainfo.xml)
set(VANTREL_PO_FILES "")
foreach(lang ${VANTREL_LANGUAGES})
  list(APPEND VANTREL_PO_FILES ${CMAKE_SOURCE_DIR}/po/${lang}.po)
endforeach()
add_custom_command(OUTPUT ${VANTREL_DESKTOP_OUT}
  COMMAND ${VANTREL_MSGFMT} --desktop -d ${CMAKE_SOURCE_DIR}/po
    --template=${CMAKE_SOURCE_DIR}/resources/desktop/${VANTREL_DESKTOP_ID}.desktop
    -o ${VANTREL_DESKTOP_OUT}
  DEPENDS ${CMAKE_SOURCE_DIR}/resources/desktop/${VANTREL_DESKTOP_ID}.desktop ${VANTREL_PO_FILES}
    ${CMAKE_SOURCE_DIR}/po/LINGUAS
  COMMENT "Translating the desktop entry")
add_custom_command(OUTPUT ${VANTREL_METAINFO_OUT}
  COMMAND ${VANTREL_MSGFMT} --xml -d ${CMAKE_SOURCE_DIR}/po
    --template=${CMAKE_SOURCE_DIR}/resources/desktop/${VANTREL_APP_ID}.metainfo.xml
    -o ${VANTREL_METAINFO_OUT}
  DEPENDS ${CMAKE_SOURCE_DIR}/resources/desktop/${VANTREL_APP_ID}.metainfo.xml
    ${VANTREL_PO_FILES} ${CMAKE_SOURCE_DIR}/po/LINGUAS
  COMMENT "Translating the metainfo")
add_custom_target(vantrel_desktop_files ALL DEPENDS ${VANTREL_DESKTOP_OUT} ${VANTREL_METAINFO_OUT})
install(FILES ${VANTREL_DESKTOP_OUT} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VANTREL_METAINFO_OUT} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The program's catalogs, where glibc's gettext looks for them.
foreach(lang ${VANTREL_LANGUAGES})
  install(FILES ${VANTREL_PROGRAM_DIR}/locale/${lang}/LC_MESSAGES/vantrel.mo
    DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${lang}/LC_MESSAGES)
endforeach()

install(FILES ${CMAKE_SOURCE_DIR}/resources/ringer/ringer.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME ${VANTREL_DESKTOP_ID}.svg)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/resources/ringer/ringer-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${VANTREL_DESKTOP_ID}.png)
endforeach()

configure_file(${CMAKE_SOURCE_DIR}/resources/man/vantrel.1.in ${CMAKE_BINARY_DIR}/man/vantrel.1
  @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/man/vantrel.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vantrel)
