# The layering check on small trees of its own: includes that point down
# pass; each include planted against the layers fails, named by file and
# line; a folder without a place in the layers fails.
# Run as: cmake -DCHECK=<check_layering.cmake> -DWORK=<scratch folder> -P check_layering_test.cmake
cmake_minimum_required(VERSION 3.25)

function(write_tree root)
    file(REMOVE_RECURSE ${root})
    file(WRITE ${root}/platform/base/archive.h "#pragma once\n")
    file(WRITE ${root}/core/month_date.h "#pragma once\n#include \"platform/base/archive.h\"\n")
    file(WRITE ${root}/document/moxdoc.h "#pragma once\n#include \"core/month_date.h\"\n#include \"document/doc.h\"\n")
    file(WRITE ${root}/shell/model/constants.cpp "#include \"document/moxdoc.h\"\n")
    file(WRITE ${root}/shell/main_frame.cpp "#include \"shell/model/constants.h\"\n#include \"platform/win/window.h\"\n")
    file(WRITE ${root}/tests/document/moxdoc_test.cpp "#include \"tests/core/effect_fixtures.h\"\n#include \"local.h\"\n")
    file(WRITE ${root}/tests/fuzz/any_fuzz.cpp "#include \"shell/main_frame.h\"\n")
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/tree_checks.cmake)

set(failures "")

write_tree(${WORK}/down)
mox_run_check(${CHECK} ${WORK}/down code out)
if(NOT code EQUAL 0)
    list(APPEND failures "a tree whose includes point down fails:\n${out}")
endif()

write_tree(${WORK}/up)
file(WRITE ${WORK}/up/core/effect.h "#pragma once\n\n#include \"core/month_date.h\"\n#include \"document/moxdoc.h\"\n")
file(WRITE ${WORK}/up/plan/loan.cpp "// a loan\n#include \"tax/tax_info.h\"\n")
file(WRITE ${WORK}/up/shell/model/app.cpp "#include \"platform/win/window.h\"\n")
file(WRITE ${WORK}/up/tests/core/effect_test.cpp "#include \"tests/document/helper.h\"\n")
file(WRITE ${WORK}/up/newfolder/thing.cpp "#include \"core/month_date.h\"\n")
mox_run_check(${CHECK} ${WORK}/up code out)
if(code EQUAL 0)
    list(APPEND failures "planted upward includes pass")
endif()
foreach(expected
        "core/effect.h:4: includes \"document/moxdoc.h\": document is not below core"
        "plan/loan.cpp:2: includes \"tax/tax_info.h\": tax is not below plan"
        "shell/model/app.cpp:1: includes \"platform/win/window.h\": platform/win is not below shell/model"
        "tests/core/effect_test.cpp:1: includes \"tests/document/helper.h\": document is not below core"
        "newfolder/thing.cpp: its folder has no place in the layers")
    string(FIND "${out}" "${expected}" found)
    if(found EQUAL -1)
        list(APPEND failures "not reported: ${expected}")
    endif()
endforeach()
foreach(allowed "core/month_date.h:" "shell/main_frame.cpp:" "tests/fuzz/" "document/moxdoc.h:")
    string(FIND "${out}" "${allowed}" found)
    if(NOT found EQUAL -1)
        list(APPEND failures "reported although allowed: ${allowed}")
    endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
if(failures)
    list(JOIN failures "\n  " text)
    message(FATAL_ERROR "The layering check is wrong:\n  ${text}\nIts output:\n${out}")
endif()
message(STATUS "the layering check passes a tree that points down and names every upward include")
