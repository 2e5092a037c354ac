// Amounts, percentages, short integers and texts between fields and members:
// what is stored, what is refused and with which message; the key filter of
// amount fields.

#include "toolkit/controls/amount_exchange.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/win/controls.h"
#include "platform/win/framework/data_exchange.h"
#include "tests/toolkit/controls/entry_test_support.h"
#include "toolkit/controls/style_services.h"
#include "toolkit/controls/up_down_edit.h"

namespace {

// The child window id the field is created with; the exchange functions find the field by it.
constexpr int kField = 10;

// Puts one plain edit field on a parent window. A test types a text, runs an exchange through Save
// and then looks at the member and at the message boxes collected in alerts_.
class AmountExchange : public testing::Test {
protected:
    void SetUp() override {
        field_ = CreateWindowEx(0, WC_EDIT, "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 10, 10, 200, 20, parent_.m_hWnd,
                                kField, nullptr, nullptr);
    }
    void Type(const std::string& text) { SetWindowText(field_, text.c_str()); }
    std::string Shown() const { return GetWindowTextString(field_); }
    // Runs a saving exchange; false when it failed.
    template <typename Exchange>
    bool Save(Exchange exchange) {
        // TRUE makes the exchange save, from the field to the member; the load direction uses
        // FALSE.
        CDataExchange dx(&parent_, TRUE);
        // A refused value leaves the exchange function as a CUserException, which is turned into
        // false here. Any other exception passes through and fails the test.
        try {
            exchange(&dx);
        } catch (const CUserException&) {
            return false;
        }
        return true;
    }

    RecordingParent parent_{300, 100};
    HWND field_ = nullptr;
    RecordedAlerts alerts_;
};

TEST_F(AmountExchange, AmountsAreStoredRoundedOrRefusedWithTheRangeMessage) {
    struct Case {
        const char* text;
        int decimals;
        bool saved;
        double stored;  // what the member holds afterwards (it starts at 777)
        const char* why;
    };
    // The member starts at 777, so finding 777 afterwards shows that a refused text was not
    // stored. An empty field is not refused: it overwrites the member with 0.
    const Case cases[] = {
        {"-5", 2, false, 777, "a negative amount fails, the member left alone"},
        {"12.6", 0, true, 13, "no decimals rounds to whole units"},
        {"12.5", 0, true, 13, "halves away from zero"},
        {"1,234.56", 2, true, 1234.56, "thousands separators are read"},
        {"99,999,999", 0, true, 99'999'999, "the largest amount"},
        {"250,000,000", 0, false, 777, "above the largest: refused, never capped"},
        {"12abc", 2, false, 777, "a malformed text is refused, the member left alone"},
        {"12345678901234567890123456", 2, false, 777, "more than 25 characters"},
        {"", 2, true, 0, "an empty field is 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Emptied for each case, so that the count below speaks of this text alone.
        alerts_.boxes.clear();
        Type(c.text);
        double amount = 777;
        EXPECT_EQ(Save([&](CDataExchange* dx) { DDX_Amount(dx, kField, amount, c.decimals); }), c.saved);
        EXPECT_DOUBLE_EQ(amount, c.stored);
        // This has to be an ASSERT, since the first box is read next and would not exist if no
        // message had been shown.
        ASSERT_EQ(alerts_.boxes.size(), c.saved ? 0u : 1u);
        if (!c.saved) {
            // The same help id is expected for each refusal in the table, be it a negative, too
            // large, malformed or too long text.
            EXPECT_EQ(alerts_.boxes[0].helpId, 6358u);
        }
    }
}

// These functions take the window instead of an exchange object and report a refusal only by their
// result. Unlike DDX_Amount, GetAmountText may already have overwritten the variable when it
// returns false, so callers must check the result before they use the value.
TEST_F(AmountExchange, TheWindowHalvesAnswerWithoutAMessage) {
    Type("-12.5");
    double amount = 0;
    EXPECT_FALSE(GetAmountText(field_, amount, 0));
    EXPECT_DOUBLE_EQ(amount, -13) << "rounded away from zero, stored, and refused";
    EXPECT_TRUE(alerts_.boxes.empty());

    // The third decimal is lost in the text, so reading the field back gives 1,234,567.89 and not
    // the value that was set.
    SetAmountText(field_, 1234567.891, 2);
    EXPECT_EQ(Shown(), "1,234,567.89");
    EXPECT_TRUE(GetAmountText(field_, amount, 2));
    EXPECT_DOUBLE_EQ(amount, 1234567.89);

    // The field shows hundredths of the fraction: 0.0525 is shown as 5.25 and divided by 100 again
    // when read. The way back is compared with a small tolerance.
    SetPercentText(field_, 0.0525, 2);
    EXPECT_EQ(Shown(), "5.25");
    double fraction = 0;
    EXPECT_TRUE(GetPercentText(field_, fraction));
    EXPECT_NEAR(fraction, 0.0525, 1e-12);

    SetShortText(field_, -1234);
    int16_t s = 0;
    EXPECT_TRUE(GetShortText(field_, s));
    EXPECT_EQ(s, -1234);
    // 65,535 is the highest unsigned 16-bit value; passing through a signed short on the way would
    // turn it into -1.
    SetUShortText(field_, 65535);
    uint16_t u = 0;
    EXPECT_TRUE(GetUShortText(field_, u));
    EXPECT_EQ(u, 65535);

    const std::string longText(300, 'x');
    ::SetWindowText(field_, longText.c_str());
    std::string read;
    EXPECT_TRUE(Save([&](CDataExchange* dx) { DDX_Text(dx, kField, read); }));
    EXPECT_EQ(read, longText) << "the whole text, not its first 98 characters";
}

TEST_F(AmountExchange, PercentagesAreFractionsAndLongTextsAreRefused) {
    Type("5");
    double fraction = 0;
    EXPECT_TRUE(Save([&](CDataExchange* dx) { DDX_Percent(dx, kField, fraction, 1); }));
    EXPECT_DOUBLE_EQ(fraction, 0.05);
    Type("-2.5");
    EXPECT_TRUE(Save([&](CDataExchange* dx) { DDX_Percent(dx, kField, fraction, 1); }));
    EXPECT_DOUBLE_EQ(fraction, -0.025) << "negative percentages are accepted";

    // 26 digits are one more than the 25 characters a number field accepts.
    Type(std::string(26, '1'));
    EXPECT_FALSE(Save([&](CDataExchange* dx) { DDX_Percent(dx, kField, fraction, 1); }));
    // The boxes were not emptied in this test, so a count of one also shows that the two accepted
    // percentages gave no message.
    ASSERT_EQ(alerts_.boxes.size(), 1u) << "the getter shows the message once";
    EXPECT_EQ(alerts_.boxes[0].helpId, 6358u);
    EXPECT_EQ(GetFocus(), field_) << "the failure puts the focus on the field";
}

TEST_F(AmountExchange, ShortIntegersAndTheirRangeCheck) {
    struct Case {
        const char* text;
        bool saved;
        int16_t value;
    };
    // Refused texts leave the 99 in place. Trailing letters spoil the whole text, 1,234,567 does
    // not fit 16 bits, and a comma is not accepted here although amounts allow it.
    const Case shorts[] = {
        {"42", true, 42}, {"-7x", false, 99}, {"abc", false, 99}, {"1234567", false, 99}, {"1,5", false, 99}};
    for (const Case& c : shorts) {
        SCOPED_TRACE(c.text);
        Type(c.text);
        int16_t value = 99;
        EXPECT_EQ(Save([&](CDataExchange* dx) { DDX_Short(dx, kField, value); }), c.saved);
        EXPECT_EQ(value, c.value);
    }

    // Supplies the text of the range message, whose %1 and %2 are replaced by the limits. The
    // source stays set until it is replaced, so it is reset below once the message has been
    // checked.
    SetFrameworkStringSource([](UINT id, std::string* text) {
        if (id != AFX_IDP_PARSE_INT_RANGE) return false;
        *text = "Please enter an integer between %1 and %2.";
        return true;
    });
    Type("120");
    uint16_t age = 0;
    // DDX_UShort stores 120 without a range check. The range is a separate step: DDV_ShortRange is
    // given no value, reads the field by its id and refuses 120 because it is above 100.
    EXPECT_TRUE(Save([&](CDataExchange* dx) { DDX_UShort(dx, kField, age); }));
    EXPECT_EQ(age, 120);
    // The refused texts in the loop above have left their boxes here, so they are removed before
    // counting.
    alerts_.boxes.clear();
    EXPECT_FALSE(Save([&](CDataExchange* dx) { DDV_ShortRange(dx, kField, 18, 100); }));
    ASSERT_EQ(alerts_.boxes.size(), 1u);
    EXPECT_EQ(alerts_.boxes[0].helpId, AFX_IDP_PARSE_INT_RANGE);
    EXPECT_NE(alerts_.boxes[0].text.find("18"), std::string::npos);
    EXPECT_NE(alerts_.boxes[0].text.find("100"), std::string::npos);
    SetFrameworkStringSource(nullptr);
    Type("65");
    EXPECT_TRUE(Save([&](CDataExchange* dx) { DDV_ShortRange(dx, kField, 18, 100); }));

    // FALSE turns the direction round: the members are now written into the field.
    CDataExchange load(&parent_, FALSE);
    int16_t negative = -3;
    DDX_Short(&load, kField, negative);
    EXPECT_EQ(Shown(), "-3");
    std::string text = "Kelowna";
    DDX_Text(&load, kField, text);
    EXPECT_EQ(Shown(), "Kelowna");
}

// The filter also refuses the minus sign, so a negative amount cannot be keyed in where it
// applies. The exchange tests can still use one because they set the field's text directly.
TEST(AmountChar, DigitsAndTheRegionalSeparatorsOnly) {
    CRegionalSettings usual;
    for (char c : std::string("0123456789,.")) EXPECT_TRUE(IsAmountChar(c, usual)) << c;
    for (char c : std::string("$( -a%")) EXPECT_FALSE(IsAmountChar(c, usual)) << c;
    CRegionalSettings swapped;
    swapped.decimal = ",";
    swapped.thousands = ".";
    EXPECT_TRUE(IsAmountChar(',', swapped));
    EXPECT_TRUE(IsAmountChar('.', swapped));
    CRegionalSettings shifted;
    shifted.thousands = "_";
    EXPECT_FALSE(IsAmountChar('_', shifted)) << "a separator that needs Shift is still refused";
}

// The entry ranges: every spin field refuses what lies outside its style's
// range with the framework's range message and keeps the member's value.
TEST_F(AmountExchange, SpinFieldsRefuseWhatLiesOutsideTheirRange) {
    // Selects the exchange function, the starting value of the member and the message expected on
    // refusal.
    enum class Kind { percent, count };
    struct Case {
        const char* style;
        Kind kind;
        const char* text;
        bool saved;
        double stored;  // the member starts at 0.5 (a percentage) or 65 (a count)
        const char* why;
    };
    // Percentages are stored as fractions, so 60 becomes 0.6 and 3,5 becomes 0.035. For ages, 125
    // is accepted while 126 and 0 are refused, which pins the range at both ends.
    const Case cases[] = {
        {"C3DSpinAge", Kind::count, "-5", false, 65, "a retirement age of -5"},
        {"C3DSpinAge", Kind::count, "0", false, 65, "below 1"},
        {"C3DSpinAge", Kind::count, "126", false, 65, "above 125"},
        {"C3DSpinAge", Kind::count, "125", true, 125, "the highest age"},
        {"C3DSpinIncTaxRate", Kind::percent, "150", false, 0.5, "a tax rate of 150 % is refused, not cut to 15"},
        {"C3DSpinIncTaxRate", Kind::percent, "60", true, 0.6, "the highest tax rate"},
        {"C3DSpinPercent", Kind::percent, "-2", false, 0.5, "an inflation rate of -2 % is refused, not made 0"},
        {"C3DSpinPercent", Kind::percent, "3,5", true, 0.035, "the other decimal character"},
        {"C3DSpinPercent", Kind::percent, "100", true, 1, "the highest percentage"},
    };
    // Both range messages get the same text, so only the help id tells which of the two was shown.
    SetFrameworkStringSource([](UINT id, std::string* text) {
        if (id != AFX_IDP_PARSE_INT_RANGE && id != 61715) return false;
        *text = "between %1 and %2";
        return true;
    });
    // Differs from kField, because the fixture's plain edit field is on the same parent and the
    // exchange looks fields up by id.
    constexpr int kSpinField = 11;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.style) + " " + c.why);
        // The style name is also the runtime class name, so the object is made from the table's
        // text. The unique_ptr owns it; the pointer below only borrows it.
        std::unique_ptr<CObject> made(CRuntimeClass::FromName(c.style)->CreateObject());
        auto* field = dynamic_cast<C3DUpDownEdit*>(made.get());
        ASSERT_NE(field, nullptr);
        HWND window = CreateWindowEx(0, WC_EDIT, "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 10, 40, 100, 20,
                                     parent_.m_hWnd, kSpinField, nullptr, nullptr);
        ASSERT_TRUE(field->SubclassWindow(window));
        // Sent after subclassing, because only then does the object have a window and receive its
        // messages. The exchange follows later, when the field is fully attached.
        field->SendMessage(kStyleAttachedMessage);
        alerts_.boxes.clear();
        SetWindowText(window, c.text);
        double stored = 0;
        bool saved = false;
        if (c.kind == Kind::percent) {
            double fraction = 0.5;
            saved = Save([&](CDataExchange* dx) { DDX_Percent(dx, kSpinField, fraction, 1); });
            stored = fraction;
        } else {
            int16_t age = 65;
            saved = Save([&](CDataExchange* dx) { DDX_Short(dx, kSpinField, age); });
            stored = age;
        }
        EXPECT_EQ(saved, c.saved);
        EXPECT_DOUBLE_EQ(stored, c.stored);
        ASSERT_EQ(alerts_.boxes.size(), c.saved ? 0u : 1u);
        if (!c.saved) {
            EXPECT_EQ(alerts_.boxes[0].helpId, c.kind == Kind::count ? AFX_IDP_PARSE_INT_RANGE : 61715u);
            // Looks for the text at position 0 only, so the message has to begin with the supplied
            // wording.
            EXPECT_EQ(alerts_.boxes[0].text.rfind("between ", 0), 0u) << alerts_.boxes[0].text;
        }
        // The window goes before its object is deleted at the end of the pass, and before the next
        // case creates a window with the same id.
        field->DestroyWindow();
    }
    SetFrameworkStringSource(nullptr);
}

}  // namespace
