# Read by CTest for each test executable (see TestSuites.cmake): lists its
# suites when the executable or its settings are newer than the kept list,
# then declares one test per suite. A listing that fails becomes a failing
# test of its own, so the run reports it instead of silently running fewer
# tests, and nothing is kept, so the next run lists again.

if(NOT EXISTS "${mox_suites_exe}")
    add_test("${mox_suites_target}.NotBuilt" "${mox_suites_target}_NOT_BUILT")
elseif(NOT EXISTS "${mox_suites_list}"
       OR "${mox_suites_exe}" IS_NEWER_THAN "${mox_suites_list}"
       OR "${mox_suites_settings}" IS_NEWER_THAN "${mox_suites_list}")
    # The sanitized executable can take several seconds to list on a busy machine.
    execute_process(COMMAND "${mox_suites_exe}" --gtest_list_tests
                    WORKING_DIRECTORY "${mox_suites_dir}"
                    TIMEOUT 120
                    OUTPUT_VARIABLE listing
                    ERROR_VARIABLE listing_errors
                    RESULT_VARIABLE listing_result)
    if(NOT listing_result EQUAL 0)
        file(REMOVE "${mox_suites_list}")
        add_test("${mox_suites_target}.Listing" "${mox_suites_exe}" --gtest_list_tests)
        set_tests_properties("${mox_suites_target}.Listing" PROPERTIES WORKING_DIRECTORY "${mox_suites_dir}")
    else()
        set(declarations "")
        set(properties "WORKING_DIRECTORY [==[${mox_suites_dir}]==]")
        if(mox_suites_timeout)
            string(APPEND properties " TIMEOUT ${mox_suites_timeout}")
        endif()
        # A suite's line starts at the margin ("Suite." or "Prefix/Suite/0.  # TypeParam ...");
        # its cases are indented under it.
        string(REGEX MATCHALL "(^|\n)[A-Za-z0-9_/]+\\." suite_lines "${listing}")
        foreach(line IN LISTS suite_lines)
            string(REGEX REPLACE "^\n?([A-Za-z0-9_/]+)\\.$" "\\1" suite "${line}")
            if(suite MATCHES "^DISABLED_")
                continue()
            endif()
            set(name "${mox_suites_target}.${suite}")
            string(APPEND declarations
                "add_test([==[${name}]==] [==[${mox_suites_exe}]==] [==[--gtest_filter=${suite}.*]==])\n"
                "set_tests_properties([==[${name}]==] PROPERTIES ${properties})\n")
        endforeach()
        file(WRITE "${mox_suites_list}" "${declarations}")
        include("${mox_suites_list}")
    endif()
else()
    include("${mox_suites_list}")
endif()
