#include "core/str_date.h"

#include <gtest/gtest.h>

#include "archive_test_util.h"
#include "event_dates_fixture.h"

namespace {

TEST(StrDate, FindsEventsByText) {
    CStrDateA events = MakeEventDates();
    events.At(8).SetText("Your CPP");
    const struct {
        const char* text;
        int index;
        const char* why;
    } cases[] = {
        {"e", 0, "a letter of several texts finds the first"},
        {"you retire", 0, "case ignored"},
        {"You Retire 2030", 0, "typed text contains the event"},
        {"retire", 0, "event contains the typed text"},
        {"sps", 1, "spouse"},
        {"death", 2, "first containing entry"},
        {"start", 5, "sixth entry"},
        {"cpp", -1, "entries past the sixth are never found"},
        {"", -1, "empty"},
        {"3/2005", -1, "a date"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(events.FindByText(c.text), c.index);
    }
}

TEST(StrDate, HoldsSeventeenObjectsByValue) {
    CStrDateA events = MakeEventDates();
    EXPECT_EQ(events.GetCount(), 17);
    events.SetSize(17, 5);
    CStrDateA copy(events);
    EXPECT_EQ(copy.GetGrowBy(), 5) << "a copied list keeps its grow-by";
    events.At(0).SetText("changed");
    EXPECT_EQ(copy.GetTextAt(0), "You Retire");
    EXPECT_EQ(copy.GetDateAt(5), CSDate(2024, 3));

    // Growing and inserting move the elements; their texts must survive.
    const CStrDate extra("a long text that does not fit a small string buffer", CSDate(2001, 1));
    copy.InsertAt(1, &extra);
    copy.Append(&extra);
    EXPECT_EQ(copy.GetTextAt(0), "You Retire");
    EXPECT_EQ(copy.GetTextAt(2), "Sps Retire");
    EXPECT_EQ(copy.GetTextAt(18), extra.GetText());
    copy.RemoveAtDestroy(1);
    EXPECT_EQ(copy.GetTextAt(1), "Sps Retire");
}

TEST(StrDate, RoundTripsAndRefusesAnotherCount) {
    CStrDateA events = MakeEventDates();
    CStrDateA loaded;
    EXPECT_TRUE(RoundTrips(events, loaded));
    EXPECT_EQ(loaded.GetTextAt(4), "End of Plan");
    EXPECT_EQ(loaded.GetDateAt(4), CSDate(2060, 12));

    events.RemoveAtDestroy(16);
    const Bytes shorter = StoreBytes([&](CArchive& ar) { events.Serialize(ar); });
    CStrDateA refused;
    EXPECT_THROW(LoadBytes(shorter, [&](CArchive& ar) { refused.Serialize(ar); }), CArchiveException);
}

}  // namespace
