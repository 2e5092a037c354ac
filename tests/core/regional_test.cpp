#include <gtest/gtest.h>

#include "core/regional.h"

namespace {

struct LocaleCase {
    const char* decimal;
    const char* thousands;
    const char* currency;
    const char* pattern;
    CRegionalSettings expected;
    const char* why;
};

TEST(RegionalSettings, FromLocaleTexts) {
    const LocaleCase cases[] = {
        {".", "", "", "%m/%d/%y", {".", ",", "$", DateOrder::kMonthDayYear, "/"}, "the C locale keeps the defaults"},
        {".", ",", "-$", "%m/%d/%Y", {".", ",", "$", DateOrder::kMonthDayYear, "/"}, "English (United States)"},
        {",",
         "\u202F",
         "+$",
         "%Y-%m-%d",
         {",", "\u202F", "$", DateOrder::kYearMonthDay, "-", true},
         "French (Canada), year first, the symbol after the amount"},
        {",", ".", "+€", "%d.%m.%Y", {",", ".", "€", DateOrder::kDayMonthYear, ".", true}, "German, day first"},
        {",",
         "",
         "+kr",
         "%d/%m/%y",
         {",", ".", "kr", DateOrder::kDayMonthYear, "/", true},
         "no grouping: never the decimal character"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        CRegionalSettings s = RegionalSettingsFromLocale(c.decimal, c.thousands, c.currency, c.pattern);
        EXPECT_EQ(s.decimal, c.expected.decimal);
        EXPECT_EQ(s.thousands, c.expected.thousands);
        EXPECT_EQ(s.currency, c.expected.currency);
        EXPECT_EQ(s.dateOrder, c.expected.dateOrder);
        EXPECT_EQ(s.dateSeparator, c.expected.dateSeparator);
        EXPECT_EQ(s.currencyAfter, c.expected.currencyAfter);
    }
}

TEST(RegionalSettings, ProgramSettingsAreInstalledOnce) {
    EXPECT_EQ(GetIntlCurrency(), "$");
    CRegionalSettings euro;
    euro.currency = "€";
    SetProgramRegionalSettings(euro);
    EXPECT_EQ(GetIntlCurrency(), "€");
    SetProgramRegionalSettings(CRegionalSettings{});
}

}  // namespace
