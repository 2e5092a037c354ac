#include "sample/sample_family.h"

#include <memory>
#include <string>

#include "core/desk_top.h"
#include "core/growth_rate.h"
#include "core/kind_sets.h"
#include "document/desk_top_book.h"
#include "plan/account.h"
#include "plan/college_exp.h"
#include "plan/dependent.h"
#include "plan/expense.h"
#include "plan/home.h"
#include "plan/ins_info.h"
#include "plan/insurance.h"
#include "plan/loan.h"
#include "plan/pension.h"
#include "plan/registered_contribution.h"
#include "plan/salary.h"
#include "plan/special_exp.h"
#include "plan/special_income.h"
#include "plan/stock_opt.h"
#include "sample/sample_plan_parts.h"
#include "tax/cpp_benefits.h"
#include "tax/rpp_defined_benefit.h"

namespace {

using sample::AccountNamed;
using sample::AddHolding;
using sample::AssetClass;

constexpr double kFamilyInflation = 0.02;
constexpr double kReturnBeforeRetirement = 0.06;
constexpr double kReturnAfterRetirement = 0.045;

// The people. Daniel retires at 62 with his pension, Priya at 60 with her
// CPP; the health answers give their life expectancies.
void SetParents(CInfo& people) {
    people.SetHasSpouse(1);
    people.SetYourName("Daniel");
    people.SetSpouseName("Priya");
    people.GetYourHealth()
        .SetSex(CHealthInfo::kMale)
        .SetSmoker(0)
        .SetGeneralHealth(CHealthInfo::kGood)
        .SetExercise(CHealthInfo::kRegularly)
        .SetWeight(CHealthInfo::kSlightlyOverweight);
    people.GetSpouseHealth()
        .SetSex(CHealthInfo::kFemale)
        .SetSmoker(0)
        .SetGeneralHealth(CHealthInfo::kExcellent)
        .SetExercise(CHealthInfo::kFrequently)
        .SetWeight(CHealthInfo::kNormalWeight);
    // A birth date brings the life expectancy of the health answers.
    people.SetYourBirthDate("4/1978");
    people.SetSpouseBirthDate("9/1980");
    people.SetYourRetireAge(62);
    people.SetSpouseRetireAge(60);
    people.SetYourCppStartAge(65);
    people.SetSpouseCppStartAge(60);
    people.SetYourBenefitStartAge(65);
    people.SetSpouseBenefitStartAge(65);
}

void SetCpp(CMoxDoc& doc) {
    // Daniel has worked since 22 and Priya since 23, both above the YMPE.
    CCppBenefits& daniel = *doc.GetCppBenefitsSelf();
    daniel.SetYearsOfWork(40);
    daniel.SetEarningsPercent(1.0);
    daniel.MarkEarningsPercentSet();
    CCppBenefits& priya = *doc.GetCppBenefitsSpouse();
    priya.SetYearsOfWork(37);
    priya.SetEarningsPercent(1.0);
    priya.MarkEarningsPercentSet();
}

// The new plan's two salaries, filled in.
void SetSalaries(CMoxDoc& doc) {
    CIncomeA& incomes = doc.GetIncomeList();
    for (int i = 0; i < incomes.GetSize(); ++i) {
        auto* salary = dynamic_cast<CSalary*>(incomes.GetGenerator(i));
        if (salary == nullptr) continue;
        const bool daniel = salary->GetOwnerKinds() == EffKindsOwnerSelf();
        salary->SetName(daniel ? "Daniel's salary" : "Priya's salary");
        salary->SetAmount(daniel ? 128000.0 : 96000.0, RateSpec::Fixed(daniel ? 0.03 : 0.025));
        salary->SetInUse(1);
    }
}

// Daniel's employer pension: 42,000 a year in today's dollars from 62,
// indexed 1.5 % a year once paid, 60 % to Priya after his death; he pays
// 6 % of his salary into the plan, and the plan reports a pension
// adjustment of 16,680 (9 x an accrual of 1.5 % of 128,000, less 600)
// growing with his salary.
void AddDefinedBenefitPlan(CMoxDoc& doc) {
    CPension& pension = *doc.GetObjectLists().pensions.GetPension(0);
    pension.SetName("Daniel's pension");
    pension.SetStartAge(62);
    pension.SetAmount(42000.0);
    pension.SetIndexRate(RateSpec::Fixed(0.015));
    pension.SetSurvivorBenefit(1);
    pension.SetSurvivorPercent(60);
    pension.SetContributions(1);
    pension.SetInUse(1);

    CAccount& plan = sample::AddAccount(doc, "Daniel's pension plan", CAccount::kTaxDeferred, kPlanRppDefinedBenefit,
                                        EffKindsOwnerSelf());
    sample::FirstContribution(plan).SetPercent(0.06);
    auto& benefit = dynamic_cast<CRppDefinedBenefit&>(*plan.GetFirstSource());
    benefit.SetPensionAdjustment(16680.0);
    benefit.SetPensionAdjustmentStart(TodaySDate());
    benefit.SetPensionAdjustmentRate(RateSpec::Fixed(0.03));
}

// Priya's defined-contribution plan: 5 % of her salary, matched dollar for
// dollar up to 5 % of it; 61,000 held today. Her employer's DPSP: 4 % of
// salary; 18,000 held today.
void AddEmployerPlans(CMoxDoc& doc) {
    // Her employment salary (category 8) is what the match is capped by.
    const CFlagSet priyasSalary = EffKindsOwnerSpouse() | CFlagSet::Of({0, 6, 8});
    CAccount& dc = sample::AddAccount(doc, "Priya's group pension", CAccount::kTaxDeferred, kPlanRppDefinedContribution,
                                      EffKindsOwnerSpouse());
    sample::FirstContribution(dc).SetPercent(0.05);
    dc.SetEmployerMatching(1.0, 0.05, 0.0, 0.0, true, priyasSalary, 0.0);
    AddHolding(dc, "Target-date fund", 61000.0, 0.0, AssetClass::kInternational);

    CAccount& dpsp = sample::AddAccount(doc, "Priya's DPSP", CAccount::kTaxDeferred, kPlanDpsp, EffKindsOwnerSpouse());
    dpsp.SetEmployerMatching(0.0, 0.0, 0.0, 0.0, true, priyasSalary, 0.04);
    AddHolding(dpsp, "Employer shares", 18000.0, 0.0, AssetClass::kCanadianLargeCap);
}

// The new plan's three accounts filled in (Daniel's RRSP, Priya's RRSP, the
// joint taxable account), Daniel's spousal RRSP for Priya and his own
// taxable account added. Priya's RRSP takes her room each year; Daniel's
// room goes to the spousal RRSP, and his own receives nothing more.
void AddSavings(CMoxDoc& doc) {
    CAccount& danielsRrsp = AccountNamed(doc, 0, "Daniel's RRSP");
    AddHolding(danielsRrsp, "Canadian equity fund", 95000.0, 0.0, AssetClass::kCanadianLargeCap);
    AddHolding(danielsRrsp, "US index fund", 60000.0, 0.0, AssetClass::kUsLargeCap);
    AddHolding(danielsRrsp, "Bond fund", 40000.0, 0.0, AssetClass::kCanadianBonds);

    CAccount& priyasRrsp = AccountNamed(doc, 1, "Priya's RRSP");
    AddHolding(priyasRrsp, "Balanced fund", 52000.0, 0.0, AssetClass::kOther);
    AddHolding(priyasRrsp, "Five-year GIC", 15000.0, 0.0, AssetClass::kGic);

    sample::FirstContribution(priyasRrsp).AsRrsp()->SetMaximise(true);

    CAccount& spousal =
        sample::AddAccount(doc, "Spousal RRSP for Priya", CAccount::kTaxDeferred, kPlanRrsp, EffKindsOwnerSelf());
    CRrspContribution& spousalContribution = *sample::FirstContribution(spousal).AsRrsp();
    spousalContribution.SetSpousal(true);
    spousalContribution.SetMaximise(true);
    AddHolding(spousal, "Dividend fund", 24000.0, 0.0, AssetClass::kCanadianSmallCap);

    CAccount& joint = AccountNamed(doc, 2, "Joint investments");
    AddHolding(joint, "High-interest savings", 25000.0, 25000.0, AssetClass::kMoneyMarket);
    AddHolding(joint, "Canadian dividend stocks", 60000.0, 42000.0, AssetClass::kCanadianLargeCap);

    CAccount& own =
        sample::AddAccount(doc, "Daniel's investments", CAccount::kInvestmentAccount, 0, EffKindsOwnerSelf());
    AddHolding(own, "International equity fund", 35000.0, 30000.0, AssetClass::kInternational);
}

// The children, Maya's education (costs growing 4 % a year), and an RESP
// for each: 2,500 a year (what the full grant needs) until the grant ends in
// January of the year the child turns 18 (contribution periods run from
// January to January), 38,000 and 24,000 held today.
void AddChildren(CMoxDoc& doc) {
    doc.GetDependents().Add(std::make_unique<CDependent>("Maya", "3/2009"));
    doc.GetDependents().Add(std::make_unique<CDependent>("Leo", "8/2011"));

    auto education = std::make_unique<CCollegeExp>("Maya's university", TodaySDate(), nullptr, nullptr, 0.0);
    education->SetStudentName("Maya");
    education->UpdateStartFromStudent();
    // The education page gives each cost and the expense's own amount the
    // cost inflation.
    const RateSpec costInflation = RateSpec::Fixed(0.04);
    education->SetCostInflation(0.04);
    education->SetTuition(8500.0, costInflation);
    education->SetRoomAndBoard(12000.0, costInflation);
    education->SetBooksAndSupplies(1500.0, costInflation);
    education->SetOtherCosts(1000.0, costInflation);
    education->GetIndexedAmt()->SetRates(costInflation);
    education->SetStudentContribution(3000.0, RateSpec::Named(0));
    education->SetGiftsContribution(1000.0, RateSpec::Named(0));
    doc.GetExpenseArray().Add(std::move(education));

    struct Resp {
        const char* child;
        double held;
        CSDate end;
    };
    for (const Resp& plan : {Resp{"Maya", 38000.0, CSDate(2027, 1)}, Resp{"Leo", 24000.0, CSDate(2029, 1)}}) {
        const std::string child = plan.child;
        CAccount& resp =
            sample::AddAccount(doc, child + "'s RESP", CAccount::kTaxDeferred, kPlanResp, EffKindsOwnerSelf());
        resp.SetBeneficiaryName(child);
        sample::FirstContribution(resp).SetAmount(2500.0);
        resp.GetFirstSource()->SetEndDate(plan.end);
        AddHolding(resp, child + "'s education fund", plan.held, 0.0, AssetClass::kOther);
    }
}

// The home: bought June 2012 for 520,000 with a 25-year mortgage of 416,000
// at 4.2 % (compounded half-yearly, paid monthly); worth 1,050,000 today,
// growing 3 % a year; property tax 8,400 a year; sold in June 2045 with a
// 5 % commission.
void AddFamilyHome(CMoxDoc& doc) {
    CHome& home = sample::AddHome(doc, {"Family home", CSDate(2012, 6), 520000.0, 1050000.0, 0.03});
    home.SetPropertyTaxToday(8400.0);
    home.SetEndDate(CSDate(2045, 6));
    home.SetDisposition(CAsset::kSold);
    home.SetSellingCostPercent(5.0);
    sample::AttachLoan(home, "Mortgage loan for Family home", CFlagSet::Of({2, 9}), 416000.0, 0.042, 25);
    home.Normalize();
}

// The cottage, a special asset of Daniel's: bought July 2018 for 380,000
// with a 20-year loan of 240,000 at 5.1 %; worth 520,000 today, growing
// 2.5 % a year; 4,500 a year of upkeep; kept to the end.
void AddCottage(CMoxDoc& doc) {
    CAsset& cottage =
        sample::AddAsset(doc, {"Cottage", CSDate(2018, 7), 380000.0, 520000.0, 0.025}, EffKindsOwnerSelf());
    cottage.KeepToEndOfPlan();
    if (CExpense* upkeep = cottage.GetExpenseChild()) upkeep->SetLinkedAmount(4500.0);
    sample::AttachLoan(cottage, "First loan for Cottage", CFlagSet::Of({2, 10}), 240000.0, 0.051, 20);
    cottage.Normalize();
}

// The car loan: 38,000 over six years at 6.9 % from September 2024.
void AddCarLoan(CMoxDoc& doc) {
    doc.GetLoanList().Add(
        sample::MakeLoan("Car loan", CSDate(2024, 9), CSDate::EndOfPlan(), CFlagSet::Of({2, 8}), 38000.0, 0.069, 6));
}

// Priya's grant: 2,000 options at 34.00 on shares worth 52.00 today,
// growing 5 % a year, exercised in January 2029.
void AddStockOptions(CMoxDoc& doc) {
    auto grant = std::make_unique<CStockOpt>("Employer stock options", EffKindsOwnerSpouse(), CSDate(2029, 1), 52.0,
                                             TodaySDate(), 34.0, 2000);
    grant->SetGrowthRate(RateSpec::Fixed(0.05));
    doc.GetAssetList().Add(std::move(grant));
}

// 180,000 in today's dollars inherited by both in July 2032, untaxed
// (both tax rates 0, as the special income page enters it), into the joint
// investments; a wedding of 30,000 in today's dollars for Maya in June 2035.
void AddSpecialItems(CMoxDoc& doc) {
    CEffGen* joint = doc.GetTaxablePort(CPlanDocument::TaxablePort::Joint);
    auto inheritance =
        std::make_unique<CSpecialInc>("Inheritance", SpecialIncomeKinds(), CSDate(2032, 7), 0, 180000.0, 0.0, joint);
    inheritance->SetTaxRateSelf(0.0);
    inheritance->SetTaxRateSpouse(0.0);
    doc.GetIncomeList().Add(std::move(inheritance));
    doc.GetExpenseArray().Add(
        std::make_unique<CSpecialExp>("Maya's wedding", CSDate(2035, 6), nullptr, nullptr, 30000.0));
}

// A 20-year term policy of 1,000,000 on Daniel from February 2016 at 1,450
// a year; a whole-life policy of 250,000 on Priya from May 2010, premiums of
// 3,100 a year until she retires. The needs: final expenses and 20,000 a
// year for each child until 22.
void AddInsurance(CMoxDoc& doc) {
    doc.GetObjectLists().insurancePolicies.Add(std::make_unique<CInsurance>("Term life on Daniel", CSDate(2016, 2),
                                                                            CSDate(2036, 2), CSDate(2036, 2), 1450.0,
                                                                            1000000.0, true, false, true));
    doc.GetObjectLists().insurancePolicies.Add(std::make_unique<CInsurance>("Whole life on Priya", CSDate(2010, 5),
                                                                            CSDate::EndOfPlan(), CSDate::SpouseRetire(),
                                                                            3100.0, 250000.0, false, false, false));
    for (CInsInfo* needs : {doc.GetObjectLists().GetYourInsInfo(), doc.GetObjectLists().GetSpouseInsInfo()}) {
        needs->SetFinalExpenses(25000.0);
        needs->SetDependentFunding(20000.0);
        needs->SetFundingAge(22);
        needs->SetBequests(50000.0);
    }
}

// Living expenses item by item: each item until the earlier retirement and
// at a lower level from then on.
void AddLivingExpenses(CMoxDoc& doc) {
    struct Item {
        const char* name;
        double working;
        double retired;
    };
    constexpr Item kItems[] = {
        {"Groceries and household", 18000.0, 15000.0},
        {"Utilities and telephone", 7200.0, 6600.0},
        {"Transportation", 9600.0, 6000.0},
        {"Clothing and personal care", 6000.0, 4200.0},
        {"Travel and recreation", 7000.0, 14000.0},
        {"Children's activities", 6500.0, 0.0},
        {"Gifts and donations", 4000.0, 4000.0},
    };
    for (const Item& item : kItems) {
        doc.GetExpenseArray().Add(std::make_unique<CExpense>(item.name, EffKindsLivingExpenses(), TodaySDate(),
                                                             CSDate::EventDate14(), nullptr, nullptr,
                                                             CCell(item.working)));
        if (item.retired > 0.0)
            doc.GetExpenseArray().Add(std::make_unique<CExpense>(
                std::string(item.name) + " in retirement", EffKindsLivingExpenses(), CSDate::EventDate14(),
                CSDate::EndOfPlan(), nullptr, nullptr, CCell(item.retired)));
    }
    doc.SelectLivingExpenseMode(false);
}

// The notebook's desk top as the family left it: the frame where they put
// it, the net-worth topic on the result windows.
void SetDeskTop(CMoxDoc& doc) {
    CDeskTopA& deskTops = doc.GetDeskTops();
    for (int i = 0; i < deskTops.GetSize(); ++i) {
        if (auto* frame = dynamic_cast<CDeskTopFrame*>(deskTops.GetAt(i)))
            frame->Record(DeskTopRect{40, 30, 760, 590}, false, false);
        if (auto* book = dynamic_cast<CDeskTopBook*>(deskTops.GetAt(i))) book->SetOption(21, 1);
    }
}

}  // namespace

LocalTime SampleFamilyToday() { return LocalTime{2026, 1, 15}; }

void BuildSampleFamily(CMoxDoc& doc) {
    ScopedCurrentPlan current(&doc);
    // A new plan's objects first, as the program makes a new plan.
    doc.CreateDefaultObjects();
    SetParents(doc.GetInfo());
    doc.GetNamedRates().SetInflationRate(kFamilyInflation);
    doc.GetSettings().SetSweepFraction(1.0);

    SetSalaries(doc);
    SetCpp(doc);
    AddDefinedBenefitPlan(doc);
    AddEmployerPlans(doc);
    AddSavings(doc);
    AddChildren(doc);
    AddFamilyHome(doc);
    AddCottage(doc);
    AddCarLoan(doc);
    AddStockOptions(doc);
    AddSpecialItems(doc);
    AddInsurance(doc);
    AddLivingExpenses(doc);
    SetDeskTop(doc);
    // Once every portfolio exists, the children's too.
    sample::SetPlannedReturns(doc, kReturnBeforeRetirement, kReturnAfterRetirement);

    // After the salaries: the brackets come from today's salaries.
    sample::SetTaxRecords(doc, "Ontario");
}
