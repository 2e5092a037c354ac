/*
 * Builds the online menu from partner settings held in a map and checks both its entries and the
 * address each command opens. ReadOnlineMenu turns numbered items into entries with command
 * numbers; OnlineItemAddress later takes such a number and goes back to the settings for the
 * value. The two read the same text separately, so a listed item may still have no address to
 * open.
 */
#include "shell/model/online_menu.h"

#include <gtest/gtest.h>

#include <map>

#include "tests/shell/model/fake_outside_settings.h"
#include "tests/shell/model/shell_fixtures.h"

namespace online_menu_test {

class MenuPartner : public CFakeOutsideSettings {
public:
    std::string GetOnlineMenuValue(const std::string& key) const override {
        // A missing key answers with an empty string, as an unset item would, and that ends the
        // menu.
        const auto found = items.find(key);
        return found == items.end() ? std::string() : found->second;
    }
    std::map<std::string, std::string> items;
};

class OnlineMenu : public ShellModelTest {
protected:
    MenuPartner partner;
};

TEST_F(OnlineMenu, ItemsAndSeparatorsUntilTheFirstIncompleteItem) {
    partner.items = {{"MenuItem0", "News,https://example.org/news"},
                     {"MenuItem1", "Separator"},
                     {"MenuItem2", "Rates,http://example.org/rates"},
                     {"MenuItem3", "Broken"},
                     {"MenuItem4", "Never,https://example.org"}};
    // Item 3 has no address, so reading stops there and the complete item 4 is never reached.
    const auto entries = ReadOnlineMenu(partner);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].text, "News");
    EXPECT_EQ(entries[0].command, 32854u);
    EXPECT_TRUE(entries[1].separator);
    EXPECT_EQ(entries[2].text, "Rates");
    // The number is 32854 plus the item's index. The separator at index 1 uses one up, so Rates at
    // index 2 gets 32856.
    EXPECT_EQ(entries[2].command, 32856u);

    partner.items["MenuItem1"] = "Text without address";
    EXPECT_EQ(ReadOnlineMenu(partner).size(), 1u) << "item 1 without an address stops after the first";
    partner.items.clear();
    EXPECT_TRUE(ReadOnlineMenu(partner).empty());
}

TEST_F(OnlineMenu, AtMostTenItems) {
    for (int i = 0; i < 14; ++i) partner.items["MenuItem" + std::to_string(i)] = "Item,https://example.org";
    const auto entries = ReadOnlineMenu(partner);
    ASSERT_EQ(entries.size(), 10u);
    // The tenth item has index 9, giving 32854 + 9 = 32863; the other four are dropped.
    EXPECT_EQ(entries.back().command, 32863u);
}

// The menu splits a caption at "=" as well as at a comma; the command reads
// the value again splitting at commas only. What may be opened is the one
// web-address check's (web_address_test).
TEST_F(OnlineMenu, TheCommandReadsTheAddressAgainAtCommasOnly) {
    partner.items["MenuItem0"] = "News=Today,https://example.org/news";
    const auto entries = ReadOnlineMenu(partner);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].text, "News") << "split at the equals sign when built";
    EXPECT_EQ(OnlineItemAddress(partner, 32854), "https://example.org/news");

    // The menu asks only for some address, while the command refuses this one because it is not a
    // web address.
    partner.items["MenuItem0"] = "Files,file:///etc/passwd";
    EXPECT_EQ(ReadOnlineMenu(partner).size(), 1u) << "listed";
    EXPECT_FALSE(OnlineItemAddress(partner, 32854).has_value()) << "but opens nothing";
    partner.items["MenuItem0"] = "A,";
    EXPECT_FALSE(OnlineItemAddress(partner, 32854).has_value());
    partner.items["MenuItem10"] = "Eleventh,https://example.org";
    // 32864 would be index 10. The item exists in the settings, so it is the range of commands
    // that refuses it.
    EXPECT_FALSE(OnlineItemAddress(partner, 32864).has_value()) << "beyond the ten commands";
}

}  // namespace online_menu_test
