/*
 * Checks how a financial object turns its start, end, duration and owner into dates, and how a
 * change to it travels to others. The fixture fixes the event dates first; an object that has to
 * hear doc.SetEventDate goes into the plan's generator list through Add, while others live on the
 * stack and are called directly. Setters and plan events leave their trace in the rebuild flag, so
 * the tests clear flags and then look at what one step has set. Parents pass calls down to the
 * children they own, and the storage tests write a linked object ahead of the object that names
 * it.
 */
#include "plan/fin_obj.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/archive_block.h"
#include "core/capped_amount.h"
#include "core/indexed_amount.h"
#include "core/pct_of_salary.h"
#include "core/report_def.h"
#include "old_blocks.h"
#include "plan/super_fin_obj.h"
#include "plan_fixture.h"
#include "tests/core/archive_test_util.h"

namespace fin_obj_test {

using Lines = std::vector<std::string>;

// A symbolic date names an event by its number, counted from 1, so event 1 resolves through
// eventDates.At(0). Tests compare GetRaw() where a reference has to be told from the plain month
// it resolves to.
constexpr CSDate kYouRetire = CSDate::MakeSymbolic(1);
constexpr CSDate kYourDeath = CSDate::MakeSymbolic(3);

// Event dates: You Retire 6/2030, Sps Retire 1/2033, Your Death 3/2045,
// Sps Death and End of Plan 8/2050.
class FinObj : public PlanTest {
protected:
    // The dates are set straight on the entries, not through doc.SetEventDate, the call that the
    // move test uses to reach objects in the list.
    FinObj() {
        doc.eventDates.At(0).SetDate(CSDate(2030, 6));
        doc.eventDates.At(1).SetDate(CSDate(2033, 1));
        doc.eventDates.At(2).SetDate(CSDate(2045, 3));
        doc.eventDates.At(3).SetDate(CSDate(2050, 8));
        doc.eventDates.At(4).SetDate(CSDate(2050, 8));
    }

    // A financial object in the plan's generator list, clean.
    CFinObj* Add(std::unique_ptr<CFinObj> object) {
        // The pointer is taken before the move because the list owns the object afterwards. Flags
        // are cleared last, so whatever construction or adding left behind can't pass for the
        // effect of a test's own step.
        CFinObj* added = object.get();
        doc.generators.Add(std::move(object));
        added->ClearFlags(CEffGen::kAllFlags);
        return added;
    }
};

// Kind 4 or 5 decides the owner: with 4 the first person's death limits the object, with 5 the
// spouse's, and with neither the End of Plan does.
const CFlagSet kSelf = CFlagSet::Of({1, 4, 8});
const CFlagSet kSpouse = CFlagSet::Of({1, 5, 8});
const CFlagSet kJoint = CFlagSet::Of({1, 8});

TEST_F(FinObj, NewObjectsHaveOneFullShareInEachList) {
    CEffGen account("Savings", CFlagSet::Of({0, 1}));
    const CFinObj full("Rent", kJoint, CSDate(2025, 1), CSDate(2030, 12), nullptr, &account);
    const CFinObj kindsOnly(kJoint);
    for (const CFinObj* object : {&full, &kindsOnly}) {
        ASSERT_EQ(object->GetFirstLinks().GetCount(), 1);
        ASSERT_EQ(object->GetSecondLinks().GetCount(), 1);
        EXPECT_EQ(object->GetFirstLinks().At(0).percent, 100);
        EXPECT_EQ(object->GetSource1(), nullptr) << "an entry even without an object";
        EXPECT_FALSE(object->IsDuration() || object->AreDatesLinked() || object->IsWholeYears());
    }
    EXPECT_EQ(full.GetSource2(), &account);
    EXPECT_EQ(CFinObj().GetFirstLinks().GetCount(), 0) << "an object to be read starts empty";

    // The explicit uint16_t selects the constructor that takes a number of years instead of an end
    // date. The start month counts, so one year from 3/2001 is March to February and ends in
    // 2/2002.
    const CFinObj years("Lease", kJoint, CSDate(2001, 3), uint16_t{1});
    EXPECT_TRUE(years.IsDuration());
    EXPECT_EQ(years.GetEndDate(), CSDate(2002, 2));
}

TEST_F(FinObj, DurationPlacesTheEnd) {
    CFinObj object("Lease", kJoint, kYouRetire, CSDate(2040, 1));
    // Zero years is a case of its own. The usual rule, start plus 12 months a year less one month,
    // would give 5/2030; the end is the start month 6/2030 instead.
    object.SetDuration(0);
    EXPECT_EQ(object.GetEndDate().GetRaw(), CSDate(2030, 6).GetRaw()) << "the resolved start, as a plain month";
    EXPECT_TRUE(object.HasZeroDuration());
    object.SetStartDate(CSDate(2001, 3));
    object.SetDuration(1);
    EXPECT_EQ(object.GetEndDate(), CSDate(2002, 2));
    EXPECT_EQ(object.GetYears(), 1);
    EXPECT_FALSE(object.HasZeroDuration());

    // The end is worked out again from the kept number of years: 7/2010 plus 12 months less one is
    // 6/2011.
    object.SetStartDate(CSDate(2010, 7));
    EXPECT_EQ(object.GetEndDate(), CSDate(2011, 6)) << "the end follows the start in duration mode";
    object.SetEndDate(object.GetEndDate());
    EXPECT_FALSE(object.IsDuration()) << "setting the end, even to itself, leaves duration mode";
    // Out of duration mode the start may pass the end: 1/2012 is set and the end stays at 6/2011.
    // The setters don't put the two in order; AddReportRows is what tells the user.
    object.SetStartDate(CSDate(2012, 1));
    EXPECT_EQ(object.GetEndDate(), CSDate(2011, 6));
}

TEST_F(FinObj, EffectiveEnds) {
    struct Case {
        CFlagSet kinds;
        CSDate end;
        bool wholeYears;
        CSDate expected;
        const char* why;
    };
    // A period is first ended by its own date and then cut by the owner's limit. In whole years a
    // plain end gives December of the year before, so both 6/2020 and 12/2020 give 12/2019, but an
    // event keeps the months before it: 6/2030 gives 5/2030. A death includes its month while End
    // of Plan does not, which is why the same 8/2050 gives 8/2050 for the spouse and 7/2050 for a
    // joint object.
    const Case cases[] = {
        {kJoint, CSDate(2020, 12), true, CSDate(2019, 12), "whole years: December of the year before"},
        {kJoint, CSDate(2020, 6), true, CSDate(2019, 12), "whole years from mid-year too"},
        {kJoint, kYouRetire, true, CSDate(2030, 5), "whole years until a retirement: its months of 2030"},
        {kSelf, CSDate(2060, 1), true, CSDate(2045, 3), "whole years cut by the owner's death: through its month"},
        {kJoint, kYouRetire, false, CSDate(2030, 5), "until an event: the month before it"},
        {kJoint, CSDate(2030, 6), false, CSDate(2030, 6), "a plain month is the last month"},
        {kSelf, CSDate(2060, 12), false, CSDate(2045, 3), "the owner's death: it runs through that month"},
        {kSpouse, CSDate(2060, 12), false, CSDate(2050, 8), "the spouse's death for the spouse"},
        {kJoint, CSDate(2060, 12), false, CSDate(2050, 7), "End of Plan for a joint object"},
        {kSelf, CSDate(2040, 1), false, CSDate(2040, 1), "an end before the death stays"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CFinObj object("Item", c.kinds, CSDate(2025, 1), c.end);
        object.SetWholeYears(c.wholeYears);
        // Raw values are compared, so an end derived from an event has to come back as a plain
        // month, not as the reference.
        EXPECT_EQ(object.GetEffectiveEnd().GetRaw(), c.expected.GetRaw());
    }
}

// The until year of a whole-years period, as pages show and store it.
TEST_F(FinObj, AWholeYearsEndIsShownAsItsLastYear) {
    struct Case {
        CSDate stored;
        CSDate shown;
        const char* why;
    };
    // Each pair is checked in both directions, as a page that shows a date and stores it again
    // must not shift it. January 2042 is shown as 2041 and goes back to January 2042; events and
    // unset dates pass through unchanged.
    const Case cases[] = {
        {CSDate(2042, 1), CSDate(2041, 1), "January of 2042 ends the period with 2041"},
        {kYouRetire, kYouRetire, "an event is shown as itself"},
        {CSDate(), CSDate(), "no date stays none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(WholeYearsLastYear(c.stored).GetRaw(), c.shown.GetRaw());
        EXPECT_EQ(WholeYearsEndAfter(c.shown).GetRaw(), c.stored.GetRaw());
    }
    // This direction can't be undone: 3/2027 is shown as 1/2026, and storing that gives 1/2027.
    // The effective end is 12/2026 either way, since the month of a plain whole-years end doesn't
    // count.
    EXPECT_EQ(WholeYearsLastYear(CSDate(2027, 3)), CSDate(2026, 1)) << "a stored month later in the year";
    // The shown 1/2032 is stored as 1/2033, whose year before ends in 12/2032. With whole years
    // off, the same stored date is read as it stands, hence 2033 further down.
    CFinObj contribution("Contribution", kJoint, CSDate(2027, 1), WholeYearsEndAfter(CSDate(2032, 1)));
    contribution.SetWholeYears(1);
    EXPECT_EQ(contribution.GetEffectiveEnd(), CSDate(2032, 12)) << "2027 to 2032 runs through 2032";
    EXPECT_EQ(contribution.GetLastYear(), 2032);
    contribution.SetWholeYears(0);
    EXPECT_EQ(contribution.GetLastYear(), 2033) << "outside whole years the end's own year";
}

TEST_F(FinObj, EffectiveStarts) {
    // The fixture's today is 1/2024, which replaces the earlier 5/2010.
    CFinObj past("Item", kJoint, CSDate(2010, 5), CSDate(2040, 1));
    EXPECT_EQ(past.GetEffectiveStart().GetRaw(), CSDate(2024, 1).GetRaw()) << "a past start gives today";
    CFinObj future("Item", kJoint, kYouRetire, CSDate(2040, 1));
    EXPECT_EQ(future.GetEffectiveStart().GetRaw(), kYouRetire.GetRaw()) << "a future event stays a reference";
    EXPECT_TRUE(future.StartsAfterToday());
    // Going back to January needs a plain month, so the reference to 6/2030 is given up here and
    // 1/2030 comes back. Without whole years the same start kept its reference.
    future.SetWholeYears(1);
    EXPECT_EQ(future.GetEffectiveStart().GetRaw(), CSDate(2030, 1).GetRaw()) << "January of the start's year";
}

TEST_F(FinObj, MovingTheStartEventKeepsTheYears) {
    // Five years from 6/2030 end in 5/2035. The object has to be in the plan's list, or the event
    // move below would not reach it.
    CFinObj* object = Add(std::make_unique<CFinObj>("Travel", kJoint, kYouRetire, uint16_t{5}));
    EXPECT_EQ(object->GetEndDate(), CSDate(2035, 5));
    // The start remains a reference and moves by itself, but the end has to be worked out again:
    // 6/2032 plus five years less a month is 5/2037. Left at 5/2035, the period would shrink to
    // three years.
    doc.SetEventDate(1, CSDate(2032, 6));
    EXPECT_EQ(object->GetStartDate().GetRaw(), kYouRetire.GetRaw());
    EXPECT_EQ(object->GetEndDate(), CSDate(2037, 5));
    EXPECT_EQ(object->GetYears(), 5);
    EXPECT_TRUE(object->TestFlagBit(CEffGen::kFlagRebuild));
}

TEST_F(FinObj, EventDateMovesDirtyByOwnerGroup) {
    // The object runs 1/2025-12/2040; event k moves from old to new.
    struct Case {
        CFlagSet kinds;
        CSDate end;
        int k;
        CSDate old;
        CSDate moved;
        bool dirty;
        const char* why;
    };
    // An owner's own death dirties the object even beyond its end: 3/2045 to 3/2046 counts though
    // the object ends in 12/2040. For a joint object either side of a death's move may count:
    // 1/2040 to 1/2042 starts before the end, 1/2044 to 6/2040 finishes before it. Other events go
    // by the new month alone, so event 5 leaving 1/2040 for 8/2050 does nothing.
    const Case cases[] = {
        {kSelf, CSDate(2040, 12), 3, CSDate(2045, 3), CSDate(2046, 3), true, "the first person's death"},
        {kSelf, CSDate(2040, 12), 4, CSDate(2050, 8), CSDate(2051, 8), false, "not the spouse's"},
        {kSpouse, CSDate(2040, 12), 4, CSDate(2050, 8), CSDate(2051, 8), true, "the spouse's death"},
        {kSpouse, CSDate(2040, 12), 3, CSDate(2045, 3), CSDate(2046, 3), false, "not the first person's"},
        {kJoint, CSDate(2040, 12), 3, CSDate(2040, 1), CSDate(2042, 1), true, "joint: a death before its end"},
        {kJoint, CSDate(2040, 12), 4, CSDate(2044, 1), CSDate(2040, 6), true, "joint: a death moved before its end"},
        {kJoint, CSDate(2040, 12), 3, CSDate(2045, 3), CSDate(2046, 3), false, "joint: deaths after its end"},
        {kJoint, CSDate(2040, 12), 5, CSDate(2040, 1), CSDate(2050, 8), false, "joint: other events by the new month"},
        {kJoint, CSDate(2040, 12), 13, CSDate(2052, 1), CSDate(2039, 1), true, "joint: an event moved before its end"},
        {kSelf, kYouRetire, 1, CSDate(2030, 6), CSDate(2031, 6), true, "an end on the event, whatever the owner"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The new date is in the plan before the object is told, and the message carries the old
        // one, so the object can weigh both. Entries are not put back between cases: a later case
        // runs with the dates that earlier ones left.
        doc.eventDates.At(c.k - 1).SetDate(c.moved);
        CFinObj object("Item", c.kinds, CSDate(2025, 1), c.end);
        object.ClearFlags(CEffGen::kAllFlags);
        object.OnPlanEvent(kEventDateMoved, EventDateMove{c.k, c.old});
        EXPECT_EQ(object.TestFlagBit(CEffGen::kFlagRebuild), c.dirty);
    }
}

TEST_F(FinObj, SettersMarkTheObjectAndItsLinks) {
    CEffGen* account = Add(std::make_unique<CFinObj>("Account", CFlagSet::Of({0, 1}), CSDate(), CSDate()));
    CEffGen* other = Add(std::make_unique<CFinObj>("Other", CFlagSet::Of({0, 1}), CSDate(), CSDate()));
    CFinObj* expense = Add(std::make_unique<CFinObj>("Rent", kJoint, CSDate(2030, 6), CSDate(2040, 1)));
    expense->SetSource2(account);
    EXPECT_TRUE(account->TestFlagBit(CEffGen::kFlagRebuild)) << "the new source";
    account->ClearFlags(CEffGen::kAllFlags);
    expense->ClearFlags(CEffGen::kAllFlags);

    // The start already is 6/2030 and the event falls in the same month, so a setter comparing
    // months would drop this change. The object would then stay behind when the retirement moves.
    expense->SetStartDate(kYouRetire);
    EXPECT_EQ(expense->GetStartDate().GetRaw(), kYouRetire.GetRaw()) << "a reference differs from its month";
    EXPECT_TRUE(expense->TestFlagBit(CEffGen::kFlagRebuild));
    EXPECT_TRUE(account->TestFlagBit(CEffGen::kFlagRebuild)) << "linked objects follow the dates";

    account->ClearFlags(CEffGen::kAllFlags);
    expense->ClearFlags(CEffGen::kAllFlags);
    // The plan keeps its own dirty bits apart from the object flags, so they are cleared too
    // before the no-change calls.
    doc.dirty = 0;
    expense->SetStartDate(kYouRetire);
    expense->SetEndDate(CSDate(2040, 1));
    expense->SetSource2(account);
    expense->SetInUse(1);
    EXPECT_FALSE(expense->TestFlagBit(CEffGen::kFlagRebuild)) << "the same values change nothing";
    EXPECT_EQ(doc.dirty, 0);

    // Changing the source touches two accounts, the one left behind and the one newly linked, and
    // both are marked.
    expense->SetSource2(other);
    EXPECT_TRUE(account->TestFlagBit(CEffGen::kFlagRebuild)) << "the previous source";
    EXPECT_TRUE(other->TestFlagBit(CEffGen::kFlagRebuild));
    expense->SetInUse(0);
    EXPECT_TRUE(expense->TestFlagBit(CEffGen::kFlagRebuild));
    EXPECT_TRUE(doc.dirty & kDirtyRecalc);
}

TEST_F(FinObj, LinkedDatesFollowTheParent) {
    CSuperFinObj asset("Cottage", CFlagSet::Of({0, 1, 10}), CSDate(2025, 1), CSDate(2040, 12));
    auto rent = std::make_unique<CFinObj>("Rent", CFlagSet::Of({0, 6, 19}), CSDate(), CSDate());
    // Linked dates are stored beside the object's own and take effect when SetDatesLinked turns
    // them on. The duration set in between shows that linking ends that mode.
    rent->SetLinkedStart(asset.GetStartDate());
    rent->SetLinkedEnd(asset.GetEndDate());
    rent->SetDuration(3);
    rent->SetDatesLinked(1);
    EXPECT_FALSE(rent->IsDuration()) << "linking leaves duration mode";
    auto own = std::make_unique<CFinObj>("Repairs", CFlagSet::Of({1, 16}), CSDate(2025, 1), CSDate(2040, 12));
    asset.GetChildren().Add(std::move(rent));
    asset.GetChildren().Add(std::move(own));

    // The parent hands its setter on to the children, but a linked child doesn't take its dates
    // that way. Its linked start has to be set by a call of its own, as happens two steps further
    // down.
    asset.SetStartDate(CSDate(2027, 1));
    EXPECT_EQ(asset.GetChild(0)->GetStartDate(), CSDate(2025, 1)) << "a linked child ignores the forwarded start";
    EXPECT_EQ(asset.GetChild(1)->GetStartDate(), CSDate(2027, 1)) << "an unlinked child follows it";
    asset.GetChild(0)->SetLinkedStart(CSDate(2027, 1));
    asset.GetChild(0)->SetEndDate(CSDate(2030, 1));
    EXPECT_EQ(asset.GetChild(0)->GetStartDate(), CSDate(2027, 1));
    EXPECT_EQ(asset.GetChild(0)->GetEndDate(), CSDate(2040, 12)) << "its own setters do nothing";
    // Turning the link off leaves the last linked end, 12/2040, as the child's end; it doesn't
    // fall back to the unset date it was built with.
    asset.GetChild(0)->SetDatesLinked(0);
    asset.GetChild(0)->SetLinkedEnd(CSDate(2035, 1));
    EXPECT_EQ(asset.GetChild(0)->GetEndDate(), CSDate(2040, 12)) << "unlinked, the linked dates are only kept";
}

TEST_F(FinObj, ParentsForwardToTheirChildren) {
    auto* asset = static_cast<CSuperFinObj*>(
        Add(std::make_unique<CSuperFinObj>("Cottage", CFlagSet::Of({0, 1, 10}), CSDate(2025, 1), CSDate(2040, 12))));
    // Counts its builds and clears its own rebuild flag, so a test can tell which children a
    // parent's BuildEffects has reached.
    struct Child : CFinObj {
        using CFinObj::CFinObj;
        void BuildEffects(CPlanContext&) override {
            ++builds;
            ClearFlags(kFlagRebuild);
        }
        int builds = 0;
    };
    asset->GetChildren().Add(std::make_unique<Child>("Rent", CFlagSet::Of({0, 6, 19}), CSDate(), CSDate()));
    // The spouse's, and marked for the insurance analysis, which ordinary runs leave out.
    asset->GetChildren().Add(std::make_unique<Child>("Tax", CFlagSet::Of({1, 5, 16, 120}), CSDate(), CSDate()));
    auto* rent = static_cast<Child*>(asset->GetChild(0));
    auto* tax = static_cast<Child*>(asset->GetChild(1));

    // Clearing works through the parent on its children, and testing gathers their flags, so a
    // dirty child makes the parent look dirty. IsSame also looks downward: the parent answers for
    // its child, but the child not for its parent.
    asset->ClearFlags(CEffGen::kAllFlags);
    EXPECT_FALSE(rent->TestFlagBit(CEffGen::kAllFlags));
    tax->MarkDirty(4);
    EXPECT_TRUE(asset->TestFlagBit(4)) << "a child's flag counts";
    EXPECT_TRUE(asset->IsSame(rent));
    EXPECT_FALSE(rent->IsSame(asset));

    asset->MarkDirty(CEffGen::kFlagRebuild);
    asset->BuildEffects(doc);
    EXPECT_EQ(rent->builds, 1);
    EXPECT_EQ(tax->builds, 0) << "an excluded child builds nothing";
    EXPECT_TRUE(asset->TestFlagBit(CEffGen::kFlagRebuild)) << "the parent itself builds nothing";

    asset->SetInUse(0);
    EXPECT_FALSE(rent->IsInUse());
    asset->SetWholeYears(1);
    EXPECT_TRUE(tax->IsWholeYears());
    asset->ClearFlags(CEffGen::kAllFlags);
    // The spouse setting concerns just the child of kind 5. The flags were cleared through the
    // parent before, so the difference between the two children comes from this event.
    asset->OnPlanEvent(kSpouseIncludedChanged, SpouseSetting{true});
    EXPECT_TRUE(tax->TestFlagBit(CEffGen::kFlagRebuild)) << "events reach the children";
    EXPECT_FALSE(rent->TestFlagBit(CEffGen::kFlagRebuild));
}

// A financial object holding a capped amount, as incomes and expenses do.
class AmountHolder : public CFinObj {
public:
    explicit AmountHolder(std::unique_ptr<CAmount> amount)
        : CFinObj("Salary", CFlagSet::Of({0, 6, 8}), CSDate(2024, 1), CSDate(2030, 12)), m_amount(std::move(amount)) {}
    // CFinObj's amount shortcuts work through this override. It is const but hands out a pointer
    // that can change the amount, which is why the member is mutable.
    CCappedAmt* GetCappedAmt() const override { return &m_amount; }

private:
    mutable CCappedAmt m_amount;
};

TEST_F(FinObj, AmountShortcutsReachTheHeldAmount) {
    // A shortcut returns whether the held amount could take the value. An indexed amount takes the
    // sum and refuses a percentage; a percentage of salary does the reverse. Callers have to look
    // at the result, as a refusal is otherwise silent.
    AmountHolder indexed(std::make_unique<CIndexedAmt>(50000.0, CSDate(2024, 1), RateSpec(0.02), 0.0, 0.0));
    ASSERT_NE(indexed.GetIndexedAmt(), nullptr);
    EXPECT_EQ(indexed.GetPctOfSalary(), nullptr);
    EXPECT_TRUE(indexed.SetLinkedAmount(60000.0));
    EXPECT_DOUBLE_EQ(indexed.GetIndexedAmt()->GetAmount().Get(), 60000.0);
    EXPECT_FALSE(indexed.SetLinkedPercent(0.05));

    AmountHolder share(std::make_unique<CPctOfSalary>(0.04, CFlagSet::Of({4})));
    EXPECT_TRUE(share.LacksIndexedAmt());
    EXPECT_TRUE(share.SetLinkedPercent(0.05));
    EXPECT_DOUBLE_EQ(share.GetPctOfSalary()->GetPercent().Get(), 0.05);
    EXPECT_FALSE(share.SetLinkedAmount(1.0));

    CFinObj plain(kJoint);
    EXPECT_TRUE(plain.LacksIndexedAmt()) << "an object without an amount finds none";
    EXPECT_FALSE(plain.SetLinkedAmount(1.0));
}

TEST_F(FinObj, DateChecksInReports) {
    struct Case {
        CFlagSet kinds;
        CSDate start;
        CSDate end;
        Lines expected;
        const char* why;
    };
    // You die in 3/2045.
    const Case cases[] = {
        {kJoint,
         CSDate(2020, 1),
         CSDate(2023, 6),
         {"<576|<594|%1|%2|%3|%4|%5>||||>", "<266|Item|6/2023|||>", ""},
         "ended before today"},
        {kJoint,
         CSDate(2031, 1),
         CSDate(2030, 6),
         {"<576|<595|%1|%2|%3|%4|%5>||||>", "<267|Item|1/2031|6/2030||>", ""},
         "starts after its end"},
        {kSelf,
         CSDate(2046, 1),
         CSDate(2044, 6),
         {"<576|<595|%1|%2|%3|%4|%5>||||>", "<267|Item|1/2046|6/2044||>", ""},
         "your own item ending before your death is still told"},
        {kSelf, CSDate(2049, 1), kYourDeath, {}, "your death comes before it starts"},
        {kSelf, CSDate(2049, 1), CSDate(2060, 6), {}, "it would end after your death, which comes first"},
        {kJoint, CSDate(2024, 1), CSDate(2030, 6), {}, "nothing to say"},
    };
    // The owner's death silences the check when it comes before both the start and the end takes
    // effect: a self item from 1/2049 can't begin after 3/2045. With an end in 6/2044, ahead of
    // the death, the wrong order is still reported.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CFinObj object("Item", c.kinds, c.start, c.end);
        // The second argument holds bits that choose what is reported. Bit 8 asks for the date
        // checks, and the 2 used further down leaves them out.
        CReportDef report(81, 8);
        object.AddReportRows(report);
        Lines texts;
        // A row without cells is collected as an empty text, so the blank row that closes a
        // message is compared as well.
        for (int i = 0; i < report.GetRowCount(); ++i)
            texts.push_back(report.GetRow(i).cells.empty() ? "" : report.GetRow(i).cells[0].text);
        EXPECT_EQ(texts, c.expected);
        CReportDef detailsOnly(81, 2);
        object.AddReportRows(detailsOnly);
        EXPECT_EQ(detailsOnly.GetRowCount(), 0) << "no checks without bit 8";
    }
    EXPECT_EQ(CFinObj("Item", kJoint, CSDate(2025, 3), CSDate(2031, 2)).GetDateRangeText(), "<15|Item|2025|2031||>");
}

TEST_F(FinObj, StorageRoundTripsAndReadsVersionOne) {
    CEffGen* account = Add(std::make_unique<CFinObj>("Account", CFlagSet::Of({0, 1}), CSDate(), CSDate()));
    CFinObj object("Travel", kSelf, kYouRetire, uint16_t{4}, account, nullptr);
    // Added next to the full share from the constructor, so the list holds 100 and 40. Shares are
    // not made to sum to 100, and order matters: GetSource1 reads the first entry.
    object.GetFirstLinks().Add(40, account);
    object.SetWholeYears(1);
    object.SetLinkedStart(CSDate(2026, 2));
    object.SetLinkedEnd(kYourDeath);
    // Objects and the archive's references: the account goes first, as the
    // plan's lists come before the objects that name them.
    const Bytes bytes = StoreBytes([&](CArchive& ar) {
        ar.WriteObject(account);
        object.Serialize(ar);
    });
    CFinObj loaded;
    std::unique_ptr<CObject> loadedAccount;
    LoadBytes(bytes, [&](CArchive& ar) {
        // The loaded account belongs to the test, while the object's links merely point at it.
        // Reading has to follow the order of writing, as later mentions of an object in an archive
        // refer back to the first.
        loadedAccount.reset(ar.ReadObject(nullptr));
        loaded.Serialize(ar);
    });
    EXPECT_EQ(loaded.GetStartDate().GetRaw(), kYouRetire.GetRaw());
    EXPECT_EQ(loaded.GetEndDate(), CSDate(2034, 5));
    EXPECT_TRUE(loaded.IsDuration() && loaded.IsWholeYears());
    EXPECT_EQ(loaded.GetLinkedEnd().GetRaw(), kYourDeath.GetRaw());
    ASSERT_EQ(loaded.GetFirstLinks().GetCount(), 2);
    EXPECT_EQ(loaded.GetFirstLinks().At(1).percent, 40);
    EXPECT_EQ(loaded.GetSource1(), loadedAccount.get());
    // The loaded account is written first again; in another order the references, and with them
    // the bytes, would differ even for equal objects.
    const Bytes again = StoreBytes([&](CArchive& ar) {
        ar.WriteObject(loadedAccount.get());
        loaded.Serialize(ar);
    });
    EXPECT_TRUE(SameBytes(bytes, again));

    const Bytes v1 = StoreBytes([](CArchive& ar) {
        CEffGen generator("Old", kJoint);
        CPercentA links;
        links.Add(100, nullptr);
        WriteFinObjVersion1(ar, generator, 0, CSDate(2010, 1), CSDate(2020, 12), links, links, 1);
    });
    // The object starts with an event as its start, another end and linked dates on, so anything
    // the older layout fails to overwrite would show in the checks.
    CFinObj old("Kept", kJoint, kYouRetire, CSDate(2040, 1));
    old.SetDuration(3);
    old.SetDatesLinked(1);
    LoadBytes(v1, [&](CArchive& ar) { old.Serialize(ar); });
    EXPECT_FALSE(old.IsInUse()) << "version 1 keeps the in-use flag after the generator block";
    EXPECT_EQ(old.GetEndDate(), CSDate(2020, 12));
    EXPECT_TRUE(old.IsWholeYears());
    EXPECT_FALSE(old.IsDuration() || old.AreDatesLinked()) << "every other mode is off";
    EXPECT_TRUE(old.GetLinkedStart().IsUnset());
}

TEST_F(FinObj, LinksReadFromAFileMustBeGenerators) {
    CModelObj notAGenerator;
    const Bytes bytes = StoreBytes([&](CArchive& ar) {
        CFinObj object("Rent", kJoint, CSDate(2025, 1), CSDate(2030, 1));
        // The list accepts a plain model object when it is filled and written; the class is
        // checked on reading, which is the step under test.
        object.GetSecondLinks().Add(50, &notAGenerator);
        object.Serialize(ar);
    });
    CFinObj loaded;
    LoadBytes(bytes, [&](CArchive& ar) {
        try {
            loaded.Serialize(ar);
            ADD_FAILURE() << "a link to a plain model object loaded";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::badClass);
        }
        // Objects created before the exception have no owner yet. The archive gives them up here,
        // and they have to be deleted while it still exists, or they would leak.
        for (CObject* object : ar.TakeUnownedObjects()) delete object;
    });
}

TEST_F(FinObj, CopiesShareLinksAndCloneChildren) {
    CEffGen* account = Add(std::make_unique<CFinObj>("Account", CFlagSet::Of({0, 1}), CSDate(), CSDate()));
    CSuperFinObj asset("Cottage", CFlagSet::Of({0, 1, 10}), CSDate(2025, 1), CSDate(2040, 12), account);
    asset.GetChildren().Add(std::make_unique<CFinObj>("Rent", CFlagSet::Of({0, 6, 19}), CSDate(), CSDate()));
    const std::unique_ptr<CModelObj> clone = asset.Clone();
    auto& copy = static_cast<CSuperFinObj&>(*clone);
    EXPECT_EQ(copy.GetSource1(), account) << "linked objects are shared";
    ASSERT_EQ(copy.GetChildCount(), 1);
    EXPECT_NE(copy.GetChild(0), asset.GetChild(0)) << "children are cloned";
    // The copy's child and end date are changed and the original's looked at, which would reveal a
    // child shared by both.
    copy.GetChild(0)->SetName("Lease");
    copy.SetEndDate(CSDate(2035, 1));
    EXPECT_EQ(asset.GetChild(0)->GetName(), "Rent");
    EXPECT_EQ(asset.GetEndDate(), CSDate(2040, 12));

    CSuperFinObj loaded;
    const Bytes bytes = StoreBytes([&](CArchive& ar) {
        ar.WriteObject(account);
        asset.Serialize(ar);
    });
    std::unique_ptr<CObject> loadedAccount;
    LoadBytes(bytes, [&](CArchive& ar) {
        loadedAccount.reset(ar.ReadObject(nullptr));
        loaded.Serialize(ar);
    });
    ASSERT_EQ(loaded.GetChildCount(), 1);
    EXPECT_EQ(loaded.GetChild(0)->GetName(), "Rent");
    const Bytes again = StoreBytes([&](CArchive& ar) {
        ar.WriteObject(loadedAccount.get());
        loaded.Serialize(ar);
    });
    EXPECT_TRUE(SameBytes(bytes, again));

    CFinObjA list;
    list.Add(std::make_unique<CFinObj>("Rent", kJoint, CSDate(2025, 1), CSDate(2030, 1)));
    CFinObjA listLoaded;
    EXPECT_TRUE(RoundTrips(list, listLoaded));
    const Bytes notFinancial = StoreBytes([](CArchive& ar) {
        CEffGenA generators;
        generators.Add(std::make_unique<CEffGen>("Plain", kJoint));
        // The block names the right list class, so its header is accepted. What has to be refused
        // is the element, a CEffGen that is not a CFinObj.
        CArchiveBlock block(ar, 1, RUNTIME_CLASS(CFinObjA));
        generators.Serialize(ar);
    });
    LoadBytes(notFinancial, [&](CArchive& ar) { EXPECT_THROW(listLoaded.Serialize(ar), CArchiveException); });
    // The list held one object from the round trip before, so size 0 means the old content is gone
    // as well as the refused one.
    EXPECT_EQ(listLoaded.GetSize(), 0) << "a refused list keeps nothing";
}

}  // namespace fin_obj_test
