# Lists the suites of one test executable into the kept list of declarations
# (see TestSuites.cmake). Included by TestSuitesAtRun.cmake when CTest finds
# the list stale, and run as a script right after the executable is linked
# (cmake -Dmox_suites_settings=<file> -P TestSuitesList.cmake), so a clean
# build's test run starts without listing every executable one after another.

# mox_list_suites(<ok>): lists the suites and writes the list; <ok> is false
# when the executable could not list them, and then no list is left.
function(mox_list_suites ok)
    # The sanitized executable can take several seconds to list on a busy machine.
    execute_process(COMMAND "${mox_suites_exe}" --gtest_list_tests
                    WORKING_DIRECTORY "${mox_suites_dir}"
                    TIMEOUT 120
                    OUTPUT_VARIABLE listing
                    ERROR_VARIABLE listing_errors
                    RESULT_VARIABLE listing_result)
    if(NOT listing_result EQUAL 0)
        file(REMOVE "${mox_suites_list}")
        set(${ok} FALSE PARENT_SCOPE)
        return()
    endif()
    set(declarations "")
    # A suite's line starts at the margin ("Suite." or "Prefix/Suite/0.  # TypeParam ...");
    # its cases are indented under it.
    string(REGEX MATCHALL "(^|\n)[A-Za-z0-9_/]+\\." suite_lines "${listing}")
    foreach(line IN LISTS suite_lines)
        string(REGEX REPLACE "^\n?([A-Za-z0-9_/]+)\\.$" "\\1" suite "${line}")
        if(suite MATCHES "^DISABLED_")
            continue()
        endif()
        set(name "${mox_suites_target}.${suite}")
        set(properties "WORKING_DIRECTORY [==[${mox_suites_dir}]==]")
        set(timeout "${mox_suites_timeout}")
        foreach(bound IN LISTS mox_suites_suite_timeouts)
            if(bound MATCHES "^${suite}=([0-9]+)$")
                set(timeout "${CMAKE_MATCH_1}")
            endif()
        endforeach()
        if(timeout)
            string(APPEND properties " TIMEOUT ${timeout}")
        endif()
        string(APPEND declarations
            "add_test([==[${name}]==] [==[${mox_suites_exe}]==] [==[--gtest_filter=${suite}.*]==])\n"
            "set_tests_properties([==[${name}]==] PROPERTIES ${properties})\n")
    endforeach()
    file(WRITE "${mox_suites_list}" "${declarations}")
    set(${ok} TRUE PARENT_SCOPE)
endfunction()

# Run after the link: a listing that fails leaves no list, and CTest lists
# again and reports it as a failing test, so the build itself goes on.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    include("${mox_suites_settings}")
    mox_list_suites(listed)
endif()
