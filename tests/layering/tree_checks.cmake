# What the checks over the source tree share: its source files, a file's
# allowance in a "file=count" list, and running a check on a tree of a test's
# own. Included by the checks and by their tests.

# The .h, .hpp and .cpp files of root, relative to it and sorted, leaving out
# the top-level folders named in skipped and every build folder.
function(mox_tree_sources root skipped out)
    file(GLOB tops RELATIVE ${root} ${root}/*)
    set(sources "")
    foreach(top IN LISTS tops)
        if(NOT IS_DIRECTORY ${root}/${top} OR top IN_LIST skipped OR top MATCHES "^build")
            continue()
        endif()
        file(GLOB_RECURSE found RELATIVE ${root} ${root}/${top}/*.h ${root}/${top}/*.hpp ${root}/${top}/*.cpp)
        list(APPEND sources ${found})
    endforeach()
    list(SORT sources)
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

# How many hits the entry "file=count" of allowed grants the file, 0 without one.
function(mox_allowed_count file allowed out)
    set(limit 0)
    foreach(entry IN LISTS allowed)
        if(entry MATCHES "^${file}=([0-9]+)$")
            set(limit ${CMAKE_MATCH_1})
        endif()
    endforeach()
    set(${out} ${limit} PARENT_SCOPE)
endfunction()

# Runs the check script on root: its exit code and all it printed.
function(mox_run_check check root result output)
    execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root} -P ${check}
                    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
    set(${result} ${code} PARENT_SCOPE)
    set(${output} "${out}${err}" PARENT_SCOPE)
endfunction()
