// The document's own what-if assumptions (ids 1-10) over fake people and the
// document's tax settings, and the collection of every assumption of the plan.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/assumption_list.h"
#include "core/text_string_table.h"
#include "document/assumption_people.h"
#include "document/moxdoc.h"
#include "platform/base/clock.h"
#include "what_if_doc.h"

namespace {

class FakePeople : public CAssumptionPeople {
public:
    struct Person {
        CSDate birth;
        int16_t retireAge;
        int16_t deathAge;
    };
    bool HasSpouse() const override { return hasSpouse; }
    CSDate GetBirthDate(bool firstPerson) const override { return At(firstPerson).birth; }
    int16_t GetRetireAge(bool firstPerson) const override { return At(firstPerson).retireAge; }
    int16_t GetDeathAge(bool firstPerson) const override { return At(firstPerson).deathAge; }
    void SetRetireAge(bool firstPerson, int16_t age) override { At(firstPerson).retireAge = age; }
    void SetDeathAge(bool firstPerson, int16_t age) override { At(firstPerson).deathAge = age; }

    Person& At(bool firstPerson) { return firstPerson ? you : spouse; }
    const Person& At(bool firstPerson) const { return firstPerson ? you : spouse; }

    bool hasSpouse = false;
    Person you{CSDate(1970, 1), 65, 87};
    Person spouse{CSDate(1972, 1), 63, 90};
};

class DocAssumptions : public ::testing::Test {
protected:
    void SetUp() override {
        doc.GetNamedRates().CreateDefaults();
        doc.GetAssumptions().SetPeople(&people);
        doc.SetEventDate(1, CSDate(2035, 1));
        doc.SetEventDate(2, CSDate(2035, 1));
    }
    std::vector<uint32_t> Collected() {
        CAssumptionList list;
        doc.GetAssumptions().CollectAssumptions(list);
        std::vector<uint32_t> ids;
        for (int i = 0; i < list.GetSize(); ++i) ids.push_back(list.GetAt(i)->GetId());
        return ids;
    }
    int16_t Whole(AssumptionValuePtr value) const { return value->GetWhole(); }

    ScopedFixedTime today{{2026, 1, 15}};
    FakePeople people;
    CMoxDoc doc;
};

TEST_F(DocAssumptions, OfferedByTheirConditionsInKeyOrder) {
    CAssumptionList list;
    doc.GetAssumptions().CollectAssumptions(list);
    std::vector<uint32_t> ids;
    std::vector<int16_t> keys;
    for (int i = 0; i < list.GetSize(); ++i) {
        ids.push_back(list.GetAt(i)->GetId());
        keys.push_back(list.GetAt(i)->GetSortKey());
    }
    EXPECT_EQ(ids, (std::vector<uint32_t>{1, 5, 3, 7, 8, 6}));
    EXPECT_EQ(keys, (std::vector<int16_t>{1, 60, 70, 80, 81, 92}));
    EXPECT_TRUE(list.GetAt(0)->IsSolvable());
    EXPECT_FALSE(list.GetAt(2)->IsSolvable());
    EXPECT_EQ(list.GetAt(0)->GetValue()->GetWhole(), 65);

    doc.SetEventDate(1, CSDate(2025, 6));
    EXPECT_EQ(Collected(), (std::vector<uint32_t>{1, 5, 3, 8, 6})) << "retired: no tax rate before retirement";

    people.hasSpouse = true;
    EXPECT_EQ(Collected(), (std::vector<uint32_t>{1, 2, 5, 3, 4, 8, 9, 10, 6}));
    doc.SetEventDate(2, CSDate(2026, 1));
    EXPECT_EQ(Collected(), (std::vector<uint32_t>{1, 2, 5, 3, 4, 8, 10, 6})) << "the spouse retires this month";

    doc.GetAssumptions().SetPeople(nullptr);
    EXPECT_EQ(Collected(), (std::vector<uint32_t>{5, 8, 6})) << "without people: no ages, no spouse";
}

TEST_F(DocAssumptions, TypedTextsSetTheModel) {
    struct Case {
        uint32_t id;
        const char* text;
        const char* shown;
        const char* why;
    };
    const Case cases[] = {
        {6, "3", "3.0%", "inflation typed as a percentage, shown with one decimal"},
        {1, "65", "65", "retirement age"},
        {4, "88.9", "88", "life expectancy: the whole years"},
        {5, "85", "85%", "share of expenses funded"},
        {9, "22.5", "23%", "a tax rate, shown in whole percents"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        AssumptionValuePtr record = doc.GetAssumptions().AssumptionNewValue(c.id);
        doc.GetAssumptions().AssumptionSetFromText(c.id, c.text, record.get());
        EXPECT_EQ(doc.GetAssumptions().AssumptionFormat(c.id, record.get()), c.shown);
        EXPECT_EQ(*doc.GetAssumptions().AssumptionCurrentValue(c.id), *record)
            << "the model holds what the record holds";
    }
    EXPECT_DOUBLE_EQ(doc.GetNamedRates().GetRates().At(0).GetFirst().Get(), 0.03);
    EXPECT_EQ(people.you.retireAge, 65);
    EXPECT_EQ(people.spouse.deathAge, 88);
    EXPECT_DOUBLE_EQ(doc.GetRetirementExpenseFactor().Get(), 0.85);
    EXPECT_DOUBLE_EQ(doc.GetTaxInfo(false, TaxPeriod::BeforeRetirement).GetAverageRate().Get(), 0.225);

    people.you.retireAge = 60;
    doc.GetAssumptions().AssumptionSetFromText(1, "sixty", nullptr);
    EXPECT_EQ(people.you.retireAge, 60) << "text that is no number changes nothing";
}

TEST_F(DocAssumptions, TaxRatesAreTheTaxSettingsRates) {
    doc.GetChanges().SetDirtyFlags(0);
    const AssumptionValue rate(CCell(0.31));
    doc.GetAssumptions().AssumptionSetValue(8, &rate, nullptr);
    EXPECT_EQ(doc.GetTaxInfo(true, TaxPeriod::InRetirement).GetAverageRate(), 0.31);
    EXPECT_EQ(doc.GetAssumptions().AssumptionCurrentValue(8)->GetCell(), 0.31);
    EXPECT_EQ(doc.GetTaxInfo(true, TaxPeriod::BeforeRetirement).GetAverageRate(),
              doc.GetAssumptions().AssumptionCurrentValue(7)->GetCell());
    EXPECT_TRUE(doc.GetChanges().TestDirty(kDirtyRecalc)) << "the plan hears of it, current or not";
}

TEST_F(DocAssumptions, TextsCompareAsNumbers) {
    for (uint32_t id = 1; id <= 10; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(doc.GetAssumptions().AssumptionCompareTexts(id, "5", "5.0"), 2);
        EXPECT_TRUE(doc.GetAssumptions().AssumptionTextsEqual(id, "5", "5.0"));
        EXPECT_EQ(doc.GetAssumptions().AssumptionCompareTexts(id, "6", "5.5"), 1);
        EXPECT_EQ(doc.GetAssumptions().AssumptionCompareTexts(id, "5", "5.5"), 0);
    }
    EXPECT_EQ(doc.GetAssumptions().AssumptionCompareTexts(11, "5", "5"), -1);
}

TEST_F(DocAssumptions, AgeLimitsFollowThePeople) {
    // You: 56 today (rounded up), retiring at 65, dying at 87. Spouse: 54,
    // retiring at 63, dying at 90.
    struct Case {
        bool spouse;
        uint32_t id;
        int16_t favourable;
        int16_t unfavourable;
        const char* why;
    };
    const Case cases[] = {
        {false, 1, 86, 56, "alone: the year before death; today's age"},
        {true, 1, 87, 56, "the spouse carries on: death itself"},
        {true, 2, 90, 54, "the spouse's, with you retiring alive"},
        {false, 3, 66, 125, "alone: a year after retiring"},
        {true, 3, 56, 125, "the spouse carries on: today's age"},
        {true, 4, 54, 125, "the spouse's, with you retiring alive"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        people.hasSpouse = c.spouse;
        EXPECT_EQ(Whole(doc.GetAssumptions().AssumptionFavourableLimit(c.id)), c.favourable);
        EXPECT_EQ(Whole(doc.GetAssumptions().AssumptionUnfavourableLimit(c.id)), c.unfavourable);
    }
    people.spouse.deathAge = 50;  // died before today
    people.hasSpouse = true;
    EXPECT_EQ(Whole(doc.GetAssumptions().AssumptionFavourableLimit(1)), 86) << "a spouse who died does not carry on";
    people.you.retireAge = 90;
    EXPECT_EQ(Whole(doc.GetAssumptions().AssumptionFavourableLimit(1)), 90)
        << "retiring after death: the retirement age";

    AssumptionValuePtr low;
    AssumptionValuePtr high;
    doc.GetAssumptions().AssumptionLimits(3, low, high);
    EXPECT_EQ(low->GetWhole(), 56);
    EXPECT_EQ(high->GetWhole(), 125);
    for (uint32_t retireAge : {1u, 2u}) {
        doc.GetAssumptions().AssumptionLimits(retireAge, low, high);
        EXPECT_EQ(low->GetWhole(), 1) << "as the people's pages take it";
        EXPECT_EQ(high->GetWhole(), 125);
    }
    EXPECT_EQ(doc.GetAssumptions().AssumptionFavourableLimit(7), nullptr) << "tax rates are never searched";
}

TEST_F(DocAssumptions, ExpensesFundedStepsStayWithinTheirRange) {
    struct Case {
        double a;
        double b;
        double ra;
        double rb;
        double trial;
        const char* why;
    };
    const Case cases[] = {
        {1.0, 0.0, -300, 700, 0.7, "the crossing, on a 5 % step"},
        {1.9, 1.95, 100, 60, 2.0, "2.05 beyond the top: 200 %"},
        {0.15, 0.05, -100, -80, 0.0, "-0.30 below the bottom: 0 %"},
        {1.0, 0.0, -1, 1000, 0.95, "at the bracket's end: one step inside"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const AssumptionValue a(CCell(c.a));
        const AssumptionValue b(CCell(c.b));
        AssumptionValue trial(CCell(-1.0));
        doc.GetAssumptions().AssumptionNextTrial(5, &a, &b, c.ra, c.rb, &trial);
        EXPECT_NEAR(trial.GetCell().Get(), c.trial, 1e-12);
    }
}

// The document as a plan that works while the share of living expenses
// funded after retirement is at most 0.73; every recalculation is recorded.
class WorkingShareDoc : public WhatIfDoc {
public:
    double Result() const override { return 1e5 * (0.73 - GetRetirementExpenseFactor().Get()); }

    std::vector<double> tried;

protected:
    void OnRecalc() override { tried.push_back(GetRetirementExpenseFactor().Get()); }
};

TEST(DocAssumptionSearch, TheShareOfExpensesFundedIsSolvedOnItsSteps) {
    WorkingShareDoc doc;
    ScopedCurrentPlan current(&doc);
    CAssumptionItem item(5, 60, &doc.GetAssumptions(), doc.GetAssumptions().AssumptionCurrentValue(5), true);
    EXPECT_EQ(item.SolveForAssumption(true), SolveState::Solved);
    EXPECT_NEAR(item.GetSolution()->GetCell().Get(), 0.70, 1e-12);
    for (double share : doc.tried) {
        EXPECT_GE(share, 0.0);
        EXPECT_LE(share, 2.0);
    }
    EXPECT_EQ(doc.GetRetirementExpenseFactor(), 1.0) << "the value from before the search";
}

TEST_F(DocAssumptions, NamesAndEditors) {
    ProgramStringTable().Set(6624, "Your retirement age");
    ProgramStringTable().Set(50103, "Spouse's tax rate after retirement");
    ProgramStringTable().Set(6414, ".60");
    EXPECT_EQ(doc.GetAssumptions().AssumptionName(1), "Your retirement age");
    EXPECT_EQ(doc.GetAssumptions().AssumptionName(10), "Spouse's tax rate after retirement");
    EXPECT_EQ(doc.GetAssumptions().AssumptionName(11), "");
    EXPECT_EQ(doc.GetAssumptions().AssumptionValueKind(4), kValueKindWhole);
    EXPECT_EQ(doc.GetAssumptions().AssumptionValueKind(5), kValueKindFraction);
    EXPECT_EQ(doc.GetAssumptions().AssumptionValueKind(11), kValueKindNone);
    EXPECT_EQ(doc.GetAssumptions().AssumptionSpinStep(1), nullptr);
    EXPECT_EQ(doc.GetAssumptions().AssumptionSpinStep(6)->GetCell(), 0.001);
    AssumptionValuePtr low;
    AssumptionValuePtr high;
    doc.GetAssumptions().AssumptionLimits(8, low, high);
    EXPECT_EQ(high->GetCell(), 0.6);
    ProgramStringTable().Clear();
}

// A portfolio and an expense that each offer one assumption.
class OfferingGenerator : public CEffGen {
public:
    OfferingGenerator(uint32_t id, int16_t key) : m_id(id), m_key(key) {}
    void AssumptionAddItems(CAssumptionList& list) override {
        list.AddSorted(std::make_unique<CAssumptionItem>(m_id, m_key, this, nullptr, true));
    }

private:
    uint32_t m_id;
    int16_t m_key;
};

TEST_F(DocAssumptions, CollectingAsksThePortfoliosThenTheExpenses) {
    doc.GetAssumptions().SetPeople(nullptr);
    doc.GetObjectLists().GetGeneratorList(GenList::Expenses).Add(std::make_unique<OfferingGenerator>(301, 50));
    doc.GetObjectLists().GetGeneratorList(GenList::Portfolios).Add(std::make_unique<OfferingGenerator>(103, 50));
    doc.GetObjectLists().GetGeneratorList(GenList::Incomes).Add(std::make_unique<OfferingGenerator>(999, 0));
    CAssumptionList list;
    list.AddSorted(std::make_unique<CAssumptionItem>(42, 1, &doc.GetAssumptions(), nullptr, true));
    doc.GetAssumptions().CollectAssumptions(list);
    std::vector<uint32_t> ids;
    for (int i = 0; i < list.GetSize(); ++i) ids.push_back(list.GetAt(i)->GetId());
    EXPECT_EQ(ids, (std::vector<uint32_t>{103, 301, 5, 7, 8, 6}))
        << "an earlier item gone; equal keys in the order collected; incomes offer nothing";
}

}  // namespace
