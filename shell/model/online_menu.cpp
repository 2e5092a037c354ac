#include "shell/model/online_menu.h"

#include "core/text_fields.h"
#include "core/text_string_table.h"
#include "shell/model/outside_settings.h"
#include "shell/model/web_address.h"

namespace {

constexpr uint32_t kSeparatorTextId = 50222;

std::string ItemValue(const COutsideSettings& settings, unsigned index) {
    return settings.GetOnlineMenuValue("MenuItem" + std::to_string(index));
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
    // Read again as the command runs, with the rule that only a comma ends a
    // field: an "=" in the caption splits the menu's text, not the address.
    const std::string address = GetCsvField(ItemValue(settings, command - kFirstOnlineItemCommand), 1);
    if (!IsWebAddress(address)) return std::nullopt;
    return address;
}
