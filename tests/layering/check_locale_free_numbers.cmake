# Fails when a conversion between numbers and text that depends on the C
# library's locale appears in the program. The window layer's application
# object sets that locale from the environment: under a comma-decimal locale
# strtod reads "0.08" as 0, stod throws on ".60" and printf writes 0.2 as
# "0,20". Text in the program's own fixed formats goes through
# core/fixed_format_number.h (std::from_chars and std::to_chars); numbers
# shown to the user through the regional formatters of core/format_number.h.
#
# Reported, in every source file outside tests/ (comment lines skipped):
# - the C library's readers of floating numbers and the scanf family;
# - a string literal holding a floating conversion of printf ("%.2f", "%G")
#   or its grouping flag ("%'d"), or std::format's locale flag ("{:L}");
# - a printf-family call whose format is no literal (its conversions cannot
#   be seen here);
# - std::to_string of a floating literal, a cast to double or a double
#   (to_string writes as "%f" does); the check cannot see types, so a
#   to_string of a double variable is left to review;
# - setting the C or C++ locale (a stream writes doubles by the C++ global
#   locale, which stays the classic one as long as nothing here changes it).
# What may remain is listed with how many lines of each file, as the plan
# lookups' check does. Run as: cmake -DROOT=<tree> -P check_locale_free_numbers.cmake
cmake_minimum_required(VERSION 3.25)

set(kAllowed
    core/regional.cpp=2  # the user's own conventions, read from a locale of their own ("%e" is a strftime day)
    core/text_template.cpp=3  # FormatString, the printf wrapper: its callers' formats are checked
    core/text_template.h=1
    platform/win/message_loop.cpp=1  # LC_NUMERIC back to "C" right after the application object sets the locale
    shell/model/desktop_integration.cpp=1  # "%f" is the desktop entry's file argument
)

set(skipped_tops .git .ci build cmake scripts tests)

set(readers "(^|[^A-Za-z0-9_])(strto(d|f|ld)|wcsto(d|f|ld)|ato(f)|sto(d|f|ld)|[a-z]*scanf)[ \t]*\\(")
set(literal_conversion "\"[^\"\n]*(%[-+#0-9.*]*[lLqjzt]?[aAeEfFgG]|%[-+#0-9]*'[-+#0-9.]*[dFfGgEeiu]|\\{[0-9]*:[^}\"]*L[^}\"]*\\})")
set(to_string "to_string[ \t]*\\([^;]*([0-9]\\.[0-9]|[0-9]\\.[^0-9A-Za-z_]|[0-9][eE][-+]?[0-9]|double|float)")
set(locales "setlocale|newlocale|uselocale|std::locale|locale::global|imbue[ \t]*\\(")
set(line_pattern "${readers}|${literal_conversion}|${to_string}|${locales}")
# Semicolons separate CMake's list items: the text is read with another
# character in their place.
string(ASCII 127 kEnd)
# A printf-family call and its arguments up to the first literal or the end
# of the statement: without a literal its format is a variable.
set(call_pattern "(^|[^A-Za-z0-9_])(v?s?n?printf|v?fprintf|FormatString)[ \t\r\n]*\\([^\"${kEnd}]*${kEnd}")

if(NOT IS_DIRECTORY "${ROOT}")
    message(FATAL_ERROR "ROOT is not a folder: '${ROOT}'")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/tree_checks.cmake)
mox_tree_sources(${ROOT} "${skipped_tops}" sources)

set(offenders "")
foreach(f IN LISTS sources)
    file(READ ${ROOT}/${f} content)
    string(REPLACE ";" "${kEnd}" content "${content}")
    set(hits "")
    if(content MATCHES "${line_pattern}")
        string(REPLACE "\n" ";" lines "${content}")
        foreach(line IN LISTS lines)
            if(line MATCHES "${line_pattern}" AND NOT line MATCHES "^[ \t]*//")
                list(APPEND hits "${line}")
            endif()
        endforeach()
    endif()
    string(REGEX MATCHALL "${call_pattern}" calls "${content}")
    foreach(call IN LISTS calls)
        string(REGEX REPLACE "[ \t]*[\r\n][ \t]*" " " call "${call}")
        list(APPEND hits "${call}")
    endforeach()
    list(LENGTH hits count)
    if(count EQUAL 0)
        continue()
    endif()
    mox_allowed_count(${f} "${kAllowed}" limit)
    if(count GREATER limit)
        list(JOIN hits "\n    " text)
        string(REPLACE "${kEnd}" ";" text "${text}")
        list(APPEND offenders "${f}: ${count} locale-dependent conversions, ${limit} allowed\n    ${text}")
    endif()
endforeach()

if(offenders)
    list(JOIN offenders "\n  " text)
    message(FATAL_ERROR "numbers converted by the C library's locale (use core/fixed_format_number.h "
                        "for fixed formats, core/format_number.h for what the user sees):\n  ${text}")
endif()
message(STATUS "numbers are converted without the C library's locale")
