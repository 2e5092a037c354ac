# One place for the flags every target of ours gets and for the shape of
# libraries and test executables, so each folder's CMakeLists stays a few lines.

set(MOX_WARNINGS -Wall -Wextra)
if(MOX_WERROR)
    list(APPEND MOX_WARNINGS -Werror)
endif()

if(MOX_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# mox_library(NAME <target> SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
# A static library whose headers are included from the project root
# ("platform/base/archive.h"), so a path names its layer.
function(mox_library)
    cmake_parse_arguments(ARG "" "NAME" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
    add_library(${ARG_NAME} STATIC ${ARG_SOURCES})
    target_include_directories(${ARG_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_options(${ARG_NAME} PRIVATE ${MOX_WARNINGS})
    target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# mox_test(NAME <target> SOURCES ... DEPS ... [ENVIRONMENT VAR=value])
# One GoogleTest executable per library; each test case is its own CTest test.
# The shared main (tests/support) already sets what every test process needs;
# ENVIRONMENT takes one entry only (a list does not survive test discovery).
function(mox_test)
    cmake_parse_arguments(ARG "" "NAME" "SOURCES;DEPS;ENVIRONMENT" ${ARGN})
    add_executable(${ARG_NAME} ${ARG_SOURCES})
    target_compile_options(${ARG_NAME} PRIVATE ${MOX_WARNINGS})
    target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} mox_test_main)
    gtest_discover_tests(${ARG_NAME}
        DISCOVERY_MODE PRE_TEST
        WORKING_DIRECTORY ${MOX_RUNTIME_DIR}
        PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}")
endfunction()

# mox_benchmark(NAME <target> SOURCES ... DEPS ...)
function(mox_benchmark)
    cmake_parse_arguments(ARG "" "NAME" "SOURCES;DEPS" ${ARGN})
    add_executable(${ARG_NAME} ${ARG_SOURCES})
    target_compile_options(${ARG_NAME} PRIVATE ${MOX_WARNINGS})
    target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} benchmark::benchmark_main)
endfunction()
