// Typed dates tied to the couple's events (both retire in 2056, the first
// person in January, the spouse in January; the plan ends in 2086), and the
// events a field lists.

#include "interview/model/event_date_choice.h"

#include <gtest/gtest.h>

#include "interview/model/date_entry.h"
#include "plan/info.h"
#include "tests/interview/model/sample_couple_plan.h"

namespace {

using EventDateChoice = SampleCouplePlan;

SDateFieldOptions Offering(bool startDate, bool yearOnly = false) {
    SDateFieldOptions options;
    options.offersEvents = true;
    options.startDateMode = startDate;
    options.yearOnly = yearOnly;
    return options;
}

struct MatchCase {
    const char* text;
    SDateFieldOptions options;
    bool typed;
    CSDate expected;
    const char* why;
};

TEST_F(EventDateChoice, TypedDatesBecomeEvents) {
    const CSDate retire = CSDate::YouRetire().Resolve(&doc.GetEventDates());
    const int month = retire.GetMonth();
    const std::string sameMonth = std::to_string(month) + "/2056";
    const std::string otherMonth = std::to_string(month % 12 + 1) + "/2056";
    const MatchCase cases[] = {
        {"2056", Offering(false), true, CSDate::YouRetire(), "first in order though both retire in 2056"},
        {sameMonth.c_str(), Offering(false), true, CSDate::YouRetire(), "year and month agree"},
        {otherMonth.c_str(), Offering(false), true, CSDate(2056, month % 12 + 1), "the typed month differs"},
        {otherMonth.c_str(), Offering(false, true), true, CSDate::YouRetire(), "year-only ignores the month"},
        {"2056", Offering(false), false, CSDate(2056, 1), "set by code, not typed"},
        {"2085", Offering(false), true, CSDate::EndOfPlan(), "an end date may be End of Plan, in its last year"},
        {"2086", Offering(false), true, CSDate(2086, 1), "the year after the plan's last month is no event"},
        {"2086", Offering(true), true, CSDate(2086, 1), "a start date never is"},
        {"2040", Offering(false), true, CSDate(2040, 1), "no event that year"},
        {"retire", Offering(false), true, CSDate::YouRetire(), "an event stays"},
        {"retire", SDateFieldOptions{}, true, retire, "a field without events shows the plain month"},
        {"retire", SDateFieldOptions{false, true, true, false}, true, CSDate(2056, 1), "year only: its January"},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(std::string(c.why) + ": \"" + c.text + "\"");
        const SDateRead read = ReadSDateText(c.text, &doc, true);
        EXPECT_EQ(MatchEventDate(read.date, &doc, c.options, c.typed, read.monthGiven).GetRaw(), c.expected.GetRaw());
    }
}

TEST_F(EventDateChoice, AMatchedDateFollowsThePlan) {
    const CSDate stored = MatchEventDate(CSDate(2056, 1), &doc, Offering(false), true, false);
    ASSERT_EQ(stored.GetRaw(), CSDate::YouRetire().GetRaw());
    doc.GetInfo().SetYourRetireAge(66);
    EXPECT_EQ(YearDisplayText(stored, &doc), "2057 You Retire");
}

TEST_F(EventDateChoice, SpouseRetirementMatchesWhenTheFirstDiffers) {
    doc.GetInfo().SetYourRetireAge(66);
    EXPECT_EQ(MatchEventDate(CSDate(2056, 1), &doc, Offering(false), true, false).GetRaw(),
              CSDate::SpouseRetire().GetRaw());
    doc.GetInfo().SetHasSpouse(0);
    EXPECT_EQ(MatchEventDate(CSDate(2056, 1), &doc, Offering(false), true, false).GetRaw(), CSDate(2056, 1).GetRaw())
        << "no spouse, no Sps Retire";
}

std::vector<std::string> Texts(const std::vector<EventDateEntry>& entries) {
    std::vector<std::string> texts;
    for (const EventDateEntry& e : entries) texts.push_back(e.text);
    return texts;
}

TEST_F(EventDateChoice, ListedEvents) {
    using Texts_ = std::vector<std::string>;
    EXPECT_EQ(Texts(EventDateEntries(&doc, Offering(false), "")),
              (Texts_{"2056 You Retire", "2056 Sps Retire", "2086 Your Death", "2086 Sps Death", "2085 End of Plan"}));
    EXPECT_EQ(Texts(EventDateEntries(&doc, Offering(true), "")), (Texts_{"2056 You Retire", "2056 Sps Retire"}))
        << "a start date lists no deaths and no End of Plan";
    SDateFieldOptions withStart = Offering(true);
    withStart.includesStartOfPlan = true;
    EXPECT_EQ(Texts(EventDateEntries(&doc, withStart, "")).back(), "2026 Start of Plan");
    doc.GetInfo().SetHasSpouse(0);
    for (const std::string& text : Texts(EventDateEntries(&doc, Offering(false), "")))
        EXPECT_EQ(text.find("Sps"), std::string::npos) << text;
}

TEST_F(EventDateChoice, PastRetirementsAreListedOnlyWhenShown) {
    doc.GetInfo().SetYourRetireAge(30);
    const std::string shown = SDateDisplayText(CSDate::YouRetire(), &doc);
    EXPECT_EQ(Texts(EventDateEntries(&doc, Offering(true), "")), (std::vector<std::string>{"2056 Sps Retire"}));
    EXPECT_EQ(Texts(EventDateEntries(&doc, Offering(true), shown)),
              (std::vector<std::string>{shown, "2056 Sps Retire"}));
}

}  // namespace
