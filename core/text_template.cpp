#include "core/text_template.h"

#include <array>
#include <cstdarg>
#include <cstdio>
#include <functional>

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
    // The pattern is set aside on the stack (a long one on the heap) and the
    // text filled again in its own buffer: names formatted on every
    // recalculation into the strings that hold them take no new memory.
    // A fill read from the text itself is read before the text changes.
    constexpr size_t kShortPattern = 256;
    const std::less<const char*> before;
    const auto inText = [&](std::string_view fill) {
        return !fill.empty() && !before(fill.data(), text.data()) && before(fill.data(), text.data() + text.capacity());
    };
    if (text.size() > kShortPattern || inText(s1) || inText(s2) || inText(s3) || inText(s4) || inText(s5)) {
        std::string filled;
        AppendFilled(filled, text, {s1, s2, s3, s4, s5});
        text.assign(filled);
        return;
    }
    std::array<char, kShortPattern> saved;
    const size_t length = text.copy(saved.data(), saved.size());
    text.clear();
    AppendFilled(text, std::string_view(saved.data(), length), {s1, s2, s3, s4, s5});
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
