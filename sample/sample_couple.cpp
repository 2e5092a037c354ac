#include "sample/sample_couple.h"

#include <memory>
#include <string>

#include "core/growth_rate.h"
#include "core/kind_sets.h"
#include "core/text_string_table.h"
#include "plan/account.h"
#include "plan/expense.h"
#include "plan/registered_contribution.h"
#include "plan/salary.h"
#include "sample/sample_plan_parts.h"

namespace {

constexpr double kSalaryGrowth = 0.025;
constexpr double kInflation = 0.02;
constexpr double kPlannedReturn = 0.05;

// Texts of the rough living estimates.
constexpr uint32_t kLivingBeforeNameId = 6378;
constexpr uint32_t kLivingAfterNameId = 6377;

// A holding: its name says the asset class it is in.
struct Holding {
    const char* name;
    double value;
    sample::AssetClass assetClass;
};

struct Person {
    const char* name;
    const char* birthDate;
    int16_t retireAge;
    int16_t deathAge;
    double salary;
    Holding rrsp;
    Holding taxable;
    CFlagSet owner;
};

// The first person lives to 95; the spouse, two years younger, as long.
const Person kYou{"Avery",
                  "1/1/1991",
                  65,
                  95,
                  95000.0,
                  {"Canadian equity fund", 80000.0, sample::AssetClass::kCanadianLargeCap},
                  {"International equity fund", 30000.0, sample::AssetClass::kInternational},
                  EffKindsOwnerSelf()};
const Person kSpouse{"Jordan",
                     "1/1/1993",
                     63,
                     93,
                     70000.0,
                     {"Canadian bond fund", 40000.0, sample::AssetClass::kCanadianBonds},
                     {"US index fund", 25000.0, sample::AssetClass::kUsLargeCap},
                     EffKindsOwnerSpouse()};

constexpr Holding kJoint{"Canadian small-cap fund", 50000.0, sample::AssetClass::kCanadianSmallCap};
constexpr double kJointCostBasis = 40000.0;

void SetPeople(CInfo& people) {
    people.SetHasSpouse(1);
    people.SetYourName(kYou.name);
    people.SetSpouseName(kSpouse.name);
    // A birth date brings its own life expectancy: the ages follow it.
    people.SetYourBirthDate(kYou.birthDate);
    people.SetSpouseBirthDate(kSpouse.birthDate);
    people.SetYourRetireAge(kYou.retireAge);
    people.SetSpouseRetireAge(kSpouse.retireAge);
    people.SetYourDeathAge(kYou.deathAge);
    people.SetSpouseDeathAge(kSpouse.deathAge);
    people.SetYourCppStartAge(65);
    people.SetSpouseCppStartAge(65);
    people.SetYourBenefitStartAge(65);
    people.SetSpouseBenefitStartAge(65);
}

void AddSalary(CMoxDoc& doc, const Person& person, CSDate end) {
    auto salary =
        std::make_unique<CSalary>(std::string(person.name) + "'s salary", person.owner, TodaySDate(), end, 0.0);
    salary->SetAmount(person.salary, RateSpec::Fixed(kSalaryGrowth));
    doc.GetIncomeList().Add(std::move(salary));
}

void AddLivingExpense(CMoxDoc& doc, uint32_t nameId, CSDate start, CSDate end, double amount) {
    doc.GetExpenseArray().Add(std::make_unique<CExpense>(ResText(nameId), EffKindsLivingExpenses(), start, end, nullptr,
                                                         nullptr, CCell(amount)));
}

// An RRSP of the person's that takes the whole RRSP room every year.
void AddRrsp(CMoxDoc& doc, const Person& person) {
    CAccount& account =
        sample::AddAccount(doc, std::string(person.name) + "'s RRSP", CAccount::kTaxDeferred, kPlanRrsp, person.owner);
    sample::FirstContribution(account).AsRrsp()->SetMaximise(true);
    sample::AddHolding(account, person.rrsp.name, person.rrsp.value, 0.0, person.rrsp.assetClass);
}

void AddTaxableAccount(CMoxDoc& doc, const std::string& name, const CFlagSet& owner, const Holding& holding,
                       double basis) {
    CAccount& account = sample::AddAccount(doc, name, CAccount::kInvestmentAccount, 0, owner);
    sample::AddHolding(account, holding.name, holding.value, basis, holding.assetClass);
}

}  // namespace

LocalTime SampleCoupleToday() { return LocalTime{2026, 1, 15}; }

void BuildSampleCouple(CMoxDoc& doc) {
    ScopedCurrentPlan current(&doc);
    // The goal first, as in a new plan: the people's changes reach its
    // portfolios (the spouse joining names the shared one).
    doc.CreateRetirementGoal();
    sample::SetPlannedReturns(doc, kPlannedReturn, kPlannedReturn);
    SetPeople(doc.GetInfo());
    if (doc.GetNamedRates().GetCount() == 0) doc.GetNamedRates().CreateDefaults();
    doc.GetNamedRates().SetInflationRate(kInflation);
    doc.GetSettings().SetSweepFraction(1.0);

    AddSalary(doc, kYou, CSDate::YouRetire());
    AddSalary(doc, kSpouse, CSDate::SpouseRetire());
    AddLivingExpense(doc, kLivingBeforeNameId, TodaySDate(), CSDate::EventDate14(), 70000.0);
    AddLivingExpense(doc, kLivingAfterNameId, CSDate::EventDate14(), CSDate::EndOfPlan(), 60000.0);

    AddRrsp(doc, kYou);
    AddRrsp(doc, kSpouse);
    AddTaxableAccount(doc, std::string(kYou.name) + "'s investments", kYou.owner, kYou.taxable, kYou.taxable.value);
    AddTaxableAccount(doc, std::string(kSpouse.name) + "'s investments", kSpouse.owner, kSpouse.taxable,
                      kSpouse.taxable.value);
    AddTaxableAccount(doc, "Joint investments", CFlagSet(), kJoint, kJointCostBasis);

    // After the salaries: the brackets come from today's salaries.
    sample::SetTaxRecords(doc, "Ontario");
    // The notebook's frame and book as a new plan has them, the printed
    // plan's sections among them.
    doc.AddMissingDeskTops();
}
