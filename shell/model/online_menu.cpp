#include "shell/model/online_menu.h"

#include <cctype>

#include "core/text_fields.h"
#include "core/text_string_table.h"
#include "shell/model/outside_settings.h"

namespace {

constexpr uint32_t kSeparatorTextId = 50222;

std::string ItemValue(const COutsideSettings& settings, unsigned index) {
    return settings.GetOnlineMenuValue("MenuItem" + std::to_string(index));
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

std::vector<OnlineMenuEntry> ReadOnlineMenu(const COutsideSettings& settings) {
    std::vector<OnlineMenuEntry> entries;
    const std::string separator = ResText(kSeparatorTextId);
    for (unsigned i = 0; kFirstOnlineItemCommand + i <= kLastOnlineItemCommand; ++i) {
        const std::string value = ItemValue(settings, i);
        const std::string text = SplitCsvField(value, 0);
        if (!separator.empty() && text == separator) {
            entries.push_back({true, {}, 0});
            continue;
        }
        if (text.empty() || SplitCsvField(value, 1).empty()) break;
        entries.push_back({false, text, kFirstOnlineItemCommand + i});
    }
    return entries;
}

std::optional<std::string> OnlineItemAddress(const COutsideSettings& settings, unsigned command) {
    if (command < kFirstOnlineItemCommand || command > kLastOnlineItemCommand) return std::nullopt;
    const std::string address = SplitCsvField(ItemValue(settings, command - kFirstOnlineItemCommand), 1);
    if (!IsWebAddress(address)) return std::nullopt;
    return address;
}

bool IsWebAddress(const std::string& text) {
    for (const char* scheme : {"http://", "https://"}) {
        const std::string prefix = scheme;
        if (!StartsWithNoCase(text, prefix) || text.size() == prefix.size()) continue;
        for (const char c : text)
            if (std::iscntrl(static_cast<unsigned char>(c)) || c == ' ') return false;
        return true;
    }
    return false;
}
