/*
 * Checks a list of dated rate changes that SetRateAt keeps in date order. Lookups rely on that
 * order, and a stored list must come back equal. Loading refuses dates that run backwards, but
 * accepts a date that names an event. The fixture's changes carry plain months, so its calls pass
 * null for the event dates.
 */
#include "core/rate_chg_array.h"

#include <gtest/gtest.h>

#include "archive_test_util.h"

namespace {

class RateChgArrayTest : public ::testing::Test {
protected:
    RateChgArrayTest() {
        // The later change goes in first, so the indexes expected below hold only if SetRateAt
        // sorts.
        m_list.SetRateAt(RateChange(CSDate(2010, 1), 0.05), nullptr);
        m_list.SetRateAt(RateChange(CSDate(2000, 1), 0.03), nullptr);
    }
    CRateChgA m_list;
};

TEST_F(RateChgArrayTest, FindsTheChangeInEffect) {
    struct Case {
        CSDate date;
        // The last entry dated no later than the asked month, or -1 when there is none; RateAt
        // then answers with the default change.
        int index;
        const char* why;
    } cases[] = {
        {CSDate(2005, 6), 0, "between changes"},
        {CSDate(1999, 12), -1, "before the first"},
        {CSDate(2010, 1), 1, "exact month"},
        {CSDate(2030, 1), 1, "after the last"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(m_list.FindIndex(c.date, nullptr), c.index);
    }
    EXPECT_EQ(m_list.RateAt(CSDate(1999, 1), nullptr), DefaultRateChange());
    EXPECT_EQ(m_list.RateAt(CSDate(2011, 1), nullptr).GetRate(), 0.05);
}

TEST_F(RateChgArrayTest, InsertsInOrderAndReplacesTheSameMonth) {
    // SetRateAt returns the entry's index: the new 2005 change lands at 1 and pushes 2010 to 2.
    // The same month again overwrites entry 1, so the count stays 3.
    EXPECT_EQ(m_list.SetRateAt(RateChange(CSDate(2005, 1), 0.04), nullptr), 1);
    EXPECT_EQ(m_list.GetCount(), 3);
    EXPECT_EQ(m_list.SetRateAt(RateChange(CSDate(2005, 1), 0.045), nullptr), 1);
    EXPECT_EQ(m_list.GetCount(), 3);
    EXPECT_EQ(m_list.EntryAt(1).GetRate(), 0.045);
    EXPECT_EQ(m_list.EntryAt(2).GetDate(), CSDate(2010, 1));
}

TEST_F(RateChgArrayTest, RoundTripsAndRefusesDisorder) {
    CRateChgA loaded;
    EXPECT_TRUE(RoundTrips(m_list, loaded));
    ASSERT_EQ(loaded.GetCount(), 2);
    EXPECT_EQ(loaded.EntryAt(1), m_list.EntryAt(1));

    CRateChgA unordered;
    const RateChange later(CSDate(2010, 1), 0.0);
    const RateChange earlier(CSDate(2000, 1), 0.0);
    // Append keeps the order it is given, unlike SetRateAt, which makes a disordered list possible
    // here.
    unordered.Append(&later);
    unordered.Append(&earlier);
    const Bytes bytes = StoreBytes([&](CArchive& ar) { unordered.Serialize(ar); });
    CRateChgA refused;
    EXPECT_THROW(LoadBytes(bytes, [&](CArchive& ar) { refused.Serialize(ar); }), CArchiveException);

    // Read before the plan's event dates exist, a change dated at an event
    // resolves to no month at all; it must not make the plan unreadable.
    CRateChgA atEvent;
    const RateChange retire(CSDate::YouRetire(), 0.04);
    atEvent.Append(&earlier);
    atEvent.Append(&retire);
    const Bytes eventBytes = StoreBytes([&](CArchive& ar) { atEvent.Serialize(ar); });
    CRateChgA accepted;
    EXPECT_NO_THROW(LoadBytes(eventBytes, [&](CArchive& ar) { accepted.Serialize(ar); }));
    ASSERT_EQ(accepted.GetCount(), 2);
    // The date comes back still naming the event, not turned into a month.
    EXPECT_EQ(accepted.EntryAt(1).GetDate().GetRaw(), -1);
}

}  // namespace
