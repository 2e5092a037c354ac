# Read by CTest for each test executable (see TestSuites.cmake): lists its
# suites when the executable, its settings or the list's writer are newer
# than the kept list (the build lists them right after linking, so this is
# rare), then declares one test per suite. A listing that fails becomes a
# failing test of its own, so the run reports it instead of silently running
# fewer tests, and nothing is kept, so the next run lists again.

include("${CMAKE_CURRENT_LIST_DIR}/TestSuitesList.cmake")

if(NOT EXISTS "${mox_suites_exe}")
    add_test("${mox_suites_target}.NotBuilt" "${mox_suites_target}_NOT_BUILT")
elseif(NOT EXISTS "${mox_suites_list}"
       OR "${mox_suites_exe}" IS_NEWER_THAN "${mox_suites_list}"
       OR "${mox_suites_settings}" IS_NEWER_THAN "${mox_suites_list}"
       OR "${CMAKE_CURRENT_LIST_DIR}/TestSuitesList.cmake" IS_NEWER_THAN "${mox_suites_list}")
    mox_list_suites(listed)
    if(listed)
        include("${mox_suites_list}")
    else()
        add_test("${mox_suites_target}.Listing" "${mox_suites_exe}" --gtest_list_tests)
        set_tests_properties("${mox_suites_target}.Listing" PROPERTIES WORKING_DIRECTORY "${mox_suites_dir}")
    endif()
else()
    include("${mox_suites_list}")
endif()
