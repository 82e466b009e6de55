# The test suites of the Windows build, run under Wine by CTest:
#  - GoogleTest built from Debian's sources (/usr/src/googletest, package googletest)
#    with the cross compiler; find_package(GTest) then finds this build;
#  - every test program runs through tests/wine/run.sh, in a private Wine prefix under
#    the build folder (made once by tests/wine/prefix.sh);
#  - tests are listed when CTest starts, not while building.
include(FetchContent)

set(KELVARO_GTEST_SOURCES /usr/src/googletest CACHE PATH "GoogleTest's sources (Debian package googletest)")
if(NOT EXISTS "${KELVARO_GTEST_SOURCES}/googletest/CMakeLists.txt")
  message(FATAL_ERROR "GoogleTest's sources are not in ${KELVARO_GTEST_SOURCES} (package googletest)")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
FetchContent_Declare(GTest SOURCE_DIR "${KELVARO_GTEST_SOURCES}" OVERRIDE_FIND_PACKAGE)
FetchContent_MakeAvailable(GTest)

set(KELVARO_WINE_PREFIX "${CMAKE_BINARY_DIR}/wine-prefix" CACHE PATH "The Wine prefix the tests run in")
set(CMAKE_CROSSCOMPILING_EMULATOR "${PROJECT_SOURCE_DIR}/tests/wine/run.sh;${KELVARO_WINE_PREFIX}")
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)

# The prefix is made while building, so that listing the tests never waits for wineboot.
add_custom_command(
  OUTPUT "${KELVARO_WINE_PREFIX}/.kelvaro-ready"
  COMMAND bash "${PROJECT_SOURCE_DIR}/tests/wine/prefix.sh" "${KELVARO_WINE_PREFIX}"
  DEPENDS "${PROJECT_SOURCE_DIR}/tests/wine/prefix.sh"
  COMMENT "Making the Wine prefix for the tests"
  VERBATIM)
add_custom_target(kelvaro_wine_prefix ALL DEPENDS "${KELVARO_WINE_PREFIX}/.kelvaro-ready")
