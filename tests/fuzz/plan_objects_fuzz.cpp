// Plan objects from arbitrary bytes: up to four model objects read one after
// the other through one plan archive over memory, inside a current document
// with fake application constants, as a plan file's objects are read. Each
// object that loads is put to work as the projection and the reports would
// use it (its dates, events, rows), then everything is saved again. Damaged
// data may raise the archive's errors; anything else is a fault.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/current_plan.h"
#include "core/effect.h"
#include "core/kind_sets.h"
#include "core/report_def.h"
#include "document/desk_top_book.h"
#include "document/desk_top_list.h"
#include "document/moxdoc.h"
#include "document/online_access.h"
#include "plan/account.h"
#include "plan/asset.h"
#include "plan/college_exp.h"
#include "plan/dependent.h"
#include "plan/employer_gift.h"
#include "plan/employer_match.h"
#include "plan/expense.h"
#include "plan/fin_obj.h"
#include "plan/fpi_info.h"
#include "plan/goal.h"
#include "plan/health_info.h"
#include "plan/home.h"
#include "plan/income.h"
#include "plan/info.h"
#include "plan/ins_info.h"
#include "plan/insurance.h"
#include "plan/investment.h"
#include "plan/life_expectancy_table.h"
#include "plan/living_expense_import_category.h"
#include "plan/loan.h"
#include "plan/pension.h"
#include "plan/retire.h"
#include "plan/salary.h"
#include "plan/special_exp.h"
#include "plan/special_income.h"
#include "plan/stock_opt.h"
#include "plan/super_fin_obj.h"
#include "platform/base/clock.h"
#include "tax/cpp_benefits.h"
#include "tax/dpsp_contrib.h"
#include "tax/matching_contrib.h"
#include "tax/resp_contrib.h"
#include "tax/rpp_defined_benefit.h"
#include "tax/rpp_defined_contrib.h"
#include "tax/rrsp_contrib.h"
#include "tax/tax_def_contrib.h"
#include "tests/core/fake_app_constants.h"
#include "tests/fuzz/archive_round_trip.h"

namespace {

constexpr int kObjects = 4;

// The stored classes of the plan objects. A class is found by its stored
// name only once its registration is linked in; naming each here links them.
const CRuntimeClass* const kPlanClasses[] = {
    RUNTIME_CLASS(CFinObj),
    RUNTIME_CLASS(CFinObjA),
    RUNTIME_CLASS(CSuperFinObj),
    RUNTIME_CLASS(CInfo),
    RUNTIME_CLASS(CHealthInfo),
    RUNTIME_CLASS(CDependent),
    RUNTIME_CLASS(CDependentA),
    RUNTIME_CLASS(CExpense),
    RUNTIME_CLASS(CExpenseA),
    RUNTIME_CLASS(CCollegeExp),
    RUNTIME_CLASS(CSpecialExp),
    RUNTIME_CLASS(CLoan),
    RUNTIME_CLASS(CLoanA),
    RUNTIME_CLASS(CIncome),
    RUNTIME_CLASS(CIncomeA),
    RUNTIME_CLASS(CSalary),
    RUNTIME_CLASS(CPension),
    RUNTIME_CLASS(CPensionA),
    RUNTIME_CLASS(CSpecialInc),
    RUNTIME_CLASS(CEmployerMatch),
    RUNTIME_CLASS(CEmployerGift),
    RUNTIME_CLASS(CCppBenefits),
    RUNTIME_CLASS(CInsurance),
    RUNTIME_CLASS(CInsuranceA),
    RUNTIME_CLASS(CInsInfo),
    RUNTIME_CLASS(CInsInfoA),
    RUNTIME_CLASS(CAsset),
    RUNTIME_CLASS(CAssetA),
    RUNTIME_CLASS(CHome),
    RUNTIME_CLASS(CHomeA),
    RUNTIME_CLASS(CStockOpt),
    RUNTIME_CLASS(CAccount),
    RUNTIME_CLASS(CAccountA),
    RUNTIME_CLASS(CInvestment),
    RUNTIME_CLASS(CInvestmentA),
    RUNTIME_CLASS(CGoal),
    RUNTIME_CLASS(CGoalA),
    RUNTIME_CLASS(CTaxDefContrib),
    RUNTIME_CLASS(CMatchingContrib),
    RUNTIME_CLASS(CRppDefinedBenefit),
    RUNTIME_CLASS(CRppDefinedContrib),
    RUNTIME_CLASS(CDpspContrib),
    RUNTIME_CLASS(CRetire),
    RUNTIME_CLASS(CRrspContrib),
    RUNTIME_CLASS(CRespContrib),
};

// The records a plan file carries beside the plan objects, and the details
// of a living-expense import.
const CRuntimeClass* const kRecordClasses[] = {
    RUNTIME_CLASS(CDeskTopA),      RUNTIME_CLASS(CDeskTopBook), RUNTIME_CLASS(CFPIInfo),  RUNTIME_CLASS(COnlineAccess),
    RUNTIME_CLASS(COnlineAccessA), RUNTIME_CLASS(CLvImDet),     RUNTIME_CLASS(CLvImDetA),
};

// An asset's sale and purchase figures, and the edits that move its loans.
void PutAssetToWork(CAsset& asset) {
    asset.GetNetSaleProceeds();
    asset.GetDownPaymentAtPurchase();
    asset.GetValueInTodaysDollars(CSDate(2035, 1));
    asset.SetGrowthRate(RateSpec::FixedThousandths(30));
    asset.SetStartDate(CSDate(2029, 1));
    asset.SetValueToday(asset.GetValueAmount() + 1.0);
    asset.SetKinds(asset.GetKinds() | EffKindsOwnerSelf());
    asset.Normalize();
    if (auto* home = dynamic_cast<CHome*>(&asset)) {
        home->GetPropertyTaxToday();
        home->FindPriorHome();
    }
}

// An income's own effect, its labels of what it filed, and the events that
// move a pension's start or rename a salary; a CPP benefit's pension in
// today's dollars, and its effects rebuilt after a salary change.
void PutIncomeToWork(CIncome& income) {
    CPlanContext& plan = *CurrentPlan();
    income.MakeEffect(plan, CSDate(2030, 1), CSDate());
    std::string label;
    for (EffectList list : {EffectList::Inflows, EffectList::Outflows}) {
        CEffectA& effects = CurrentPlan()->GetEffectList(list);
        for (int i = 0; i < effects.GetSize(); ++i) income.GetName(label, effects.GetEffect(i));
    }
    income.OnPlanEvent(kEventDateMoved, EventDateMove{7, CSDate(int16_t{700})});
    income.OnPlanEvent(kPersonNameChanged, {});
    income.BuildEffects(plan);
    if (auto* benefits = dynamic_cast<CCppBenefits*>(&income)) {
        benefits->ReducedPensionInTodaysDollars();
        benefits->OnPlanEvent(kSalaryChanged, {});
        benefits->BuildEffects(plan);
    }
}

// What the result windows and the printed plan ask of a desk-top book, and
// what the living-expense import asks of its details.
void PutRecordToWork(CObject* object) {
    if (auto* desks = dynamic_cast<CDeskTopA*>(object)) object = desks->GetBook();
    if (auto* book = dynamic_cast<CDeskTopBook*>(object)) {
        for (int i = 0; i < CDeskTopBook::kOptions; ++i) book->GetGraphIdForView(i);
        book->GetTableIdForView();
        book->GetReportIdForView();
        book->SectionFamily(book->GetSection(3));
        book->SetDefaultSections();
    }
    if (auto* details = dynamic_cast<CLvImDetA*>(object)) {
        for (int32_t key : {-1, 0, 3, 1'000'000}) {
            details->FindKey(key, true);
            details->FindKey(key, false);
        }
    }
}

// A few years of the yearly step over a short cash flow, then the close of
// the pass; the effects the portfolios handed over are taken back, as the
// next pass would.
void PutRetirementGoalToWork(CRetire& goal) {
    CPlanContext& plan = *CurrentPlan();
    auto* doc = dynamic_cast<CMoxDoc*>(&plan);
    doc->GetProjection().GetAuditCells().SetRange(CSDate(2026, 1), CSDate(2029, 12));
    CCellA& cash = doc->GetSeries(DocSeries::CashFlow);
    cash.SetStart(CSDate(2026, 1));
    cash.SetEnd(CSDate(2029, 12));
    cash.Fill(-5000.0);
    goal.BuildEffects(plan);
    for (int year = 2026; year <= 2029; ++year)
        goal.ProcessYear(plan, CSDate(year, 1), doc->GetProjection().GetAuditCells());
    goal.FinishProjection(plan);
    goal.GetResourceTotal();
    for (CEffGen* portfolio : {goal.GetSelfTaxablePort(), goal.GetSpouseTaxablePort(), goal.GetJointTaxablePort(),
                               goal.GetSelfTaxDefPort(), goal.GetSpouseTaxDefPort()})
        if (portfolio != nullptr) portfolio->RemoveEffects();
    goal.RemoveEffects();
}

// What the projection and the reports ask of a loaded object.
void PutToWork(CObject* object) {
    CPlanContext& plan = *CurrentPlan();
    PutRecordToWork(object);
    CReportDef report(81, 0xFFFF);
    if (auto* loan = dynamic_cast<CLoan*>(object)) {
        loan->CalcPayment();
        loan->BalanceAt(CSDate(), false);
        loan->BalanceAt(CSDate(2030, 1), true);
    }
    if (auto* policy = dynamic_cast<CInsurance*>(object)) {
        policy->GetPremiumNow();
        policy->GetCashValueAt(CSDate(2030, 1));
        policy->GetTotalPremiumsAt(CSDate());
        policy->SetPremiumStart(CSDate(2027, 1));
        policy->SetInsuredPerson(!policy->IsInsuredFirstPerson());
    }
    if (auto* needs = dynamic_cast<CInsInfo*>(object)) {
        needs->GetAdditionalNeed();
        needs->AnalyseNeeds(plan);
    }
    if (auto* expense = dynamic_cast<CExpense*>(object)) {
        CSDate first;
        expense->GetTotalCost(plan, first);
    }
    if (auto* info = dynamic_cast<CInfo*>(object)) {
        info->UpdateEventDates();
        info->AddReportRows(report);
        info->GetYourYearsInRetirementText();
        info->GetSpouseYearsToRetirementText();
        info->GetYourHealth().LifeExpectancyAt(info->GetBirthDate());
    } else if (auto* finObj = dynamic_cast<CFinObj*>(object)) {
        finObj->GetEffectiveStart();
        finObj->GetEffectiveEnd();
        finObj->OnPlanEvent(kEventDateMoved, EventDateMove{1, CSDate(int16_t{1200})});
        finObj->SetSource1(nullptr);
        finObj->BuildEffects(plan);
        finObj->AddReportRows(report);
        if (auto* income = dynamic_cast<CIncome*>(finObj)) PutIncomeToWork(*income);
        if (auto* asset = dynamic_cast<CAsset*>(finObj)) PutAssetToWork(*asset);
        if (auto* goal = dynamic_cast<CRetire*>(finObj)) PutRetirementGoalToWork(*goal);
    } else if (auto* account = dynamic_cast<CAccount*>(object)) {
        account->GetTargetPortfolio();
        account->TotalInvestmentValue();
        account->ConvertOldPlan();
        account->BuildEffects(plan);
        account->AddReportRows(report);
    } else if (auto* holding = dynamic_cast<CInvestment*>(object)) {
        holding->CanBeHeldIn(holding->GetPortfolio());
        holding->SetSecurityType(holding->GetSecurityType());
        holding->AddReportRows(report);
    } else if (auto* dependent = dynamic_cast<CDependent*>(object)) {
        dependent->GetRespEndDate();
        dependent->AddReportRows(report);
    } else if (auto* dependents = dynamic_cast<CDependentA*>(object)) {
        dependents->AddReportRows(report);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static_cast<void>(kPlanClasses);
    static_cast<void>(kRecordClasses);
    // No constants file: every row of the table holds the default figures.
    // The constants install themselves for the run.
    static CLifeExpectancyTable table("");
    static FakeAppConstants constants(&table);
    ScopedFixedTime clock(LocalTime{2026, 1, 15});
    CMoxDoc doc;
    ScopedCurrentPlan current(&doc);
    doc.InitEventDates();

    RoundTripObjects(data, size, kObjects, PutToWork);
    return 0;
}
