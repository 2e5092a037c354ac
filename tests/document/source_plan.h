#pragma once
// A plan holding an object in every list the document block stores, and the
// application's one built-in asset class its holding names.

#include <memory>
#include <string>

#include "core/kind_sets.h"
#include "document/desk_top_book.h"
#include "document/moxdoc.h"
#include "plan/registered_contribution.h"
#include "plan/salary.h"
#include "portfolio/taxable_port.h"
#include "tests/document/old_doc_blocks.h"
#include "tests/portfolio/asset_tables_fake.h"

// A plan with an object in every list the document block holds: the
// retirement goal (with its five portfolios), the two rough living expenses,
// a salary and two pensions, a holding, a savings account and one account of
// each registered plan with its contribution (a spousal RRSP among them), an
// asset, a home, a loan, a dependant, a policy, an asset class and a
// performance record; Fields() adds a plan-file information record with data.
class SourcePlan {
public:
    // Plans whose block is older than version 3 had no accounts, so no
    // registered plans: such a plan is made without them.
    explicit SourcePlan(bool registeredPlans = true) {
        ScopedCurrentPlan current(&plan);
        CInfo& people = plan.GetInfo();
        people.SetYourName("Robin");
        people.SetYourBirthDate("3/1970");
        people.SetYourRetireAge(63);
        people.SetYourDeathAge(90);
        people.SetSpouseName("Kim");
        people.SetSpouseBirthDate("8/1972");
        people.SetSpouseRetireAge(65);
        people.SetSpouseDeathAge(92);
        plan.CreateRetirementGoal();
        before = AddExpense("Rough estimate BEFORE retirement", CSDate(2026, 1), CSDate::YouRetire());
        after = AddExpense("Rough estimate AFTER retirement", CSDate::YouRetire(), CSDate::EndOfPlan());
        plan.GetIncomeList().Add(
            std::make_unique<CSalary>("Job", EffKindsOwnerSelf(), CSDate(2026, 1), CSDate::YouRetire(), 60000.0));
        auto pension = CPension::CreateForPerson(PensionKindsSelf());
        pension->SetAmount(12000.0);
        plan.GetObjectLists().pensions.Add(std::move(pension));
        auto fund = std::make_unique<CInvestment>("Fund", plan.GetPortfolioList().GetGenerator(2));
        holding = fund.get();
        plan.GetInvestmentList().Add(std::move(fund));
        plan.GetAccountList().Add(std::make_unique<CAccount>("Savings"));
        plan.GetAssetList().Add(std::make_unique<CAsset>("Cottage", EffKindsOwnerSelf(), CSDate(2020, 1),
                                                         CSDate::EndOfPlan(), 150000.0, CSDate(2026, 1), 90000.0));
        plan.GetHomeList().Add(std::make_unique<CHome>("House", CFlagSet(), CSDate(2015, 1), CSDate::EndOfPlan(),
                                                       400000.0, CSDate(2026, 1), 250000.0));
        plan.GetLoanList().Add(std::make_unique<CLoan>());
        plan.GetDependents().Add(std::make_unique<CDependent>("Alex", "5/2015"));
        // After the dependant: the RESP contribution runs over the child's years.
        if (registeredPlans) {
            for (int16_t planType = kPlanRrsp; planType <= kPlanResp; ++planType)
                AddRegisteredAccount(planType, planType == kPlanResp ? CFlagSet() : EffKindsOwnerSelf());
            AsRegisteredContribution(AddRegisteredAccount(kPlanRrsp, EffKindsOwnerSpouse()))
                ->AsRrsp()
                ->SetSpousal(true);
        }
        plan.GetObjectLists().insurancePolicies.Add(std::make_unique<CInsurance>(
            "Term life", CSDate(2026, 1), CSDate(2046, 1), CSDate(2046, 1), 600.0, 250000.0, true, false, true));
        plan.GetAssetClasses().Add(std::make_unique<CAssetClass>(1, "Gold", 0.05, -0.2, 0.4, 0.01, 0.09, 0.0));
        plan.GetInvestPerforms().Add(std::make_unique<CInvestPerform>());
        plan.GetDeskTops().Add(std::make_unique<CDeskTopFrame>());
        auto book = std::make_unique<CDeskTopBook>();
        book->SetPortfolioSelection(0, static_cast<CInvPort*>(plan.GetPortfolioList().GetGenerator(2)));
        plan.GetDeskTops().Add(std::move(book));
        auto access = std::make_unique<COnlineAccess>();
        access->SetFirstText("account 42");
        plan.GetOnlineAccessList().Add(std::move(access));
        fpiInfo.SetFirstText("adviser");
        fpiInfo.SetNumber(2.5);
        fpiInfo.SetShortNumber(7);
        fpiInfo.SetSecondText("branch");
        fpiInfo.SetThirdText("note");
        fpiInfo.SetFirstTimeStamp(1700000000);
        fpiInfo.SetSecondTimeStamp(1710000000);
    }

    // The fields of a block of this plan, naming its own objects.
    OldDocFields Fields() {
        OldDocFields fields = FieldsOf(plan);
        fields.livingBefore = before;
        fields.livingAfter = after;
        fields.legacy = {holding, nullptr, nullptr};
        fields.fpiInfo = &fpiInfo;
        return fields;
    }

    CMoxDoc plan;
    CExpense* before = nullptr;
    CExpense* after = nullptr;
    CInvestment* holding = nullptr;
    CFPIInfo fpiInfo;

private:
    // A tax-deferred account of the plan type with the contribution the
    // account makes for itself, which the plan's expense list holds.
    CFinObj* AddRegisteredAccount(int16_t planType, const CFlagSet& owner) {
        auto account = std::make_unique<CAccount>("Plan " + std::to_string(planType));
        account->SetAccountType(CAccount::kTaxDeferred);
        account->SetPlanType(planType);
        account->UpdateOwnerKinds(owner);
        CAccount* added = account.get();
        plan.GetAccountList().Add(std::move(account));
        return added->CreateContribution(true);
    }

    CExpense* AddExpense(const char* name, CSDate start, CSDate end) {
        auto expense = std::make_unique<CExpense>(name, EffKindsLivingExpenses(), start, end, nullptr, nullptr, 0.0);
        CExpense* held = expense.get();
        plan.GetExpenseArray().Add(std::move(expense));
        return held;
    }
};

// The application's asset tables hold the one built-in class the holdings name.
struct OneBuiltInClass : FakeAssetTables {
    OneBuiltInClass() { classes.Add(std::make_unique<CAssetClass>(0, "Cash", 0.02, 0.0, 0.1, 0.0, 0.04, 0.0)); }
};
