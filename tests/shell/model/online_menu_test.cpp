#include "shell/model/online_menu.h"

#include <gtest/gtest.h>

#include <map>

#include "tests/shell/model/fake_outside_settings.h"
#include "tests/shell/model/shell_fixtures.h"

namespace online_menu_test {

class MenuPartner : public CFakeOutsideSettings {
public:
    std::string GetOnlineMenuValue(const std::string& key) const override {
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
    const auto entries = ReadOnlineMenu(partner);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].text, "News");
    EXPECT_EQ(entries[0].command, 32854u);
    EXPECT_TRUE(entries[1].separator);
    EXPECT_EQ(entries[2].text, "Rates");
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
    EXPECT_EQ(entries.back().command, 32863u);
}

TEST_F(OnlineMenu, OpensOnlyWebAddresses) {
    const struct {
        const char* value;
        bool opens;
    } cases[] = {
        {"A,https://example.org/a", true}, {"A,HTTP://example.org", true},
        {"A,file:///etc/passwd", false},   {"A,/usr/bin/xterm", false},
        {"A,javascript:alert(1)", false},  {"A,https://", false},
        {"A,https://a b", false},          {"A,", false},
    };
    for (const auto& c : cases) {
        partner.items["MenuItem0"] = c.value;
        EXPECT_EQ(OnlineItemAddress(partner, 32854).has_value(), c.opens) << c.value;
    }
    EXPECT_FALSE(OnlineItemAddress(partner, 32864).has_value());
}

}  // namespace online_menu_test
