# One place for the flags every target of ours gets and for the shape of
# libraries and test executables, so each folder's CMakeLists stays a few lines.

include(${CMAKE_CURRENT_LIST_DIR}/TestSuites.cmake)

set(MOX_WARNINGS -Wall -Wextra)
if(MOX_WERROR)
    list(APPEND MOX_WARNINGS -Werror)
endif()

if(MOX_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# lld links a sanitized test executable in a third of GNU ld's time. It cannot
# read GCC's link-time-optimised objects, so only the Debug build uses it.
find_program(MOX_LLD ld.lld)
if(MOX_LLD AND CMAKE_BUILD_TYPE STREQUAL "Debug")
    set(MOX_LINKER_OPTIONS -fuse-ld=lld)
endif()
add_link_options(${MOX_LINKER_OPTIONS})

option(MOX_UNITY_LIBRARIES "Compile each library's files a few at a time in one unit (faster builds)" ON)
# The most files one unit holds; 0 puts a whole target in one, which shows
# every name its files repeat at once. A library unit spends about two thirds
# of its time reading headers, so sixteen files to a unit cost about 30 % less
# than two units of eight, at about 500 MB for one compile. An optimised
# build keeps eight: built in units of sixteen, the recalculation ran 12 %
# more instructions (GCC 12 at -O3; its inlining follows what a unit holds).
if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
    set(mox_library_batch 8)
else()
    set(mox_library_batch 16)
endif()
set(MOX_UNITY_BATCH_SIZE ${mox_library_batch} CACHE STRING "Most files per unit of a unity build")
# A test unit spends most of its time on the tests' own code, so larger units
# gain less: one unit of thirty-two test files costs about 10 % less than two
# of sixteen, at up to about 1.6 GB for one compile.
set(MOX_UNITY_TEST_BATCH_SIZE 32 CACHE STRING "Most test files per unit of a unity build")

# mox_unity_build(<target> <most files a unit> <files left out of the units>)
# Compiles the target's files in units of at most <most> files, as even in
# size as the count allows (46 files make two units of 23, not 32 and 14), so
# the longest compile and its memory stay as small as the units' count allows.
function(mox_unity_build target most)
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.(cpp|cxx|cc)$")
    list(LENGTH sources count)
    list(LENGTH ARGN alone)
    math(EXPR count "${count} - ${alone}")
    set(batch ${most})
    if(most GREATER 0 AND count GREATER most)
        math(EXPR units "(${count} + ${most} - 1) / ${most}")
        math(EXPR batch "(${count} + ${units} - 1) / ${units}")
    endif()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
    if(ARGN)
        set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
endfunction()

# mox_library(NAME <target> SOURCES ... [DEPS ...] [PRIVATE_DEPS ...] [SEPARATE ...])
# A static library whose headers are included from the project root
# ("platform/base/archive.h"), so a path names its layer. SEPARATE names the
# files of SOURCES that are compiled on their own, outside the unity build,
# because they repeat a name at file scope that another file of the folder has.
function(mox_library)
    cmake_parse_arguments(ARG "" "NAME" "SOURCES;DEPS;PRIVATE_DEPS;SEPARATE" ${ARGN})
    add_library(${ARG_NAME} STATIC ${ARG_SOURCES})
    target_include_directories(${ARG_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_options(${ARG_NAME} PRIVATE ${MOX_WARNINGS})
    target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    # As for the test executables below: a library's files compiled a few at a
    # time in one unit read the headers they share once, so names at file scope
    # (anonymous namespaces included) must not repeat between a folder's files.
    if(MOX_UNITY_LIBRARIES)
        mox_unity_build(${ARG_NAME} ${MOX_UNITY_BATCH_SIZE} ${ARG_SEPARATE})
    endif()
endfunction()

# Every suite is bounded, so one that hangs (a modal loop nobody ends) fails
# the run instead of stalling it. The longest suites take about a minute of
# wall time on a loaded two-core machine; five times that leaves room for load.
set(MOX_SUITE_TIMEOUT 300)

# mox_test(NAME <target> SOURCES ... DEPS ... [TIMEOUT <seconds>] [SUITE_TIMEOUTS <suite>=<seconds>...])
# One GoogleTest executable per library; each of its suites is one CTest test
# `<target>.<Suite>` (TestSuites.cmake says why). The shared main
# (tests/support) sets what every test process needs (the offscreen Qt
# platform among it), so tests take no environment of their own. TIMEOUT
# bounds each suite's run (MOX_SUITE_TIMEOUT unless given); SUITE_TIMEOUTS
# bounds the suites it names.
function(mox_test)
    cmake_parse_arguments(ARG "" "NAME;TIMEOUT" "SOURCES;DEPS;SUITE_TIMEOUTS" ${ARGN})
    add_executable(${ARG_NAME} ${ARG_SOURCES})
    target_compile_options(${ARG_NAME} PRIVATE ${MOX_WARNINGS})
    target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} mox_test_main)
    # A test executable is linked at a fixed address: a position-independent
    # one of this size has about two million addresses to patch each time it
    # starts, a third of a sanitized test process's start-up.
    target_link_options(${ARG_NAME} PRIVATE -no-pie)
    # Test files spend most of their compile time reading the same headers
    # (GoogleTest and the model's); a few files compiled as one unit read
    # them once. Each test file's own helpers therefore carry names of their
    # own, as anything at file scope is shared with the other files of its unit.
    if(MOX_UNITY_TESTS)
        mox_unity_build(${ARG_NAME} ${MOX_UNITY_TEST_BATCH_SIZE})
    endif()
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT ${MOX_SUITE_TIMEOUT})
    endif()
    mox_test_suites(${ARG_NAME} WORKING_DIRECTORY ${MOX_RUNTIME_DIR} TIMEOUT ${ARG_TIMEOUT}
                    SUITE_TIMEOUTS ${ARG_SUITE_TIMEOUTS})
endfunction()

# mox_benchmark(NAME <target> SOURCES ... DEPS ...)
# Each benchmark is also a CTest test `Benchmark.<target>` that runs every
# benchmark of it once for the shortest time, so one that no longer builds or
# runs fails the test run; the figures come from a Release build run by hand.
function(mox_benchmark)
    cmake_parse_arguments(ARG "" "NAME" "SOURCES;DEPS" ${ARGN})
    add_executable(${ARG_NAME} ${ARG_SOURCES})
    target_compile_options(${ARG_NAME} PRIVATE ${MOX_WARNINGS})
    target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} benchmark::benchmark_main)
    add_test(NAME Benchmark.${ARG_NAME} COMMAND ${ARG_NAME} --benchmark_min_time=0
             WORKING_DIRECTORY ${MOX_RUNTIME_DIR})
endfunction()

# Fuzzing. With MOX_FUZZ (clang only) every target of ours is built with
# coverage for libFuzzer plus the address and undefined-behaviour checks, and
# each mox_fuzz_target is also a real libFuzzer program `<name>`. Whatever the
# compiler, every target is linked into one replay test executable
# (mox_fuzz_replays) whose suite `<name>` runs it over its seed corpus and
# fixed mutations of it, so CI guards what fuzzing found.
option(MOX_FUZZ "Build libFuzzer programs of the readers of outside input (clang)" OFF)
if(MOX_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "MOX_FUZZ needs clang (-DCMAKE_CXX_COMPILER=clang++)")
    endif()
    # -O1: several times the inputs a second of an unoptimised build (whole
    # plan files: about 2000 against 300), with the stack traces and the
    # checks the sanitizers need intact. It comes after
    # any build type's own level, so it holds whatever the build type.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined -g -O1)
    add_link_options(-fsanitize=address,undefined)
endif()

# mox_fuzz_target(NAME <name> SOURCES <name>.cpp DEPS ... CORPUS <folder>...
#                 [MUTATIONS <count>] [TIMEOUT <seconds>] [UNIT <unit>])
# The sources define LLVMFuzzerTestOneInput; the CORPUS folders hold the seed
# inputs.
# Mutations in all: 3000 reach the checks behind the first few fields of each
# input and keep a replay within seconds; a reader that costs more per input
# replays fewer MUTATIONS. TIMEOUT bounds the whole replay.
# The replays naming the same UNIT are compiled as one file, reading the
# headers they share once; a replay without one is compiled on its own.
# Names at file scope (anonymous namespaces included) must not repeat
# between the targets of a unit.
function(mox_fuzz_target)
    cmake_parse_arguments(ARG "" "NAME;MUTATIONS;TIMEOUT;UNIT" "SOURCES;DEPS;CORPUS" ${ARGN})
    if(MOX_FUZZ)
        add_executable(${ARG_NAME} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/fuzz/fuzz_process.cpp)
        target_compile_options(${ARG_NAME} PRIVATE ${MOX_WARNINGS})
        target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS})
        target_link_options(${ARG_NAME} PRIVATE -fsanitize=fuzzer)
    endif()
    # A replay is a few seconds of a test run, its link and its start many
    # more: the targets share one executable (mox_fuzz_replays), each through
    # a file that renames its entry point and registers its suite.
    set(name ${ARG_NAME})
    string(JOIN "|" corpus ${ARG_CORPUS})
    set(mutations 3000)
    if(ARG_MUTATIONS)
        set(mutations ${ARG_MUTATIONS})
    endif()
    set(replay ${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}_replay.cpp)
    list(GET ARG_SOURCES 0 source)
    cmake_path(ABSOLUTE_PATH source)
    configure_file(${PROJECT_SOURCE_DIR}/tests/fuzz/fuzz_replay_target.cpp.in ${replay} @ONLY)
    if(ARG_UNIT)
        set_source_files_properties(${replay} PROPERTIES UNITY_GROUP ${ARG_UNIT})
    endif()
    list(REMOVE_AT ARG_SOURCES 0)
    set_property(GLOBAL APPEND PROPERTY MOX_FUZZ_REPLAY_SOURCES ${replay} ${ARG_SOURCES})
    set_property(GLOBAL APPEND PROPERTY MOX_FUZZ_REPLAY_DEPS ${ARG_DEPS})
    if(ARG_TIMEOUT)
        set_property(GLOBAL APPEND PROPERTY MOX_FUZZ_REPLAY_TIMEOUTS ${ARG_NAME}=${ARG_TIMEOUT})
    endif()
endfunction()

# mox_fuzz_replays(NAME <target>)
# The one replay test executable of every mox_fuzz_target declared before it.
function(mox_fuzz_replays)
    cmake_parse_arguments(ARG "" "NAME" "" ${ARGN})
    get_property(sources GLOBAL PROPERTY MOX_FUZZ_REPLAY_SOURCES)
    get_property(deps GLOBAL PROPERTY MOX_FUZZ_REPLAY_DEPS)
    get_property(timeouts GLOBAL PROPERTY MOX_FUZZ_REPLAY_TIMEOUTS)
    list(REMOVE_DUPLICATES deps)
    mox_test(NAME ${ARG_NAME} SOURCES ${sources} DEPS ${deps} mox_fuzz_replay SUITE_TIMEOUTS ${timeouts})
    # Readers keep their helpers at file scope under names another reader
    # uses too, so the replays go into units by the UNIT each target names.
    set_target_properties(${ARG_NAME} PROPERTIES UNITY_BUILD_MODE GROUP)
endfunction()
