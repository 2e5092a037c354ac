// The date fields' reads and checks on the sample couple (today January
// 2026; born 1991 and 1993; both retire in 2056; the plan ends in 2086).

#include "interview/model/date_entry.h"

#include <gtest/gtest.h>

#include "core/current_plan.h"
#include "core/str_date.h"
#include "core/text_string_table.h"
#include "plan/info.h"
#include "tests/core/scoped_c_locale.h"
#include "tests/interview/model/sample_couple_plan.h"

namespace {

using DateEntry = SampleCouplePlan;

// Shared by the tables for month dates, years and last years. A message of 0 means accepted. The
// expected date is compared for refused texts too, because a date that could be read is given back
// along with its message.
struct DateCase {
    const char* text;
    bool pastAllowed;
    CSDate expected;  // the date stored when accepted
    unsigned message;
    const char* why;
};

// The birth and plan bounds go by the year alone: 1/1991 passes and 12/1990 fails, 12/2086 passes
// and 1/2087 fails. Outside 1900 to 2999 a text is no date at all, so it gets the invalid date
// message and not a bounds message.
const DateCase kMonthDates[] = {
    {"5/05", true, CSDate(1905, 5), date_message::kBeforeBirth, "two digits are 19yy, before both births"},
    {"5/'05", true, CSDate(2005, 5), 0, "apostrophe year is this century"},
    {"5/2005", true, CSDate(2005, 5), 0, "four-digit year"},
    {"2010", false, CSDate(2010, 12), date_message::kPastDate, "a bare year refusing past dates is December"},
    {"2030", false, CSDate(2030, 12), 0, "December of a future year"},
    {"2010", true, CSDate(2010, 1), 0, "elsewhere a bare year is January"},
    {"13/2010", true, CSDate(CSDate::kInvalid), date_message::kInvalidDate, "month 13"},
    {"0/2010", true, CSDate(CSDate::kInvalid), date_message::kInvalidDate, "month 0"},
    {"5/3000", true, CSDate(CSDate::kInvalid), date_message::kInvalidDate, "after 2999"},
    {"5/1899", true, CSDate(CSDate::kInvalid), date_message::kInvalidDate, "before 1900"},
    {"abc", true, CSDate(CSDate::kInvalid), date_message::kInvalidDate, "no date"},
    {"", true, CSDate(), date_message::kInvalidDate, "empty where a date is required"},
    {"retire", true, CSDate::YouRetire(), 0, "the first event whose name holds the text"},
    {"2056 You Retire", true, CSDate::YouRetire(), 0, "display text of event 1 reads back"},
    {"sps death", true, CSDate::MakeSymbolic(4), 0, "case ignored"},
    {"1/2087", true, CSDate(2087, 1), date_message::kAfterPlanEnd, "after the End of Plan's year"},
    {"12/2086", true, CSDate(2086, 12), 0, "the End of Plan's year itself"},
    {"1/1991", true, CSDate(1991, 1), 0, "the earliest birth year"},
    {"12/1990", true, CSDate(1990, 12), date_message::kBeforeBirth, "the year before it"},
    {"12/2025", false, CSDate(2025, 12), date_message::kPastDate, "last month where past dates are refused"},
    {"1/2026", false, CSDate(2026, 1), 0, "this month is not past"},
};

TEST_F(DateEntry, MonthDates) {
    for (const DateCase& c : kMonthDates) {
        SCOPED_TRACE(std::string(c.why) + ": \"" + c.text + "\"");
        // The false makes the date required, which turns on the birth and plan bounds and refuses
        // an empty text.
        const EntryResult<CSDate> result = ExchangeSDate(c.text, &doc, false, c.pastAllowed);
        EXPECT_EQ(result.message, c.message);
        // The raw value tells apart ordinary months, events, the unset date and the invalid date
        // in one comparison.
        EXPECT_EQ(result.value.GetRaw(), c.expected.GetRaw());
    }
}

TEST_F(DateEntry, AnEmptyTextAllowedStoresNoDateAndSkipsTheBounds) {
    // Blanks alone count as empty. With the third argument true that is accepted and gives the
    // unset date, which is not the same as the invalid one.
    EntryResult<CSDate> empty = ExchangeSDate("  ", &doc, true, true);
    EXPECT_TRUE(empty.Accepted());
    EXPECT_TRUE(empty.value.IsUnset());
    EXPECT_EQ(ExchangeSDate("abc", &doc, true, true).message, date_message::kInvalidDate);
    // 5/05 reads as 5/1905. Where a date is required the same text is refused as before both
    // births.
    EXPECT_TRUE(ExchangeSDate("5/05", &doc, true, true).Accepted()) << "bounds apply only where a date is required";
}

// The flag tells a typed month from an assumed one: 2056 alone also reads as a date with a month,
// but the user did not give it.
TEST_F(DateEntry, MonthGivenIsNotedForTheEventMatch) {
    EXPECT_TRUE(ReadSDateText("5/2056", &doc, true).monthGiven);
    EXPECT_FALSE(ReadSDateText("2056", &doc, true).monthGiven);
    EXPECT_FALSE(ReadSDateText("retire", &doc, true).monthGiven);
}

// An event's name reads against the plan the field belongs to, not the open one.
TEST_F(DateEntry, EventNamesReadAgainstThePlanGiven) {
    EXPECT_FALSE(ReadSDateText("retire", nullptr, true).date.IsValid()) << "no plan given, though one is open";
    // From here to the end of the test no plan is open, so the names can only come from the plan
    // passed in.
    ScopedCurrentPlan none(nullptr);
    EXPECT_EQ(ReadSDateText("retire", &doc, true).date.GetRaw(), CSDate::YouRetire().GetRaw());
    EXPECT_EQ(ExchangeSDateYear("sps retire", &doc, true).value.GetRaw(), CSDate::SpouseRetire().GetRaw());
}

TEST_F(DateEntry, DayFirstRegionalSettingsSwapDayAndMonth) {
    CRegionalSettings dayFirst;
    dayFirst.dateOrder = DateOrder::kDayMonthYear;
    // With the day first, 15/3/1990 is 15 March. The date keeps month and year, and the day is
    // dropped.
    EXPECT_EQ(ReadSDateText("15/3/1990", &doc, true, dayFirst).date.GetRaw(), CSDate(1990, 3).GetRaw());
    EXPECT_FALSE(ReadSDateText("15/3/1990", &doc, true).date.IsValid()) << "month 15 when the month comes first";
    EXPECT_EQ(ReadSDateText("3/1990", &doc, true, dayFirst).date.GetRaw(), CSDate(1990, 3).GetRaw())
        << "no day: month and year as ever";
    // The text stored for a birth date is month first whatever the settings, so 15/3/1990 becomes
    // 3/15/1990.
    EXPECT_EQ(ExchangeBirthDate("15/3/1990", false, dayFirst).value, "3/15/1990");
}

// A year is kept as its January. The past check works on that January, so 2026 passes while today
// is in January 2026 and fails from February on, which a later test shows.
const DateCase kYears[] = {
    {"2030", true, CSDate(2030, 1), 0, "a year is its January"},
    {"6/2030", true, CSDate(2030, 1), 0, "a typed month is dropped"},
    {"2026", false, CSDate(2026, 1), 0, "this year in its January"},
    {"2025", false, CSDate(2025, 1), date_message::kPastDate, "last year"},
    {"retire", true, CSDate::YouRetire(), 0, "an event stays an event"},
    {"abc", true, CSDate(CSDate::kInvalid), date_message::kInvalidYear, "no year"},
    {"2087", true, CSDate(2087, 1), date_message::kAfterPlanEnd, "after the plan"},
    {"1980", true, CSDate(1980, 1), date_message::kBeforeBirth, "before both births"},
};

TEST_F(DateEntry, Years) {
    for (const DateCase& c : kYears) {
        SCOPED_TRACE(std::string(c.why) + ": \"" + c.text + "\"");
        const EntryResult<CSDate> result = ExchangeSDateYear(c.text, &doc, c.pastAllowed);
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(result.value.GetRaw(), c.expected.GetRaw());
    }
}

// Ties the wording to the code: if the assumed month changes, the message must change with it.
TEST_F(DateEntry, ThePastDateMessageNamesTheMonthItAssumes) {
    // Only fields refusing past dates show it, and there a bare year is December.
    std::string text;
    ASSERT_TRUE(LoadResString(text, date_message::kPastDate));
    EXPECT_NE(text.find("December is assumed"), std::string::npos) << text;
    EXPECT_EQ(ReadSDateText("2030", &doc, false).date.GetMonth(), 12);
}

TEST_F(DateEntry, AYearRefusingPastDatesRefusesThisYearAfterJanuary) {
    // Moves today on to February 2026. January 2026 is then past, so this year is refused and 2027
    // is the first year accepted; where past dates are allowed, 2026 still passes.
    ScopedFixedTime february{LocalTime{2026, 2, 10}};
    EXPECT_EQ(ExchangeSDateYear("2026", &doc, false).message, date_message::kPastDate);
    EXPECT_TRUE(ExchangeSDateYear("2027", &doc, false).Accepted());
    EXPECT_TRUE(ExchangeSDateYear("2026", &doc, true).Accepted());
}

// The until year of a whole-years period names the last year it runs: this
// year stays enterable to its December, and the end stored is January of the
// year after; an event stays the event. A refused year is given back as read.
const DateCase kLastYears[] = {
    {"2026", false, CSDate(2027, 1), 0, "this year, to its end"},
    {"2025", false, CSDate(2025, 1), date_message::kPastDate, "last year"},
    {"2040", true, CSDate(2041, 1), 0, "a later year"},
    {"2056 You Retire", false, CSDate::YouRetire(), 0, "an event"},
    {"2087", true, CSDate(2087, 1), date_message::kAfterPlanEnd, "after the plan"},
};

// Run in November, when a plain year field would refuse 2026 because its January is over. Here
// 2026 is accepted and stored as 1/2027, the month after the period ends.
TEST_F(DateEntry, AnUntilYearIsTheLastYearAPeriodRuns) {
    ScopedFixedTime november{LocalTime{2026, 11, 10}};
    for (const DateCase& c : kLastYears) {
        SCOPED_TRACE(std::string(c.why) + ": \"" + c.text + "\"");
        const EntryResult<CSDate> result = ExchangeLastYear(c.text, &doc, c.pastAllowed);
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(result.value.GetRaw(), c.expected.GetRaw());
    }
    // The display takes back the year added on entry, 1/2027 to 2026. Without that a field would
    // move a year on each time its text was read again.
    EXPECT_EQ(LastYearDisplayText(CSDate(2027, 1), &doc), "2026") << "shown as the year typed";
    EXPECT_EQ(LastYearDisplayText(CSDate::YouRetire(), &doc), "2056 You Retire");
}

// stored is text and not a date, since a birth date keeps its day. It is compared unless the text
// is refused as no full date.
struct BirthCase {
    const char* text;
    const char* stored;
    unsigned message;
    const char* why;
};

// Slash, dash and backslash all separate the parts. The day is checked against its month and year:
// 30 February fails and 29 February 2000 passes. A text without a day is accepted as month and
// year.
const BirthCase kBirths[] = {
    {"2-28-1970", "2/28/1970", 0, "dashes"},
    {"2-30-1970", "", date_message::kInvalidFullDate, "30 February"},
    {"2/29/2000", "2/29/2000", 0, "leap year"},
    {"4\\0\\1970", "", date_message::kInvalidFullDate, "day 0, backslashes"},
    {" 3 / 15 / 70", "3/15/1970", 0, "spaces dropped, 19yy"},
    {"3/1970", "3/1970", 0, "no day: the month-date text"},
    {"1/2026", "1/2026", 0, "this month is not the future"},
    {"2/1/2027", "2/1/2027", date_message::kFutureBirth, "in the future"},
    {"13/1/1970", "", date_message::kInvalidFullDate, "month 13"},
    {"You Retire", "", date_message::kInvalidFullDate, "an event is no birth date"},
    {"", "", date_message::kInvalidFullDate, "empty"},
};

TEST_F(DateEntry, BirthDates) {
    for (const BirthCase& c : kBirths) {
        SCOPED_TRACE(std::string(c.why) + ": \"" + c.text + "\"");
        // The false refuses a birth after today. The refused 2/1/2027 is still given back as read,
        // so its text is compared.
        const EntryResult<std::string> result = ExchangeBirthDate(c.text, false);
        EXPECT_EQ(result.message, c.message);
        if (result.message != date_message::kInvalidFullDate) {
            EXPECT_EQ(result.value, c.stored);
        }
    }
    // With true the same future date is accepted.
    EXPECT_TRUE(ExchangeBirthDate("2/1/2027", true).Accepted()) << "a child's expected birth";
}

TEST_F(DateEntry, DisplayForms) {
    EXPECT_EQ(SDateDisplayText(CSDate(2010, 3), &doc), "3/2010");
    EXPECT_EQ(SDateDisplayText(CSDate::YouRetire(), &doc), "2056 You Retire");
    EXPECT_EQ(SDateDisplayText(CSDate(), &doc), "");
    // An invalid date has a text of its own, while the unset date above shows as empty; the two
    // must stay distinguishable.
    EXPECT_EQ(SDateDisplayText(CSDate(CSDate::kInvalid), &doc), "0/00");
    EXPECT_EQ(YearDisplayText(CSDate(2030, 7), &doc), "2030");
    // The year shown here is 2085, while GetPlanEndYear gives 2086 in the bounds test. Both are
    // expected, so neither should be adjusted to match the other.
    EXPECT_EQ(YearDisplayText(CSDate::EndOfPlan(), &doc), "2085 End of Plan")
        << "the year of the plan's last month, December 2085, as every table's";
    // Every display form reads back as the date it shows, an event as the
    // event, under month-first and year-first settings alike.
    for (const CRegionalSettings& regional : {CRegionalSettings{}, FrenchCanadianSettings()}) {
        // Lasts for one turn of the loop, so the second settings do not stack on the first.
        // Writing and reading both happen inside it.
        const ScopedRegionalSettings settings(regional);
        for (CSDate date : {CSDate(2010, 3), CSDate::YouRetire(), CSDate::SpouseRetire(), CSDate::EndOfPlan(),
                            CSDate::MakeSymbolic(CStrDateA::kTextEvents)}) {
            const std::string text = SDateDisplayText(date, &doc);
            SCOPED_TRACE(text);
            EXPECT_EQ(ReadSDateText(text, &doc, true).date.GetRaw(), date.GetRaw());
            // A year text loses the month, so 3/2010 comes back as 1/2010. An event keeps its name
            // in the text and comes back as itself.
            const CSDate year = date.IsNamedDate() ? date : CSDate(date.GetYear(), 1);
            EXPECT_EQ(ReadYearText(YearDisplayText(date, &doc), &doc, true).GetRaw(), year.GetRaw());
        }
    }
}

// The bounds follow the plan as it is edited. The spouse made older lowers the earliest year to
// 1985, and taking the spouse away brings back 1991 although the 1985 date is still stored.
TEST_F(DateEntry, PlanBounds) {
    EXPECT_EQ(GetPlanEndYear(&doc), 2086);
    EXPECT_EQ(GetEarliestBirthYear(&doc), 1991);
    doc.GetInfo().SetSpouseBirthDate("6/1/1985");
    EXPECT_EQ(GetEarliestBirthYear(&doc), 1985) << "the spouse is older";
    doc.GetInfo().SetHasSpouse(0);
    EXPECT_EQ(GetEarliestBirthYear(&doc), 1991) << "without a spouse only the first person counts";
    // Without a plan the bounds widen to the years a date can hold, 1900 to 2999, so the two
    // checks below accept both ends.
    EXPECT_EQ(GetPlanEndYear(nullptr), 2999);
    EXPECT_EQ(GetEarliestBirthYear(nullptr), 1900);
    EXPECT_EQ(CheckYearWithinPlan(CSDate(1900, 1), nullptr), 0u);
    EXPECT_EQ(CheckYearWithinPlan(CSDate(2999, 12), nullptr), 0u);
    // Events are numbered from 1 and the array from 0, hence the minus 1. With the event's date
    // unset the end year falls back to 2999, as without a plan.
    doc.GetEventDates().At(event_date::kEndOfPlan - 1).SetDate(CSDate());
    EXPECT_EQ(GetPlanEndYear(&doc), 2999) << "an End of Plan that resolves to nothing";
}

}  // namespace
