#include "core/month_date.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "archive_test_util.h"
#include "core/text_string_table.h"
#include "event_dates_fixture.h"
#include "fake_plan.h"
#include "platform/base/clock.h"

namespace month_date_test {

static_assert(sizeof(CSDate) == 2 && std::is_trivially_copyable_v<CSDate>);

struct ParseCase {
    const char* text;
    int16_t raw;
    const char* why;
};

const ParseCase kParse[] = {
    {"3/2005", CSDate(2005, 3).GetRaw(), "month and year"},
    {"3-2005", CSDate(2005, 3).GetRaw(), "hyphen separator"},
    {"3\\2005", CSDate(2005, 3).GetRaw(), "backslash separator"},
    {"3/15/2005", CSDate(2005, 3).GetRaw(), "day is skipped"},
    {"3/05", CSDate(1905, 3).GetRaw(), "two-digit year is 19YY"},
    {"3/'05", CSDate(2005, 3).GetRaw(), "apostrophe year is 20YY"},
    {"3'05", CSDate(2005, 3).GetRaw(), "apostrophe as separator"},
    {"5/'05", CSDate(2005, 5).GetRaw(), "slash then apostrophe"},
    {"2005", CSDate(2005, 1).GetRaw(), "bare year takes the default month"},
    {"05", CSDate(1905, 1).GetRaw(), "bare two digits"},
    {"'05", CSDate(2005, 1).GetRaw(), "bare apostrophe year"},
    {"3/2999", 13191, "last accepted year"},
    {"1/1900", 1, "first month"},
    {"   3 / 2005 ", CSDate(2005, 3).GetRaw(), "blanks dropped"},
    {"", 0, "empty is unset"},
    {"    ", 0, "blanks only is unset"},
    {"x/2005", CSDate(2005, 1).GetRaw(), "no typed month"},
    {"13/2005", CSDate::kInvalid, "month above 12"},
    {"0/2005", CSDate::kInvalid, "month 0"},
    {"3/123", CSDate::kInvalid, "three-digit year"},
    {"3/3000", CSDate::kInvalid, "beyond 2999"},
    {"3/x/2005", CSDate::kInvalid, "day must be a number"},
    {"3/abc", CSDate::kInvalid, "year must be a number"},
};

TEST(MonthDate, ParsesTypedText) {
    for (const auto& c : kParse) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(CSDate::FromText(c.text).GetRaw(), c.raw) << c.text;
    }
}

TEST(MonthDate, ParsingReportsMissingMonthAndLengthLimit) {
    bool typed = true;
    EXPECT_EQ(CSDate::FromText("x/2005", 7, &typed), CSDate(2005, 7));
    EXPECT_FALSE(typed);
    typed = true;
    CSDate::FromText("4/2005", 7, &typed);
    EXPECT_TRUE(typed);

    const std::string hundred = std::string(94, ' ') + "3/2005";
    ASSERT_EQ(hundred.size(), 100u);
    EXPECT_EQ(CSDate::FromText(hundred), CSDate(2005, 3));
    EXPECT_EQ(CSDate::FromText(" " + hundred).GetRaw(), CSDate::kInvalid);

    EXPECT_TRUE(ParseSDateText("", true));
    EXPECT_FALSE(ParseSDateText("", false));
    EXPECT_TRUE(ParseSDateText("3/2005", false));
    EXPECT_FALSE(ParseSDateText("13/2005", true));
}

TEST(MonthDate, EventTextsReadAgainstTheEventsGiven) {
    const CStrDateA events = MakeEventDates();
    EXPECT_EQ(CSDate::FromText("You Retire", 1, nullptr, &events).GetRaw(), -1);
    EXPECT_EQ(CSDate::FromText("  sps", 1, nullptr, &events).GetRaw(), -2);
    EXPECT_EQ(CSDate::FromText("end of plan", 1, nullptr, &events).GetRaw(), -5);
    EXPECT_EQ(CSDate::FromText("3/2005", 1, nullptr, &events), CSDate(2005, 3));

    // The open plan's events are not the ones given: a text is read against
    // the plan it was typed for, or none.
    CStrDateA renamed = MakeEventDates();
    renamed.At(0).SetText("Retraite");
    FakePlan plan(&renamed);
    ScopedCurrentPlan current(&plan);
    EXPECT_EQ(CSDate::FromText("You Retire").GetRaw(), CSDate::kInvalid);
    EXPECT_EQ(CSDate::FromText("Retraite", 1, nullptr, &events).GetRaw(), CSDate::kInvalid);
    EXPECT_EQ(CSDate::FromText("Retraite", 1, nullptr, &renamed).GetRaw(), -1);
}

TEST(MonthDate, CalendarParts) {
    const CSDate date(2005, 3);
    EXPECT_EQ(date.GetRaw(), 1263);
    EXPECT_EQ(date.GetYear(), 2005);
    EXPECT_EQ(date.GetMonth(), 3);
    EXPECT_EQ(date.GetMonthIndex(), 2);
    EXPECT_EQ(date.GetYearIndex(), 105);
    EXPECT_EQ(CSDate(1900, 12).GetYear(), 1900);
    EXPECT_EQ(CSDate(1901, 1).GetRaw(), 13);
    EXPECT_EQ(CSDate(2999, 12).GetRaw(), 13200);
}

// Every raw value a date can hold, plain, unset, invalid and references,
// as held and as resolved through event dates that include a reference and
// an unset date: the calendar parts are the signed division of the month
// held, a reference holding none (unset).
TEST(MonthDate, CalendarPartsOfEveryValue) {
    CStrDateA events = MakeEventDates();
    events.At(2).SetDate(CSDate::EndOfPlan());
    for (int raw = -CSDate::kEventCount - 1; raw <= CSDate::kInvalid; ++raw) {
        const CSDate held{static_cast<int16_t>(raw)};
        for (const CSDate date : {held, held.Resolve(&events)}) {
            const int r = date.IsNamedDate() ? 0 : date.GetRaw();
            ASSERT_EQ(date.GetYearIndex(), (r - 1) / 12) << raw;
            ASSERT_EQ(date.GetYear(), (r - 1) / 12 + 1900) << raw;
            ASSERT_EQ(date.GetMonthIndex(), (r - 1) % 12) << raw;
            ASSERT_EQ(date.GetMonth(), (r - 1) % 12 + 1) << raw;
        }
    }
}

TEST(MonthDate, ArithmeticCrossesYears) {
    const CSDate nov(2005, 11);
    EXPECT_EQ(nov.PlusMonths(3), CSDate(2006, 2));
    EXPECT_EQ(nov.MinusMonths(11), CSDate(2004, 12));
    EXPECT_EQ(CSDate(2006, 2).MonthsSince(nov), 3);
    EXPECT_EQ(MonthDifference(36, CSDate(int16_t{12})).DividedBy(12).GetRaw(), 2);

    CSDate d = nov;
    EXPECT_EQ(d.Decrement(), nov);
    EXPECT_EQ(d, CSDate(2005, 10));
    EXPECT_EQ(d.AddMonthsInPlace(4), CSDate(2006, 2));
    EXPECT_EQ(d.SubtractMonths(2), CSDate(2005, 12));
    d.NextYear();
    EXPECT_EQ(d, CSDate(2006, 12));
    d.PrevYear();
    EXPECT_EQ(d, CSDate(2005, 12));

    CSDate early(1900, 7);
    early.PrevYear();
    EXPECT_EQ(early, CSDate(1900, 7)) << "no year before 1900";

    CSDate unset;
    unset.SetMonth(4);
    EXPECT_EQ(unset.GetRaw(), 4);
    unset = CSDate();
    unset.SetYear(2010);
    EXPECT_EQ(unset, CSDate(2010, 1));
    CSDate keep(2005, 8);
    keep.SetYear(2010);
    EXPECT_EQ(keep, CSDate(2010, 8));
    keep.SetMonth(2);
    EXPECT_EQ(keep, CSDate(2010, 2));

    ScopedFixedTime now(LocalTime{2024, 9, 15});
    EXPECT_EQ(TodaySDate(), CSDate(2024, 9));
}

// Every operation that computes a month, driven just past each end of the
// range: the answer is invalid, never unset (0) or an event reference (< 0).
struct RangeCase {
    const char* why;
    CSDate (*apply)();
    int16_t raw;
};

// The date after an operation that changes it in place.
template <typename Change>
CSDate After(CSDate date, Change change) {
    change(date);
    return date;
}

constexpr int16_t kInvalid = CSDate::kInvalid;
const RangeCase kRange[] = {
    {"plus months stays on the last month", [] { return CSDate(2999, 11).PlusMonths(1); }, 13200},
    {"plus months past December 2999", [] { return CSDate(2999, 12).PlusMonths(1); }, kInvalid},
    {"minus months stays on the first month", [] { return CSDate(1900, 3).MinusMonths(2); }, 1},
    {"minus two from January 1900 is not You Retire", [] { return CSDate(1900, 1).PlusMonths(-2); }, kInvalid},
    {"minus months to month 0 is not unset", [] { return CSDate(1900, 1).MinusMonths(1); }, kInvalid},
    {"a jump far below the range", [] { return CSDate(2005, 3).PlusMonths(-40000); }, kInvalid},
    {"unset minus a month", [] { return CSDate().PlusMonths(-1); }, kInvalid},
    {"invalid plus months stays invalid", [] { return CSDate(kInvalid).PlusMonths(1); }, kInvalid},
    {"invalid minus months stays invalid", [] { return CSDate(kInvalid).PlusMonths(-20000); }, kInvalid},
    {"decrement from January 1900", [] { return After(CSDate(1900, 1), [](CSDate& d) { d.Decrement(); }); }, kInvalid},
    {"add in place past 2999", [] { return After(CSDate(2999, 6), [](CSDate& d) { d.AddMonthsInPlace(7); }); },
     kInvalid},
    {"subtract in place below 1900", [] { return After(CSDate(1900, 6), [](CSDate& d) { d.SubtractMonths(6); }); },
     kInvalid},
    {"next year from 2999", [] { return After(CSDate(2999, 1), [](CSDate& d) { d.NextYear(); }); }, kInvalid},
    {"previous year keeps invalid", [] { return After(CSDate(kInvalid), [](CSDate& d) { d.PrevYear(); }); }, kInvalid},
    {"set year 3000", [] { return After(CSDate(2005, 8), [](CSDate& d) { d.SetYear(3000); }); }, kInvalid},
    {"set year 1899", [] { return After(CSDate(2005, 8), [](CSDate& d) { d.SetYear(1899); }); }, kInvalid},
    {"set month 0 in 1900", [] { return After(CSDate(1900, 5), [](CSDate& d) { d.SetMonth(0); }); }, kInvalid},
    {"set month on invalid", [] { return After(CSDate(kInvalid), [](CSDate& d) { d.SetMonth(4); }); }, kInvalid},
    {"a count of no whole year", [] { return CSDate(int16_t{11}).DividedBy(12); }, kInvalid},
    {"division by a negative count", [] { return CSDate(2005, 3).DividedBy(-12); }, kInvalid},
    {"a negative month difference", [] { return MonthDifference(12, CSDate(int16_t{36})); }, kInvalid},
};

TEST(MonthDate, ArithmeticOutsideTheRangeIsInvalid) {
    for (const auto& c : kRange) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(c.apply().GetRaw(), c.raw);
    }
}

TEST(MonthDate, ReferencesMovedOutsideTheRangeAreInvalid) {
    CStrDateA events = MakeEventDates();
    events.At(0).SetDate(CSDate(1900, 2));
    events.At(4).SetDate(CSDate(2999, 12));
    EXPECT_EQ(CSDate::YouRetire().Resolve(&events).MinusMonths(3).GetRaw(), kInvalid);
    EXPECT_EQ(CSDate::EndOfPlan().Resolve(&events).PlusMonths(1).GetRaw(), kInvalid);
    EXPECT_EQ(CSDate::YouRetire().Resolve(&events).MinusMonths(1), CSDate(1900, 1));
}

TEST(MonthDate, ComparisonsOrderUnsetAndInvalid) {
    EXPECT_LT(CSDate(), CSDate(1900, 1));
    EXPECT_GT(CSDate(CSDate::kInvalid), CSDate(2999, 12));
    EXPECT_TRUE(CSDate().IsValid());
    EXPECT_FALSE(CSDate(CSDate::kInvalid).IsValid());
    EXPECT_TRUE(CSDate().IsUnsetOrInvalid());
    EXPECT_TRUE(IsSameEventDates(CSDate::EndOfPlan(), CSDate::MakeSymbolic(5)));
    EXPECT_FALSE(IsSameEventDates(CSDate::EndOfPlan(), CSDate(2060, 12)));
}

// End of Plan ends every range and object the month before it: it names
// the year of that month, the plan's last, whatever month it falls in.
TEST(MonthDate, EndOfPlanNamesThePlansLastYear) {
    struct Case {
        CSDate endOfPlan;
        const char* shown;
    };
    const Case kCases[] = {
        {CSDate(2086, 1), "2085 End of Plan"},
        {CSDate(2085, 2), "2085 End of Plan"},
        {CSDate(2085, 12), "2085 End of Plan"},
    };
    CStrDateA events = MakeEventDates();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.shown);
        events.At(event_date::kEndOfPlan - 1).SetDate(c.endOfPlan);
        EXPECT_EQ(FormatSDate(CSDate::EndOfPlan(), &events), c.shown);
        EXPECT_EQ(EventMonthNamed(event_date::kEndOfPlan, &events), c.endOfPlan.MinusMonths(1));
    }
    EXPECT_EQ(EventMonthNamed(event_date::kYouRetire, &events), CSDate(2031, 6)) << "any other event its own month";
    events.At(event_date::kEndOfPlan - 1).SetDate(CSDate());
    EXPECT_EQ(FormatSDate(CSDate::EndOfPlan(), &events), "End of Plan") << "without a date yet";
}

TEST(MonthDate, ReferencesFollowTheirEvent) {
    CStrDateA events = MakeEventDates();
    const CSDate retire = CSDate::YouRetire();
    EXPECT_EQ(retire.Resolve(&events), CSDate(2031, 6));
    EXPECT_EQ(retire.Resolve(&events).PlusMonths(1), CSDate(2031, 7));
    EXPECT_EQ(FormatSDate(retire, &events), "2031 You Retire");

    events.At(0).SetDate(CSDate(2035, 1));
    EXPECT_EQ(retire.Resolve(&events).GetYear(), 2035);
    EXPECT_TRUE(MonthBefore(CSDate(2034, 12), retire, &events));
    EXPECT_EQ(FormatSDate(retire, &events), "2035 You Retire");
    EXPECT_EQ(retire.GetRaw(), -1) << "stays a reference";

    // The string table places the year and the event's text.
    ProgramStringTable().Set(6639, "%2 (%1)");
    const std::string reordered = FormatSDate(retire, &events);
    ProgramStringTable().Clear();
    EXPECT_EQ(reordered, "You Retire (2035)");

    EXPECT_EQ(FormatSDate(CSDate::MakeSymbolic(3), &events), "Your Death") << "event without a date yet";
    EXPECT_TRUE(CSDate::MakeSymbolic(18).Resolve(&events).IsUnset()) << "no such event";
    EXPECT_EQ(CSDate::EventDate14().Resolve(&events), CSDate());

    // Shown in the event dates given.
    CStrDateA other = MakeEventDates();
    other.At(0).SetDate(CSDate(2040, 2));
    EXPECT_EQ(FormatSDate(retire, &other), "2040 You Retire");
    EXPECT_EQ(FormatSDate(retire, nullptr), "") << "no event dates to name it";
    EXPECT_EQ(FormatSDate(CSDate(2005, 3), nullptr), "3/2005");
}

// A date compares by what it holds, whichever plan is current: a reference
// equals only the same reference, and an ordered container stays ordered
// when the current plan changes. Months are compared through the event dates
// given.
TEST(MonthDate, ComparisonsAreTheSameUnderEveryPlan) {
    const CSDate retire = CSDate::YouRetire();
    const CSDate end = CSDate::EndOfPlan();
    const std::set<CSDate> dates = {CSDate(2040, 1), retire, end, CSDate(), CSDate(2030, 1)};
    const std::vector<CSDate> order(dates.begin(), dates.end());
    const auto check = [&](const char* why) {
        SCOPED_TRACE(why);
        EXPECT_EQ(retire, CSDate::MakeSymbolic(1));
        EXPECT_NE(retire, end);
        EXPECT_FALSE(retire < CSDate::MakeSymbolic(1));
        EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
        EXPECT_EQ(std::vector<CSDate>(dates.begin(), dates.end()), order);
        EXPECT_EQ(dates.count(CSDate::MakeSymbolic(5)), 1u);
    };
    check("no current plan");
    CStrDateA early = MakeEventDates();
    CStrDateA late = MakeEventDates();
    late.At(0).SetDate(CSDate(2061, 1));
    late.At(4).SetDate(CSDate(2031, 6));
    FakePlan first(&early);
    FakePlan second(&late);
    {
        ScopedCurrentPlan current(&first);
        check("one plan");
    }
    {
        ScopedCurrentPlan current(&second);
        check("another plan");
    }
    EXPECT_NE(retire, CSDate(2031, 6)) << "a reference is not the month it names";

    struct MonthCase {
        CSDate a, b;
        const CStrDateA* events;
        bool same, before;
        const char* why;
    };
    const MonthCase cases[] = {
        {retire, CSDate(2031, 6), &early, true, false, "the reference's month"},
        {retire, end, &early, false, true, "retirement before the end"},
        {retire, end, &late, false, false, "the other plan moves both"},
        {CSDate(2031, 6), end, &late, true, false, "a month against a reference"},
        {retire, CSDate(1900, 1), nullptr, false, true, "without event dates a reference is unset"},
        {CSDate(2030, 1), CSDate(2031, 1), nullptr, false, true, "plain months need no events"},
    };
    for (const MonthCase& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(SameMonth(c.a, c.b, c.events), c.same);
        EXPECT_EQ(MonthBefore(c.a, c.b, c.events), c.before);
        // The earlier and later come back as given, a reference as a reference.
        const CSDate& earlier = EarlierMonth(c.a, c.b, c.events);
        const CSDate& later = LaterMonth(c.a, c.b, c.events);
        EXPECT_EQ(earlier.GetRaw(), (c.before || c.same ? c.a : c.b).GetRaw());
        EXPECT_EQ(later.GetRaw(), (c.before ? c.b : c.a).GetRaw());
    }
}

// A reference has a month only in the event dates given: without them it
// counts as unset, whichever plan is current.
TEST(MonthDate, ReferencesWithoutAPlanResolveUnset) {
    CStrDateA events = MakeEventDates();
    FakePlan plan(&events);
    const auto check = [](const char* why) {
        SCOPED_TRACE(why);
        const CSDate retire = CSDate::YouRetire();
        EXPECT_TRUE(retire.Resolve(nullptr).IsUnset());
        EXPECT_EQ(retire.GetYear(), CSDate().GetYear());
        EXPECT_EQ(retire.PlusMonths(3), CSDate().PlusMonths(3));
        EXPECT_EQ(retire.MonthsSince(CSDate(1900, 1)), -1);
        EXPECT_EQ(FormatSDate(retire, nullptr), "");
    };
    check("no current plan");
    ScopedCurrentPlan current(&plan);
    check("a current plan");
}

TEST(MonthDate, DisplayTexts) {
    EXPECT_EQ(FormatSDate(CSDate(2005, 3), nullptr), "3/2005");
    EXPECT_EQ(FormatSDate(CSDate(), nullptr), "");
    EXPECT_EQ(FormatSDate(CSDate(CSDate::kInvalid), nullptr), "0/00");

    std::string out = "kept";
    CSDate().Format(out);
    EXPECT_EQ(out, "kept");
    CSDate(2005, 11).Format(out);
    EXPECT_EQ(out, "11/2005");
    CSDate(2005, 11).Format(out, true);
    EXPECT_EQ(out, "2005");

    EXPECT_EQ(CSDate(1998, 4).FormatYear2(), "98");
    EXPECT_EQ(CSDate(2005, 4).FormatYear2(), "'05");
}

TEST(MonthDate, GregorianCalendar) {
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_FALSE(IsLeapYear(2100));
    EXPECT_TRUE(IsLeapYear(2024));
    EXPECT_EQ(DaysInMonth(2, 1900), 28);
    EXPECT_EQ(DaysInMonth(2, 2000), 29);
    EXPECT_EQ(DaysInMonth(4, 2001), 30);
    EXPECT_EQ(DaysInMonth(13, 2001), 0);
}

TEST(MonthDate, BlockIsFourteenBytes) {
    CSDate date(2005, 3);
    const Bytes bytes = StoreBytes([&](CArchive& ar) { ar << date; });
    const Bytes expected = {0x28, 0x24, 0x0E, 0x00, 0x00, 0x00, 0x01, 0x71, 0x00, 0x01, 0xEF, 0x04, 0x24, 0x5D};
    EXPECT_TRUE(SameBytes(expected, bytes));

    CSDate reference = CSDate::EndOfPlan();
    CSDate loaded;
    EXPECT_TRUE(RoundTrips(reference, loaded));
    EXPECT_EQ(loaded.GetRaw(), -5) << "stored unresolved";
}

TEST(MonthDate, LoadingRefusesAReferenceBeyondTheEvents) {
    const Bytes bytes = {0x28, 0x24, 0x0E, 0x00, 0x00, 0x00, 0x01, 0x71, 0x00, 0x01, 0xEE, 0xFF, 0x24, 0x5D};  // -18
    CSDate date;
    try {
        LoadBytes(bytes, [&](CArchive& ar) { ar >> date; });
        FAIL() << "accepted event 18";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::generic);
    }
}

}  // namespace month_date_test
