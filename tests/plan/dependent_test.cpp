/*
 * Checks a dependant's RESP dates, the announcements its setters make, and what removing it from
 * the plan's list does to objects held elsewhere. Ownership goes by name: removal asks the plan's
 * expenses, accounts and portfolios whether they belong to the child and drops those that say yes.
 * Announcements are read from the broadcasts the fixture's doc records. The rest covers the report
 * rows, storage, and how copying treats the previous name.
 */
#include "plan/dependent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/archive_block.h"
#include "core/report_def.h"
#include "plan_fixture.h"
#include "tests/core/archive_test_util.h"

namespace {

// An object of the plan that belongs to a child by name, as an education
// expense, an RESP account or a child portfolio does.
class ChildsObject : public CEffGen {
public:
    ChildsObject(const std::string& name, std::string child)
        : CEffGen(name, CFlagSet::Of({1, 13})), m_child(std::move(child)) {}
    // The comparison is exact, so an accent makes a different child: Léa does not match Lea.
    bool BelongsToDependant(const std::string& name) const override { return name == m_child; }

private:
    std::string m_child;
};

class Dependent : public PlanTest {
protected:
    // The list owns the new child, which sits at the upper bound because Add appends. The pointer
    // holds until the child is removed.
    CDependent* AddChild(const std::string& name, const std::string& birth) {
        doc.dependents.Add(std::make_unique<CDependent>(name, birth));
        return doc.dependents.GetDependent(doc.dependents.GetUpperBound());
    }

    static std::vector<std::string> Names(const CEffGenA& list) {
        std::vector<std::string> names;
        for (int i = 0; i < list.GetSize(); ++i) names.push_back(list.GetGenerator(i)->GetName());
        return names;
    }
};

TEST_F(Dependent, RespWindows) {
    CDependent child("Léa", "6/2010");
    // An End of Plan in 2060 is late enough not to limit anything. The dates are then Januaries
    // counted from the birth year: 2010 + 21 = 2031 for the end and 2010 + 17 = 2027 for the
    // match.
    doc.eventDates.At(4).SetDate(CSDate(2060, 12));
    EXPECT_EQ(child.GetRespStartDate(), CSDate(2010, 1));
    EXPECT_EQ(child.GetRespEndDate(), CSDate(2031, 1)) << "21 years on, in January";
    EXPECT_EQ(child.GetRespMatchEndDate(), CSDate(2027, 1));
    doc.eventDates.At(4).SetDate(CSDate(2028, 3));
    EXPECT_EQ(child.GetRespEndDate(), CSDate(2028, 1)) << "January of the End of Plan year when earlier";
    // The constant is read at each call, so the start of an existing child moves to 2010 + 2 =
    // 2012. The age is 13 because in 1/2024 the June birthday is still to come.
    constants.respMinContribAge = 2;
    EXPECT_EQ(child.GetRespStartDate(), CSDate(2012, 1));
    EXPECT_EQ(child.GetAge(), 13);
    EXPECT_FALSE(child.IsBornAfterToday());
}

TEST_F(Dependent, ChangesAreAnnouncedWithTheDependant) {
    CDependent* child = AddChild("Léa", "6/2010");
    // Flags are cleared first so that the rebuild flag seen below can come only from the renaming.
    // Adding the child has broadcast nothing either, as the empty list shows.
    child->ClearFlags(CEffGen::kAllFlags);
    child->SetName("Léa");
    EXPECT_TRUE(doc.broadcasts.empty()) << "the same name changes nothing";
    child->SetName("Léa Roy");
    EXPECT_EQ(child->GetPreviousName(), "Léa");
    EXPECT_TRUE(child->TestFlagBit(CEffGen::kFlagRebuild));
    EXPECT_EQ(doc.BroadcastsOf(kDependantChanged), std::vector<PlanEventData>{DependantChange{child}});

    // The same date returns false and broadcasts nothing, so the count reaches two: one for the
    // new name and one for the new date.
    EXPECT_FALSE(child->SetBirthDate("6/2010"));
    EXPECT_TRUE(child->SetBirthDate("7/2010"));
    EXPECT_EQ(child->GetPreviousName(), "Léa Roy") << "a new birth date keeps the current name as the previous one";
    EXPECT_EQ(doc.BroadcastsOf(kDependantChanged).size(), 2u);
}

TEST_F(Dependent, RemovingFromTheListTakesTheChildsObjects) {
    AddChild("Léa", "6/2010");
    AddChild("Marc", "3/2014");
    doc.expenses.Add(std::make_unique<ChildsObject>("Léa's university", "Léa"));
    // Two neighbours belong to Léa on purpose: a loop that removed one and then stepped on would
    // miss the second.
    doc.expenses.Add(std::make_unique<ChildsObject>("Léa's college", "Léa"));
    doc.expenses.Add(std::make_unique<ChildsObject>("Marc's university", "Marc"));
    doc.accounts.Add(std::make_unique<ChildsObject>("RESP for Léa", "Léa"));
    doc.portfolios.Add(std::make_unique<ChildsObject>("Léa's portfolio", "Léa"));
    doc.portfolios.Add(std::make_unique<ChildsObject>("Lea's portfolio", "Lea"));

    // Copies and backups come and go without touching the plan.
    {
        CDependentA backup(doc.dependents);
        const std::unique_ptr<CModelObj> copy = doc.dependents.GetDependent(0)->Clone();
    }
    EXPECT_EQ(doc.expenses.GetSize(), 3);
    EXPECT_TRUE(doc.BroadcastsOf(kDependantChanged).empty());

    // The broadcast carries an empty DependantChange, unlike a renaming, which passes the child's
    // pointer.
    doc.dependents.RemoveAt(0);
    EXPECT_EQ(Names(doc.expenses), std::vector<std::string>{"Marc's university"}) << "every match, none skipped";
    EXPECT_EQ(doc.accounts.GetSize(), 0);
    EXPECT_EQ(Names(doc.portfolios), std::vector<std::string>{"Lea's portfolio"}) << "names compare exactly";
    EXPECT_EQ(doc.BroadcastsOf(kDependantChanged), std::vector<PlanEventData>{DependantChange{}});

    // RemoveAll does not go through the removal by name: Marc's university stays and the broadcast
    // count remains one.
    doc.dependents.RemoveAll();
    EXPECT_EQ(doc.expenses.GetSize(), 1) << "emptying the list takes nothing else";
    EXPECT_EQ(doc.BroadcastsOf(kDependantChanged).size(), 1u);
}

TEST_F(Dependent, ReportRows) {
    AddChild("Léa", "6/2010");
    AddChild("Marc", "6/2025");
    // Bit 1 asks for the heading and bit 2 for the children. With both there are 1 + 2 rows; with
    // bit 1 alone, just the heading.
    CReportDef report(87, 1 | 2);
    doc.dependents.AddReportRows(report);
    ASSERT_EQ(report.GetRowCount(), 3);
    EXPECT_EQ(report.GetRow(0).type, kRowColumnHeading);
    EXPECT_EQ(report.GetRow(0).cells[0].text, "<77|%1|%2|%3|%4|%5>");
    EXPECT_EQ(report.GetRow(0).cells[1].text, "<78|%1|%2|%3|%4|%5>");
    EXPECT_EQ(report.GetRow(1).cells[1].text, "13");
    EXPECT_EQ(report.GetRow(2).cells[0].text, "Marc");
    EXPECT_EQ(report.GetRow(2).cells[1].text, "To be born in 6/2025");

    CReportDef headingOnly(87, 1);
    doc.dependents.AddReportRows(headingOnly);
    EXPECT_EQ(headingOnly.GetRowCount(), 1);
}

TEST_F(Dependent, StorageAndCopies) {
    CDependent child("Léa", "6/2010");
    // Renaming gives the child a previous name, without which the checks for an empty one below
    // would prove nothing.
    child.SetName("Léa Roy");
    CDependent loaded;
    EXPECT_TRUE(RoundTrips(child, loaded));
    EXPECT_EQ(loaded.GetName(), "Léa Roy");
    EXPECT_EQ(loaded.GetBirthDateText(), "6/2010");
    EXPECT_EQ(loaded.GetKinds(), CFlagSet::Of({0, 7, 15}));
    EXPECT_TRUE(loaded.GetPreviousName().empty()) << "the previous name is not stored";
    EXPECT_TRUE(CDependent(child).GetPreviousName().empty()) << "nor copied";
    CDependent assigned("Marc", "3/2014");
    // The target is renamed too, so that assignment has a previous name of its own to preserve
    // while name and birth date are replaced.
    assigned.SetName("Marc Roy");
    assigned = child;
    EXPECT_EQ(assigned.GetName(), "Léa Roy");
    EXPECT_EQ(assigned.GetBirthDateText(), "6/2010");
    EXPECT_EQ(assigned.GetPreviousName(), "Marc") << "the target's own change stays";

    CDependentA list;
    list.Add(std::make_unique<CDependent>(child));
    CDependentA listLoaded;
    EXPECT_TRUE(RoundTrips(list, listLoaded));
    ASSERT_EQ(listLoaded.GetSize(), 1);
    EXPECT_EQ(listLoaded.GetDependent(0)->GetBirthDateText(), "6/2010");

    // The block has the right class and version, but the generator inside is a plain CEffGen. The
    // load must refuse it by the element's type.
    const Bytes notDependants = StoreBytes([](CArchive& ar) {
        CEffGenA generators;
        generators.Add(std::make_unique<CEffGen>("Plain", CFlagSet::Of({0})));
        CArchiveBlock block(ar, 1, RUNTIME_CLASS(CDependentA));
        generators.Serialize(ar);
    });
    // The list held one child before this load. After the failure it is empty, so neither the old
    // child nor the foreign element remains.
    LoadBytes(notDependants, [&](CArchive& ar) { EXPECT_THROW(listLoaded.Serialize(ar), CArchiveException); });
    EXPECT_EQ(listLoaded.GetSize(), 0);
}

}  // namespace
