#include "sample/sample_single.h"

#include <memory>

#include "core/growth_rate.h"
#include "core/kind_sets.h"
#include "plan/expense.h"
#include "plan/salary.h"
#include "sample/sample_plan_parts.h"

namespace {

void SetPerson(CInfo& people) {
    people.SetHasSpouse(0);
    people.SetYourName("Camille");
    people.GetYourHealth().SetSex(CHealthInfo::kFemale);
    people.SetYourBirthDate("5/1990");
    people.SetYourRetireAge(64);
    people.SetYourCppStartAge(65);
    people.SetYourBenefitStartAge(65);
}

void SetSalary(CMoxDoc& doc) {
    CIncomeA& incomes = doc.GetIncomeList();
    for (int i = 0; i < incomes.GetSize(); ++i) {
        auto* salary = dynamic_cast<CSalary*>(incomes.GetGenerator(i));
        if (salary == nullptr || salary->GetOwnerKinds() != EffKindsOwnerSelf()) continue;
        salary->SetName("Camille's salary");
        salary->SetAmount(92000.0, RateSpec::Fixed(0.025));
        salary->SetInUse(1);
    }
}

void AddCondominium(CMoxDoc& doc) {
    CHome& home = sample::AddHome(doc, {"Condominium", CSDate(2021, 3), 410000.0, 455000.0, 0.025});
    home.SetPropertyTaxToday(3900.0);
    home.KeepToEndOfPlan();
    sample::AttachLoan(home, "Mortgage loan for Condominium", CFlagSet::Of({2, 9}), 280000.0, 0.05, 25);
    home.Normalize();
}

}  // namespace

LocalTime SampleSingleToday() { return LocalTime{2026, 1, 15}; }

void BuildSampleSingle(CMoxDoc& doc) {
    ScopedCurrentPlan current(&doc);
    // A new plan's objects first, as the program makes a new plan.
    doc.CreateDefaultObjects();
    SetPerson(doc.GetInfo());
    doc.GetNamedRates().SetInflationRate(0.02);
    doc.GetSettings().SetSweepFraction(1.0);

    SetSalary(doc);
    doc.GetLivingExpenses()->SetLinkedAmount(24000.0);
    doc.GetLivingExpensesAfter()->SetLinkedAmount(30000.0);

    CAccount& rrsp = sample::AccountNamed(doc, 0, "Camille's RRSP");
    sample::FirstContribution(rrsp).AsRrsp()->SetMaximise(true);
    sample::AddHolding(rrsp, "Balanced fund", 28000.0, 0.0, sample::AssetClass::kOther);
    AddCondominium(doc);

    sample::SetPlannedReturns(doc, 0.05, 0.05);
    sample::SetTaxRecords(doc, "Quebec");
}
