#pragma once
// The partner's Online menu: its items as the partner file lists them
// ("MenuItem0", "MenuItem1", ... of section "Online Menu": a text and an
// address, or "Separator"), and the address an item opens.

#include <optional>
#include <string>
#include <vector>

class COutsideSettings;

// The first partner item's command; items take the ids that follow.
constexpr unsigned kFirstOnlineItemCommand = 32854;
constexpr unsigned kLastOnlineItemCommand = 32863;

struct OnlineMenuEntry {
    bool separator = false;
    std::string text;
    unsigned command = 0;
};

// The entries in file order: item i has command kFirstOnlineItemCommand + i;
// the list ends at the first item without a text or an address, or after
// the last command there is.
std::vector<OnlineMenuEntry> ReadOnlineMenu(const COutsideSettings& settings);

// The address the item with this command opens: only a web address
// (IsWebAddress); nothing for another command or any other text.
std::optional<std::string> OnlineItemAddress(const COutsideSettings& settings, unsigned command);
