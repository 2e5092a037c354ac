# The check of locale-free numbers on small trees of its own: conversions
# that do not depend on the C library's locale pass; each locale-dependent
# one planted fails, named by its file.
# Run as: cmake -DCHECK=<check_locale_free_numbers.cmake> -DWORK=<scratch folder> -P check_locale_free_numbers_test.cmake
cmake_minimum_required(VERSION 3.25)

function(write_tree root)
    file(REMOVE_RECURSE ${root})
    file(WRITE ${root}/core/fixed.cpp
         "std::from_chars(text.data(), end, value);\nstd::to_chars(out, last, value, std::chars_format::fixed, 2);\n")
    file(WRITE ${root}/core/dates.cpp
         "std::snprintf(buffer, sizeof buffer, \"%04d-%02d\", year, month);\n"
         "std::string name = FormatTemplate(\"%1's RESP\", child);\n"
         "// printf's \"%.2f\" rounds the exact value\n"
         "const std::string n = std::to_string(count);\n")
    file(WRITE ${root}/tests/core/probe_test.cpp "std::snprintf(expected, sizeof expected, \"%.2f\", amount);\n")
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/tree_checks.cmake)

set(failures "")

write_tree(${WORK}/clean)
mox_run_check(${CHECK} ${WORK}/clean code out)
if(NOT code EQUAL 0)
    list(APPEND failures "a tree without locale-dependent conversions fails:\n${out}")
endif()

# One file per kind, each with one conversion.
write_tree(${WORK}/planted)
set(planted "")
function(plant path code_line)
    file(WRITE ${WORK}/planted/${path} "// planted\n${code_line}\n")
    set(planted ${planted} ${path} PARENT_SCOPE)
endfunction()
plant(plan/goal.cpp "const CCell rate = std::strtod(ResText(kId).c_str(), nullptr);")
plant(pages/tax.cpp "if (!text.empty()) highest = std::stod(text);")
plant(plan/old.cpp "double x = atof(text);")
plant(tax/scan.cpp "sscanf(text, \"%d\", &n);")
plant(toolkit/legend.cpp "std::snprintf(text, sizeof text, \"%2.2f\", value);")
plant(toolkit/general.cpp "return FormatString(\"%.4G\", x);")
plant(toolkit/grouped.cpp "std::snprintf(text, sizeof text, \"%'d\", n);")
plant(toolkit/format.cpp "std::snprintf(buffer, sizeof buffer,\n    format, v);")
plant(pages/rate.cpp "const std::string t = std::to_string(rate * 100.0);")
plant(pages/cast.cpp "const std::string t = std::to_string(static_cast<double>(n));")
plant(shell/locale.cpp "std::setlocale(LC_ALL, \"\");")
plant(shell/stream.cpp "out.imbue(std::locale(\"\"));")
mox_run_check(${CHECK} ${WORK}/planted code out)
if(code EQUAL 0)
    list(APPEND failures "planted locale-dependent conversions pass")
endif()
foreach(path IN LISTS planted)
    string(FIND "${out}" "${path}: 1 locale-dependent conversions" found)
    if(found EQUAL -1)
        list(APPEND failures "not reported: ${path}")
    endif()
endforeach()
foreach(allowed "core/fixed.cpp" "core/dates.cpp" "tests/core/probe_test.cpp")
    string(FIND "${out}" "${allowed}" found)
    if(NOT found EQUAL -1)
        list(APPEND failures "reported although allowed: ${allowed}")
    endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
if(failures)
    list(JOIN failures "\n" text)
    message(FATAL_ERROR "${text}\n--- the check said:\n${out}")
endif()
message(STATUS "the check of locale-free numbers names every planted conversion")
