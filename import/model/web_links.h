#pragma once
// The links of a web-link page, as the partner file's section "Web Links"
// lists them for a page number text ("1" for the notebook's page):
// "Page%1NumLinks" the count (the integer part of its first field),
// "Page%1LinkText%2" and "Page%1Link%2" the text and address of link %2
// (from 1), and the picture "p%1link%2.bmp" in the program's folder.
//
// The page has six rows (slots 0-5); its links fill them from the middle
// (one link stands in slot 2). Everything the page shows and opens is
// decided here; the page only draws it and forwards the clicks.

#include <array>
#include <optional>
#include <string>

class COutsideSettings;

constexpr int kWebLinkSlotCount = 6;

struct WebLinkSlot {
    std::string text;     // line breaks where the partner wrote "\n"
    std::string address;  // as the partner wrote it; opened only when checked
    std::string picture;  // the picture's file name, empty when none
};

struct WebLinks {
    // The rows shown: the partner's count limited to 0-6.
    int count = 0;
    std::array<WebLinkSlot, kWebLinkSlotCount> slots;
    // Whether the count and every text and address were read; a missing text
    // or address ends the reading, and the later rows stay empty.
    bool complete = false;

    // Whether the row of a slot is shown.
    bool IsShown(int slot) const;
    // The slot of the first link, which takes the focus; none without links.
    std::optional<int> FirstSlot() const;
    // What a click on the slot's button opens: its address when it is a web
    // address (IsWebAddress), else nothing and the button is disabled.
    std::optional<std::string> AddressToOpen(int slot) const;
};

// The slot link l (from 0) of a page of n links (1 to 6) stands in; -1 for
// any other pair.
int WebLinkSlotOf(int count, int link);

WebLinks LoadLinks(const COutsideSettings& settings, const std::string& pageNumberText);
