#include "core/text_template.h"

#include <cstdarg>
#include <cstdio>

namespace {

// Whether pattern[i] starts a marker "%1".."%5".
bool IsMarkerAt(std::string_view pattern, size_t i) {
    return pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '5';
}

// Appends the filled template to out.
void AppendFilled(std::string& out, std::string_view pattern, const std::string_view (&fills)[5]) {
    // Measured first, so that the text takes its memory at most once.
    size_t length = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (IsMarkerAt(pattern, i)) {
            length += fills[pattern[i + 1] - '1'].size();
            ++i;
        } else {
            ++length;
        }
    }
    out.reserve(out.size() + length);
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (IsMarkerAt(pattern, i)) {
            out += fills[pattern[i + 1] - '1'];
            ++i;
        } else {
            out += pattern[i];
        }
    }
}

}  // namespace

std::string FormatTemplate(std::string_view pattern, std::string_view s1, std::string_view s2, std::string_view s3,
                           std::string_view s4, std::string_view s5) {
    std::string out;
    AppendFilled(out, pattern, {s1, s2, s3, s4, s5});
    return out;
}

void FormatInPlace(std::string& text, std::string_view s1, std::string_view s2, std::string_view s3,
                   std::string_view s4, std::string_view s5) {
    // Filled in a buffer each thread keeps and copied back into the text's
    // own: names formatted on every recalculation into the strings that
    // hold them take no new memory.
    thread_local std::string t_filled;
    t_filled.clear();
    AppendFilled(t_filled, text, {s1, s2, s3, s4, s5});
    text.assign(t_filled);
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
