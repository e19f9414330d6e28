# The Debian package (cpack -G DEB), made from the install rules of cmake/install.cmake.
# scripts/package configures a release build with the prefix /usr and runs this.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantrel)
set(CPACK_PACKAGE_VENDOR "The Vantrel authors")
set(CPACK_PACKAGE_CONTACT "The Vantrel authors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "countdown and count-up timer in large digits")
set(CPACK_PACKAGE_DESCRIPTION
  "Vantrel shows the time in large digits in a small borderless window. It can warn five\n\
minutes and one minute before the end, and at the end brings its window back, plays an\n\
alarm sound and can start a program of your choice. Behind the digits it shows a colour\n\
scheme, a gradient or a picture, with a slide show that advances with the timer.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
# The package holds what the install rules put under the prefix the build was configured with,
# so the paths the man page names are the ones the package installs.
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/vantrel/vantrel)
# The libraries the executable links come from dpkg-shlibdeps; the Qt platform and picture
# plugins it loads at run time ship in the same Debian package as Qt's GUI library.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# "Help" opens the page through the desktop's default browser, which Qt asks xdg-open for.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)

include(CPack)

if(VANTREL_TESTS)
  add_test(NAME package.contents
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/package/test_package_contents.sh ${CMAKE_BINARY_DIR}
      ${CMAKE_INSTALL_PREFIX})
  set_tests_properties(package.contents PROPERTIES LABELS package TIMEOUT 120 SKIP_RETURN_CODE 77)
endif()
