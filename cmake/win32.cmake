# The Windows build: the core with the layer of platform/win32/ on the Win32 API, cross-built
# with MinGW-w64 (cmake/mingw-w64-x86_64.cmake) and tested under Wine. It needs neither Qt nor
# SDL; the benchmarks and the fuzz targets stay with the Linux build, but for one timing tool of
# the surface.

# Whatever includes <windows.h> gets the W functions, no min/max macros, and the Windows 10 API.
set(VANTREL_WIN32_DEFINITIONS UNICODE _UNICODE NOMINMAX _WIN32_WINNT=0x0A00 WINVER=0x0A00)

# The layer on the Win32 API. main.cpp is the executable's own source, so the library leaves
# out that one file.
file(GLOB VANTREL_WIN32_SOURCES CONFIGURE_DEPENDS platform/win32/*.cpp platform/win32/*.h)
list(REMOVE_ITEM VANTREL_WIN32_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/platform/win32/main.cpp)
add_library(vantrel_win32 STATIC ${VANTREL_WIN32_SOURCES})
target_compile_definitions(vantrel_win32 PUBLIC ${VANTREL_WIN32_DEFINITIONS})
target_link_libraries(vantrel_win32 PUBLIC vantrel_core vantrel_pixels vantrel_common
  gdi32 user32 comdlg32 comctl32 winmm shell32 ole32 oleaut32 windowscodecs uuid)

# The project's version in the four numbers Windows keeps (the version resource and the
# installer).
set(VANTREL_VERSION_PARTS ${PROJECT_VERSION_MAJOR} ${PROJECT_VERSION_MINOR})
foreach(part PATCH TWEAK)
  if("${PROJECT_VERSION_${part}}" STREQUAL "")
    list(APPEND VANTREL_VERSION_PARTS 0)
  else()
    list(APPEND VANTREL_VERSION_PARTS ${PROJECT_VERSION_${part}})
  endif()
endforeach()

# The executable, once its composition root exists.
if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/platform/win32/main.cpp)
  set(VANTREL_WIN32_EXE_SOURCES platform/win32/main.cpp)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/resources/win32/vantrel.rc)
    enable_language(RC)
    list(APPEND VANTREL_WIN32_EXE_SOURCES resources/win32/vantrel.rc)
    # The version resource takes the project's version, in four numbers as Windows keeps it.
    list(JOIN VANTREL_VERSION_PARTS "," VANTREL_VERSION_NUMBERS)
    list(JOIN VANTREL_VERSION_PARTS "." VANTREL_VERSION_TEXT)
    configure_file(cmake/vantrel_version.rc.h.in ${CMAKE_BINARY_DIR}/generated/vantrel_version.rc.h
      @ONLY)
  endif()
  add_executable(vantrel WIN32 ${VANTREL_WIN32_EXE_SOURCES})
  target_link_libraries(vantrel PRIVATE vantrel_win32)
  target_include_directories(vantrel PRIVATE ${CMAKE_BINARY_DIR}/generated)
  target_compile_definitions(vantrel PRIVATE VANTREL_VERSION="${PROJECT_VERSION}")
  # An entry point of the wide kind (wWinMain, wmain) gets the command line as UTF-16; the
  # linker must be told to look for it.
  file(READ ${CMAKE_CURRENT_SOURCE_DIR}/platform/win32/main.cpp VANTREL_WIN32_MAIN)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS platform/win32/main.cpp)
  if(VANTREL_WIN32_MAIN MATCHES "wWinMain|wmain")
    target_link_options(vantrel PRIVATE -municode)
  endif()
  set_target_properties(vantrel PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VANTREL_PROGRAM_DIR})
  # What ships is stripped; the symbols (and, in a build with -g, the debug information) stay
  # in vantrel.exe.debug beside it, which a debugger finds through the link in the executable.
  # The link is added from the folder of both, so that it names the file alone.
  add_custom_command(TARGET vantrel POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug vantrel.exe vantrel.exe.debug
    COMMAND ${CMAKE_STRIP} --strip-all vantrel.exe
    COMMAND ${CMAKE_OBJCOPY} --add-gnu-debuglink=vantrel.exe.debug vantrel.exe
    WORKING_DIRECTORY ${VANTREL_PROGRAM_DIR}
    BYPRODUCTS ${VANTREL_PROGRAM_DIR}/vantrel.exe.debug
    VERBATIM)
endif()

# Times the surface's redraw under Wine (bench/README.md); built always, so that a change that
# breaks it is seen, and never run by the tests.
add_executable(vantrel_win32_redraw bench/tools/win32_redraw.cpp)
target_link_libraries(vantrel_win32_redraw PRIVATE vantrel_win32)

# The help page ships in the program folder; the sample sounds and pictures are made there by
# scripts/build-windows with the samples tool built for the host.
configure_file(resources/help/index.html ${VANTREL_PROGRAM_DIR}/help/index.html COPYONLY)

# The scripted layer of the unit tests, on the real Windows files.
file(GLOB VANTREL_FAKE_SOURCES CONFIGURE_DEPENDS platform/fake/*.cpp)
# The fake answers for the user's folders by the same portable rule as on Linux.
add_library(vantrel_fake STATIC ${VANTREL_FAKE_SOURCES} platform/posix/user_folders.cpp)
target_link_libraries(vantrel_fake PUBLIC vantrel_win32)

if(VANTREL_TESTS)
  enable_testing()
  # Debian's googletest package holds the sources; they are built with the same tool chain.
  set(VANTREL_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources")
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${VANTREL_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # Its own sources are not held to our warnings.
  foreach(target gtest gtest_main gmock gmock_main)
    target_compile_options(${target} PRIVATE -w)
  endforeach()

  # Every test program runs under Wine, in a prefix of this build's own
  # (scripts/lib/wine.sh starts its server before the tests).
  set(VANTREL_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix CACHE PATH "Wine prefix of the tests")
  configure_file(cmake/wine-run.sh.in ${CMAKE_BINARY_DIR}/wine-run.sh @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run.sh)

  # Each Wine process takes a while to start, so a test program is one CTest test rather than
  # one per case; --gtest_brief keeps the log to the failures.
  function(vantrel_wine_test target label)
    add_test(NAME ${target} COMMAND ${target} --gtest_brief=1)
    set_tests_properties(${target} PROPERTIES LABELS "windows;${label}" TIMEOUT 600)
  endfunction()

  set(VANTREL_UNIT_TEST_GLOB "tests/unit/*.cpp" CACHE STRING "Unit test sources")
  file(GLOB VANTREL_UNIT_TESTS CONFIGURE_DEPENDS ${VANTREL_UNIT_TEST_GLOB})
  # These test the POSIX layer itself (its files and its tick clock); tests/win32 has their
  # Windows counterparts.
  list(REMOVE_ITEM VANTREL_UNIT_TESTS
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/unit/posix_files_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/unit/tick_schedule_test.cpp)
  add_executable(vantrel_unit_tests ${VANTREL_UNIT_TESTS})
  target_link_libraries(vantrel_unit_tests PRIVATE vantrel_core vantrel_fake
    vantrel_common gtest_main gmock)
  # The shipped catalogs are read by a test as well, through Wine's drive of the root folder.
  target_compile_definitions(vantrel_unit_tests PRIVATE
    VANTREL_LOCALE_DIR="Z:${VANTREL_PROGRAM_DIR}/locale/")
  add_dependencies(vantrel_unit_tests vantrel_catalogs)
  vantrel_wine_test(vantrel_unit_tests unit)

  # The layer itself on the real Win32 API, and the cases that both layers must pass (the fake
  # and Win32 alike).
  file(GLOB VANTREL_WIN32_TESTS CONFIGURE_DEPENDS tests/win32/*.cpp tests/contract/*.cpp
    tests/pixels/*.cpp)
  if(VANTREL_WIN32_TESTS)
    add_executable(vantrel_win32_tests ${VANTREL_WIN32_TESTS})
    target_link_libraries(vantrel_win32_tests PRIVATE vantrel_win32 vantrel_fake gtest_main
      gmock version)
    # The tests of the built vantrel.exe read it from the program folder.
    target_compile_definitions(vantrel_win32_tests PRIVATE
      VANTREL_PROJECT_VERSION="${PROJECT_VERSION}")
    if(TARGET vantrel)
      add_dependencies(vantrel_win32_tests vantrel)
    else()
      set_source_files_properties(tests/win32/vantrel_exe_test.cpp PROPERTIES HEADER_FILE_ONLY ON)
    endif()
    vantrel_wine_test(vantrel_win32_tests win32)
  endif()

  # End-to-end: vantrel.exe under Wine on a virtual X display with a window manager. The
  # scripts run on this machine: a command given by its full path is no target of the build,
  # so the emulator is not put in front of it. Each makes the Wine prefixes it needs on first
  # use (kept here) and has their server to itself.
  find_program(VANTREL_BASH bash REQUIRED)
  file(GLOB VANTREL_WIN32_E2E_TESTS CONFIGURE_DEPENDS tests/e2e-windows/test_*.sh)
  if(NOT TARGET vantrel)
    set(VANTREL_WIN32_E2E_TESTS "")
  endif()
  foreach(script ${VANTREL_WIN32_E2E_TESTS})
    get_filename_component(name ${script} NAME_WE)
    add_test(NAME windows-e2e.${name} COMMAND ${VANTREL_BASH} ${script} $<TARGET_FILE:vantrel>)
    set_tests_properties(windows-e2e.${name} PROPERTIES LABELS "windows;e2e" TIMEOUT 300
      RUN_SERIAL TRUE SKIP_RETURN_CODE 77
      ENVIRONMENT "VANTREL_E2E_WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix-e2e")
  endforeach()
endif()
