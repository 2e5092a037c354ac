# mox_test_suites(<target> WORKING_DIRECTORY <dir> [TIMEOUT <seconds>])
# Registers each GoogleTest suite of a test executable as one CTest test
# `<target>.<Suite>`, running the suite's cases in one process.
#
# A sanitized test process spends about half a second starting (the address
# sanitizer's set-up, the first window's fonts) before its first case; with
# one process per case that start-up was most of a test run's time. A suite
# shares its process, so its cases must not rely on starting fresh, which is
# what a developer running the executable by hand expects anyway.
#
# The suites are listed when CTest runs (as GoogleTest's PRE_TEST discovery
# does), so a build that adds a suite needs no new configure; the list is kept
# beside the executable and read again only when the executable changed.
function(mox_test_suites target)
    cmake_parse_arguments(ARG "" "WORKING_DIRECTORY;TIMEOUT" "" ${ARGN})
    set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
    file(GENERATE OUTPUT "${include_file}" CONTENT
"set(mox_suites_target [==[${target}]==])
set(mox_suites_exe [==[$<TARGET_FILE:${target}>]==])
set(mox_suites_list [==[${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake]==])
set(mox_suites_dir [==[${ARG_WORKING_DIRECTORY}]==])
set(mox_suites_timeout [==[${ARG_TIMEOUT}]==])
set(mox_suites_settings [==[${include_file}]==])
include([==[${PROJECT_SOURCE_DIR}/cmake/TestSuitesAtRun.cmake]==])
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
