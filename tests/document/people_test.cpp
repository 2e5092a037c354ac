/*
 * Checks that changes to the people in a plan reach the rest of the document. A listener placed in
 * one of the document's object lists records the events sent to it and can claim to belong to a
 * dependant. The tests change ages, dependants and the spouse setting, then look at the event
 * dates, the dirty flags, the lists and what the listener heard. The fixture fixes the clock and
 * makes its document the current plan, which some of the results depend on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/assumption_value.h"
#include "document/moxdoc.h"
#include "platform/base/clock.h"

namespace {

// Hears the plan's broadcasts from its place in one of the document's lists.
struct Listener : CEffGen {
    explicit Listener(std::string child = {}) : m_child(std::move(child)) {}
    void OnPlanEvent(int event, PlanEventData data) override { heard.emplace_back(event, data); }
    // Without the check for an empty name, a listener with no child would match a dependant whose
    // name is empty.
    bool BelongsToDependant(const std::string& name) const override { return !m_child.empty() && name == m_child; }
    std::vector<std::pair<int, PlanEventData>> heard;

private:
    std::string m_child;
};

// A document current for the test, the clock at January 2024.
class DocumentPeople : public ::testing::Test {
protected:
    // Member order matters: the clock is fixed before the document is built, and the document
    // exists before its address is made current. Destruction runs the other way.
    ScopedFixedTime clock{LocalTime{2024, 1, 15}};
    CMoxDoc doc;
    ScopedCurrentPlan current{&doc};

    Listener* Listen(GenList list, const std::string& child = {}) {
        auto owned = std::make_unique<Listener>(child);
        // The list takes ownership in the next step, so the pointer is fetched first. It is valid
        // only while the listener stays in that list.
        Listener* listener = owned.get();
        doc.GetObjectLists().GetGeneratorList(list).Add(std::move(owned));
        return listener;
    }
};

TEST_F(DocumentPeople, ThePeopleSetTheDocumentsEventDates) {
    doc.InitEventDates();
    Listener* listener = Listen(GenList::Goals);
    CInfo& info = doc.GetInfo();
    EXPECT_EQ(CurrentPlanDocument(), &doc);
    info.SetYourBirthDate("1/1960");
    info.SetYourRetireAge(65);
    info.SetYourDeathAge(87);
    // Clears what the set-up marked, so the flag tested below must come from the change of age
    // from 65 to 66.
    doc.GetChanges().SetDirtyFlags(0);
    info.SetYourRetireAge(66);
    EXPECT_EQ(doc.GetEventDates().GetDateAt(0), CSDate(2026, 1));
    EXPECT_EQ(CSDate::YouRetire().Resolve(&doc.GetEventDates()), CSDate(2026, 1));
    EXPECT_TRUE(doc.GetChanges().TestDirty(kDirtyRecalc)) << "a moved event date asks for a recalculation";
    ASSERT_FALSE(listener->heard.empty());
    EXPECT_EQ(listener->heard.back().first, kEventDateMoved);
    // The event carries the month before the move: January 1960 plus 65 years, against 2026 for
    // the new date.
    EXPECT_EQ(EventDateOldMonth(listener->heard.back().second), CSDate(2025, 1));

    EXPECT_FALSE(doc.IsEveryoneRetired());
    doc.SetEventDate(1, CSDate(2020, 1));
    // This is the clock's own month, so it tests the edge: retiring in the current month counts as
    // retired.
    doc.SetEventDate(2, CSDate(2024, 1));
    EXPECT_TRUE(doc.IsEveryoneRetired()) << "both retirements on or before today";
}

TEST_F(DocumentPeople, RemovingADependantTakesItsObjectsFromThePlan) {
    EXPECT_EQ(&doc.GetObjectLists().GetGeneratorList(GenList::Dependants), &doc.GetDependents());
    doc.GetDependents().Add(std::make_unique<CDependent>("Léa", "6/2010"));
    doc.GetDependents().Add(std::make_unique<CDependent>("Marc", "3/2014"));
    Listen(GenList::Expenses, "Léa");
    Listen(GenList::Expenses, "Marc");
    Listen(GenList::Accounts, "Léa");
    Listen(GenList::Portfolios, "Léa");
    Listener* policy = Listen(GenList::InsurancePolicies, "Léa");
    // Added after the dependants, so it does not hear their arrival and the count below covers the
    // removal alone.
    Listener* listener = Listen(GenList::Goals);

    doc.GetDependents().RemoveAt(0);
    EXPECT_EQ(doc.GetExpenseArray().GetSize(), 1);
    EXPECT_EQ(doc.GetObjectLists().GetGeneratorList(GenList::Accounts).GetSize(), 0);
    EXPECT_EQ(doc.GetObjectLists().GetGeneratorList(GenList::Portfolios).GetSize(), 0);
    EXPECT_EQ(doc.GetObjectLists().GetGeneratorList(GenList::InsurancePolicies).GetGenerator(0), policy)
        << "only the lists that hold a dependant's objects";
    ASSERT_EQ(listener->heard.size(), 1u);
    // A removal carries an empty change, while the rename below carries a pointer to the
    // dependant.
    EXPECT_EQ(listener->heard[0], std::make_pair(int{kDependantChanged}, PlanEventData{DependantChange{}}));

    // Marc moved up to index 0 when Léa was removed.
    doc.GetDependents().GetDependent(0)->SetName("Marc Roy");
    EXPECT_EQ(listener->heard.back().second, PlanEventData{DependantChange{doc.GetDependents().GetDependent(0)}});
}

TEST_F(DocumentPeople, TheSpouseAndTheWhatIfAgesAreThePeoples) {
    doc.InitEventDates();
    CInfo& info = doc.GetInfo();
    info.SetYourBirthDate("1/1960");
    info.SetYourRetireAge(65);
    EXPECT_FALSE(doc.HasSpouse());
    info.SetHasSpouse(1);
    EXPECT_TRUE(doc.HasSpouse()) << "the tax code and the assumptions ask the document";

    EXPECT_EQ(doc.GetAssumptions().AssumptionCurrentValue(1)->GetWhole(), 65);
    const AssumptionValue later(int16_t{67});
    {
        // With no current plan, the new age can reach the dates only through the document itself:
        // 1960 plus 67 gives January 2027.
        ScopedCurrentPlan none(nullptr);
        doc.GetAssumptions().AssumptionSetValue(1, &later, nullptr);
    }
    EXPECT_EQ(info.GetYourRetireAge(), 67);
    EXPECT_EQ(doc.GetEventDates().GetDateAt(0), CSDate(2027, 1)) << "this document's dates, whatever plan is current";
}

}  // namespace
