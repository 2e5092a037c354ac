# mox_test_suites(<target> WORKING_DIRECTORY <dir> [TIMEOUT <seconds>] [SUITE_TIMEOUTS <suite>=<seconds>...])
# Registers each GoogleTest suite of a test executable as one CTest test
# `<target>.<Suite>`, running the suite's cases in one process; TIMEOUT bounds
# each, SUITE_TIMEOUTS the suites it names.
#
# A sanitized test process spends about half a second starting (the address
# sanitizer's set-up, the first window's fonts) before its first case; with
# one process per case that start-up was most of a test run's time. A suite
# shares its process, so its cases must not rely on starting fresh, which is
# what a developer running the executable by hand expects anyway.
#
# The suites are listed right after the executable is linked, and again when
# CTest runs if that list is missing or older than the executable (as
# GoogleTest's PRE_TEST discovery does), so a build that adds a suite needs no
# new configure; the list is kept beside the executable.
function(mox_test_suites target)
    cmake_parse_arguments(ARG "" "WORKING_DIRECTORY;TIMEOUT" "SUITE_TIMEOUTS" ${ARGN})
    set(settings_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_settings.cmake")
    set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
    file(GENERATE OUTPUT "${settings_file}" CONTENT
"set(mox_suites_target [==[${target}]==])
set(mox_suites_exe [==[$<TARGET_FILE:${target}>]==])
set(mox_suites_list [==[${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake]==])
set(mox_suites_dir [==[${ARG_WORKING_DIRECTORY}]==])
set(mox_suites_timeout [==[${ARG_TIMEOUT}]==])
set(mox_suites_suite_timeouts [==[${ARG_SUITE_TIMEOUTS}]==])
set(mox_suites_settings [==[${settings_file}]==])
")
    file(GENERATE OUTPUT "${include_file}" CONTENT
"include([==[${settings_file}]==])
include([==[${PROJECT_SOURCE_DIR}/cmake/TestSuitesAtRun.cmake]==])
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
    # Listed while the build still has other files to compile, instead of one
    # executable after another before the first test starts.
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -Dmox_suites_settings=${settings_file}
                -P ${PROJECT_SOURCE_DIR}/cmake/TestSuitesList.cmake
        VERBATIM)
endfunction()
