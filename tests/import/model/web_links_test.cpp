// The web-link page's links: which rows a count fills, what a row shows and
// what its button opens, read from the partner's "Web Links" section.

#include "import/model/web_links.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/import/model/web_links_partner.h"
#include "tests/shell/model/shell_fixtures.h"

namespace web_links_test {

class WebLinksPage : public ShellModelTest {
protected:
    // Collects the rows in ascending order, so the front of the result is the topmost shown row.
    std::vector<int> ShownSlots(const WebLinks& links) const {
        std::vector<int> shown;
        for (int slot = 0; slot < kWebLinkSlotCount; ++slot)
            if (links.IsShown(slot)) shown.push_back(slot);
        return shown;
    }
    CWebLinksPartner partner;
};

TEST_F(WebLinksPage, TheCountFillsTheRowsFromTheMiddle) {
    // Rows count from 0. One link takes row 2, two take rows 1 and 3 with a gap between them, and
    // three close that gap. Four add row 4, five add row 0, and six fill the page. Text that is no
    // number counts as none, while a number too large for an integer counts as more than six.
    const struct {
        const char* count;
        std::vector<int> slots;
        const char* why;
    } cases[] = {
        {"1", {2}, "one link stands in the third row"},
        {"2.9", {1, 3}, "the integer part of the count"},
        {"3", {1, 2, 3}, "three"},
        {"4,extra", {1, 2, 3, 4}, "the first field"},
        {"5", {0, 1, 2, 3, 4}, "five"},
        {"6", {0, 1, 2, 3, 4, 5}, "six"},
        {"9", {0, 1, 2, 3, 4, 5}, "more than six: the six rows"},
        {"99999999999999999999", {0, 1, 2, 3, 4, 5}, "a count no integer holds"},
        {"0", {}, "none"},
        {"-3", {}, "below none"},
        {"many", {}, "no number"},
        {"", {}, "no count"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Six links are stated in each case, so the count alone decides which rows appear.
        partner.SetPageOne(c.count, 6);
        const WebLinks links = LoadLinks(partner, "1");
        EXPECT_EQ(ShownSlots(links), c.slots);
        if (c.slots.empty()) {
            EXPECT_FALSE(links.FirstSlot().has_value());
        } else {
            EXPECT_EQ(links.FirstSlot(), c.slots.front()) << "the first link takes the focus";
            // Links are numbered by their order on the page, not by row: with a count of 1, link 1
            // stands in row 2.
            EXPECT_EQ(links.slots[static_cast<size_t>(c.slots.front())].text, "Link 1");
        }
    }
}

TEST_F(WebLinksPage, RowsShowTextsAddressesAndPictures) {
    partner.SetPageOne("2", 2);
    // The doubled backslash puts two characters into the value, a backslash and an n, as a
    // settings file would hold them.
    partner.values["Page1LinkText2"] = "Rates\\nand fees";
    const WebLinks links = LoadLinks(partner, "1");
    EXPECT_TRUE(links.complete);
    EXPECT_EQ(links.slots[1].text, "Link 1");
    EXPECT_EQ(links.slots[1].address, "https://example.org/1");
    EXPECT_EQ(links.slots[1].picture, "p1link1.bmp");
    EXPECT_EQ(links.slots[3].text, "Rates\nand fees") << "a backslash and n break the line";
    // The picture's name takes the page and the link number: row 3 holds the second link, hence
    // p1link2.
    EXPECT_EQ(links.slots[3].picture, "p1link2.bmp");
    EXPECT_EQ(links.AddressToOpen(3), "https://example.org/2");
    EXPECT_FALSE(links.AddressToOpen(2).has_value()) << "a row not shown";

    // Another page reads its own keys.
    partner.values = {{"Page2NumLinks", "1"}, {"Page2LinkText1", "Two"}, {"Page2Link1", "https://example.org/two"}};
    const WebLinks two = LoadLinks(partner, "2");
    EXPECT_EQ(two.slots[2].text, "Two");
    EXPECT_EQ(two.slots[2].picture, "p2link1.bmp");
    // The assignment above replaced the whole map, so page 1 has no count left and gets 0.
    EXPECT_EQ(LoadLinks(partner, "1").count, 0);
}

TEST_F(WebLinksPage, AMissingTextOrAddressLeavesTheLaterRowsEmpty) {
    // The count promises three links but only two are stated. The rows follow the count, so row 3
    // is shown, yet empty.
    partner.SetPageOne("3", 2);
    WebLinks links = LoadLinks(partner, "1");
    EXPECT_FALSE(links.complete);
    EXPECT_EQ(ShownSlots(links), (std::vector<int>{1, 2, 3})) << "three rows, the last one empty";
    EXPECT_EQ(links.slots[3].text, "");
    EXPECT_EQ(links.slots[3].picture, "");
    EXPECT_FALSE(links.AddressToOpen(3).has_value());

    // Link 2 stands in row 2. Its text is read before its address, so the text stays when the
    // address is missing, and the picture is set only once both are there.
    partner.values.erase("Page1Link2");
    links = LoadLinks(partner, "1");
    EXPECT_EQ(links.slots[2].text, "Link 2") << "its text is read";
    EXPECT_EQ(links.slots[2].address, "");
    EXPECT_EQ(links.slots[2].picture, "") << "but no picture without an address";
}

TEST_F(WebLinksPage, OnlyWebAddressesOpen) {
    // Other schemes, a web address without a host and one containing a blank are all refused.
    const char* const refused[] = {"file:///etc/passwd", "c:\\x.exe", "javascript:alert(1)", "https:///x",
                                   "https://example.org/a b"};
    for (const char* address : refused) {
        partner.SetPageOne("1", 1);
        partner.values["Page1Link1"] = address;
        const WebLinks links = LoadLinks(partner, "1");
        // Loading does not judge the address; the check comes only when it is asked for to be
        // opened.
        EXPECT_EQ(links.slots[2].address, address) << "kept as written";
        EXPECT_FALSE(links.AddressToOpen(2).has_value()) << address;
    }
}

}  // namespace web_links_test
