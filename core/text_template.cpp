#include "core/text_template.h"

#include <cstdarg>
#include <cstdio>

std::string FormatTemplate(std::string_view pattern, std::string_view s1, std::string_view s2, std::string_view s3,
                           std::string_view s4, std::string_view s5) {
    const std::string_view fills[] = {s1, s2, s3, s4, s5};
    std::string out;
    out.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '5') {
            out += fills[pattern[i + 1] - '1'];
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

void FormatInPlace(std::string& text, std::string_view s1, std::string_view s2, std::string_view s3,
                   std::string_view s4, std::string_view s5) {
    text = FormatTemplate(text, s1, s2, s3, s4, s5);
}

std::string FormatString(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string out;
    if (length > 0) {
        out.resize(static_cast<size_t>(length));
        std::vsnprintf(out.data(), out.size() + 1, format, again);
    }
    va_end(again);
    return out;
}
