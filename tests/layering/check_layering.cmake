# Fails when an include points up: every #include "..." of a library (and of
# its tests) may name only folders below its own in the order of the layers,
# or its own folder. Run as: cmake -DROOT=<tree> -P check_layering.cmake
#
# The layers, bottom first, one level per entry (folders that share a level
# are separated by commas). A folder may include the folders of lower levels;
# folders that share a level are independent of each other. Where the
# architecture puts several folders side by side (tax and portfolio; the
# model sides of shell, interview, pages, results and import; the three toolkit
# libraries; the windows of the program), they are ordered by the order of
# building, so dependencies between them point one way. A subsystem with both
# sides keeps its model side in a `model` subfolder (shell/model,
# interview/model, pages/model, results/model, import/model): plain C++ below
# the window layer; the rest of its folder is its windows. The build-time tools sit
# beside core (neither uses the other); the stand-ins for the outside
# libraries and the data files (whose tests read them through core and the
# tools) stand just above both; the bitmap library's stand-in, a module of
# pictures, needs the window layer's resources and stands just above it. The
# sample plan (one household built for the tests, the command-line tool and
# the benchmarks) reads the program's data files through the shell's model
# side and stands just above it.
# The command-line program stands on the model sides and on no window. The
# program itself (app/: main and the target mox) stands above everything it
# wires together.
set(levels
    "platform/base"
    "core,tools"
    "stubs,data"
    "plan"
    "tax"
    "portfolio"
    "document"
    "shell/model"
    "sample"
    "interview/model"
    "pages/model"
    "results/model"
    "import/model"
    "cli"
    "platform/win"
    "stubs/moxbmp"
    "toolkit/controls"
    "toolkit/engines"
    "help"
    "toolkit/panels"
    "shell"
    "interview"
    "pages"
    "results"
    "import"
    "cobrand"
    "app")
# Folders whose files may include any layer: benchmarks, fuzz targets of
# readers from every layer, the shared main of the tests.
set(unrestricted bench tests/fuzz tests/support)
# Top-level folders that hold no sources of a layer.
set(skipped_tops .git .ci build cmake scripts)

cmake_minimum_required(VERSION 3.25)

if(NOT IS_DIRECTORY "${ROOT}")
    message(FATAL_ERROR "ROOT is not a folder: '${ROOT}'")
endif()

# Folder -> level, longest folders first so that shell/model wins over shell.
set(folders "")
set(index 0)
foreach(level IN LISTS levels)
    string(REPLACE "," ";" members "${level}")
    foreach(folder IN LISTS members)
        set(level_of_${folder} ${index})
        list(APPEND folders ${folder})
    endforeach()
    math(EXPR index "${index} + 1")
endforeach()
list(SORT folders COMPARE STRING ORDER DESCENDING)

# The layer folder a path lies in (tests/<folder>/... counts as <folder>),
# "*" for an unrestricted one, "" for none.
function(folder_of path out)
    foreach(folder IN LISTS unrestricted)
        if(path MATCHES "^${folder}/")
            set(${out} "*" PARENT_SCOPE)
            return()
        endif()
    endforeach()
    string(REGEX REPLACE "^tests/" "" path "${path}")
    foreach(folder IN LISTS folders)
        if(path MATCHES "^${folder}/")
            set(${out} "${folder}" PARENT_SCOPE)
            return()
        endif()
    endforeach()
    set(${out} "" PARENT_SCOPE)
endfunction()

# 1-based number of the first line of file that is text.
function(line_of file text out)
    file(READ ${file} content)
    string(FIND "${content}" "${text}" position)
    string(SUBSTRING "${content}" 0 ${position} before)
    string(REGEX MATCHALL "\n" breaks "${before}")
    list(LENGTH breaks count)
    math(EXPR count "${count} + 1")
    set(${out} ${count} PARENT_SCOPE)
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/tree_checks.cmake)
mox_tree_sources(${ROOT} "${skipped_tops}" sources)

set(violations "")
foreach(source IN LISTS sources)
    folder_of("${source}" own)
    if(own STREQUAL "*")
        continue()
    endif()
    if(own STREQUAL "")
        list(APPEND violations "${source}: its folder has no place in the layers of tests/layering/check_layering.cmake")
        continue()
    endif()
    file(STRINGS ${ROOT}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" target "${line}")
        folder_of("${target}" theirs)
        if(theirs STREQUAL "" OR theirs STREQUAL "*" OR theirs STREQUAL own)
            continue()
        endif()
        if(level_of_${theirs} LESS level_of_${own})
            continue()
        endif()
        line_of(${ROOT}/${source} "${line}" number)
        list(APPEND violations "${source}:${number}: includes \"${target}\": ${theirs} is not below ${own}")
    endforeach()
endforeach()

if(violations)
    list(JOIN violations "\n  " text)
    message(FATAL_ERROR "Includes that point up the layers:\n  ${text}")
endif()
list(LENGTH sources count)
message(STATUS "includes of ${count} files point down the layers")
