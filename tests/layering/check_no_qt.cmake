# Fails when Qt leaks out of the window layer: no header outside platform/win
# may include Qt, and no file of the model side may include it at all, so the
# model keeps building and testing headless.
set(model_folders platform/base core plan tax portfolio document
    shell/model interview/model pages/model results/model import/model cli tools stubs)
set(offenders "")

file(GLOB_RECURSE headers RELATIVE ${ROOT} ${ROOT}/*.h ${ROOT}/*.hpp)
foreach(f IN LISTS headers)
    if(f MATCHES "^(platform/win|build[^/]*)/")
        continue()
    endif()
    file(STRINGS ${ROOT}/${f} hits REGEX "#[ \t]*include[ \t]*<Q[A-Za-z]")
    if(hits)
        list(APPEND offenders "${f}")
    endif()
endforeach()

foreach(folder IN LISTS model_folders)
    file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/${folder}/*.cpp ${ROOT}/tests/${folder}/*.cpp)
    foreach(f IN LISTS sources)
        file(STRINGS ${ROOT}/${f} hits REGEX "#[ \t]*include[ \t]*<Q[A-Za-z]")
        if(hits)
            list(APPEND offenders "${f}")
        endif()
    endforeach()
endforeach()

if(offenders)
    list(JOIN offenders "\n  " text)
    message(FATAL_ERROR "Qt included outside the window layer:\n  ${text}")
endif()
message(STATUS "no Qt outside platform/win")
