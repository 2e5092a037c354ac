/*
 * Reads a page's links from the partner settings and decides which rows show and which address a
 * click may open. LoadLinks reads the count first, because the count picks the rows that the links
 * then go into. WebLinkSlotOf holds that mapping, and the queries on WebLinks go back to it
 * instead of storing their own.
 */
#include "import/model/web_links.h"

#include <algorithm>
#include <cmath>

#include "core/leading_number.h"
#include "core/text_fields.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "shell/model/outside_settings.h"
#include "shell/model/web_address.h"

namespace {

constexpr uint32_t kCountKeyId = 50217;  // "Page%1NumLinks"
const char* const kTextKey = "Page%1LinkText%2";
const char* const kAddressKey = "Page%1Link%2";
const char* const kPictureName = "p%1link%2.bmp";

// Slots of links 1..n for a page of n links, filled from the middle rows.
constexpr int kLayout[kWebLinkSlotCount][kWebLinkSlotCount] = {
    {2}, {1, 3}, {1, 2, 3}, {1, 2, 3, 4}, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4, 5},
};

std::string Filled(std::string text, const std::string& page, int link = 0) {
    FormatInPlace(text, page, link > 0 ? std::to_string(link) : std::string());
    return text;
}

// The partner writes a line break as a backslash and the letter n.
std::string WithLineBreaks(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash that ends the text or comes before another letter is kept.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The integer part of the count's first field, limited to the rows a page
// has: a count of 0 or less shows no link.
int LinkCount(const std::string& field) {
    // A leading 3.9 gives 3, 9 gives 6 and -2 gives 0. The limit is applied before the cast, as an
    // int cannot hold every double.
    const double number = std::trunc(LeadingNumber(field));
    return static_cast<int>(std::clamp(number, 0.0, static_cast<double>(kWebLinkSlotCount)));
}

}  // namespace

int WebLinkSlotOf(int count, int link) {
    // Short rows of the table are padded with 0, so without the link test index 2 on a page of two
    // links would claim slot 0.
    if (count < 1 || count > kWebLinkSlotCount || link < 0 || link >= count) return -1;
    return kLayout[count - 1][link];
}

bool WebLinks::IsShown(int slot) const {
    for (int link = 0; link < count; ++link)
        if (WebLinkSlotOf(count, link) == slot) return true;
    return false;
}

std::optional<int> WebLinks::FirstSlot() const {
    if (count < 1) return std::nullopt;
    return WebLinkSlotOf(count, 0);
}

std::optional<std::string> WebLinks::AddressToOpen(int slot) const {
    if (slot < 0 || slot >= kWebLinkSlotCount || !IsShown(slot)) return std::nullopt;
    const std::string& address = slots[static_cast<size_t>(slot)].address;
    if (!IsWebAddress(address)) return std::nullopt;
    return address;
}

WebLinks LoadLinks(const COutsideSettings& settings, const std::string& pageNumberText) {
    WebLinks links;
    const std::string countField =
        GetCsvField(settings.GetWebLinksValue(Filled(ResText(kCountKeyId), pageNumberText)), 0);
    // A missing count leaves complete false, while a count of 0 passes the loop and sets it.
    if (countField.empty()) return links;
    links.count = LinkCount(countField);
    for (int link = 0; link < links.count; ++link) {
        // Links count from 0 here and from 1 in the keys. With three links on page "1", the first
        // one reads Page1LinkText1 into slot 1.
        WebLinkSlot& slot = links.slots[static_cast<size_t>(WebLinkSlotOf(links.count, link))];
        const std::string text = settings.GetWebLinksValue(Filled(kTextKey, pageNumberText, link + 1));
        // Stopping early keeps the count, so the remaining rows still show but are empty.
        if (text.empty()) return links;
        slot.text = WithLineBreaks(text);
        const std::string address = settings.GetWebLinksValue(Filled(kAddressKey, pageNumberText, link + 1));
        if (address.empty()) return links;
        slot.address = address;
        slot.picture = Filled(kPictureName, pageNumberText, link + 1);
    }
    links.complete = true;
    return links;
}
