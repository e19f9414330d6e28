# The translations: every po/<lang>.po of po/LINGUAS compiled by msgfmt into the program
# folder's locale/<lang>/LC_MESSAGES/vantrel.mo, where both layers look for it beside the
# executable. The Linux build also translates the desktop entry and the metainfo from the same
# catalogs; po/vantrel.pot itself is made by po/update, not by the build.
find_program(VANTREL_MSGFMT msgfmt REQUIRED)
file(STRINGS ${CMAKE_SOURCE_DIR}/po/LINGUAS VANTREL_LANGUAGES REGEX "^[A-Za-z_]+$")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS po/LINGUAS)

set(VANTREL_CATALOGS "")
foreach(lang ${VANTREL_LANGUAGES})
  set(mo ${VANTREL_PROGRAM_DIR}/locale/${lang}/LC_MESSAGES/vantrel.mo)
  add_custom_command(OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VANTREL_PROGRAM_DIR}/locale/${lang}/LC_MESSAGES
    COMMAND ${VANTREL_MSGFMT} --check -o ${mo} ${CMAKE_SOURCE_DIR}/po/${lang}.po
    DEPENDS ${CMAKE_SOURCE_DIR}/po/${lang}.po
    COMMENT "Compiling the ${lang} catalog")
  list(APPEND VANTREL_CATALOGS ${mo})
endforeach()
add_custom_target(vantrel_catalogs ALL DEPENDS ${VANTREL_CATALOGS})
