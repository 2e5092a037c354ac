// What a new plan holds before the user enters anything: the settings, the
// inflation rate, the retirement goal, the rough living expenses in use, and
// out of use the salaries, accounts and pensions the pages fill in, the CPP
// benefits, the insurance-needs records and the notebook's saved state.

#include <memory>

#include "core/app_constants.h"
#include "core/desk_top.h"
#include "core/kind_sets.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "document/desk_top_book.h"
#include "document/doc_lifecycle.h"
#include "document/moxdoc.h"
#include "plan/registered_contribution.h"
#include "plan/salary.h"
#include "platform/base/clock.h"

namespace {

// "Rough estimate BEFORE retirement", "Rough estimate AFTER retirement".
constexpr uint32_t kLivingBeforeId = 6378;
constexpr uint32_t kLivingAfterId = 6377;
// "%1 salary".
constexpr uint32_t kSalaryNameId = 6364;
// "Self CPP Benefits", "Spouse CPP Benefits".
constexpr uint32_t kCppSelfNameId = 50092;
constexpr uint32_t kCppSpouseNameId = 50093;
// The notebook's fixed size in dialog units.
constexpr int kNotebookWidthUnits = 365;
constexpr int kNotebookHeightUnits = 271;
constexpr uint16_t kDefaultReminderMonths = 3;

// The three accounts a new plan offers: the account's and its holding's
// names, its owner and whether it is tax-deferred (an RRSP) or an
// investment account.
struct DefaultAccount {
    uint32_t nameId;
    uint32_t investmentNameId;
    CFlagSet owner;
    bool taxDeferred;
};

constexpr DefaultAccount kDefaultAccounts[] = {
    {6950, 6953, EffKindsOwnerSelf(), true},    // "Your tax-deferred account", "Your tax-deferred investments"
    {6951, 6954, EffKindsOwnerSpouse(), true},  // "Spouse tax-deferred account", "Spouse tax-deferred investments"
    {6952, 6955, CFlagSet(), false},            // "Taxable account", "Taxable investments"
};

}  // namespace

void CMoxDoc::CreateDefaultObjects() {
    ScopedCurrentPlan current(this);
    // Every list and the pointer members into them are emptied together.
    DeleteContents();

    m_settings.m_sellForShortfalls = 0;
    m_settings.m_foreignContent = 0;
    m_settings.m_foreignContentCopy = 0;
    m_settings.m_suggestedAllocationSource = 1;
    m_settings.SetOneInvestmentMix(true);
    m_settings.SetSweepFraction(0.0);
    m_namedRates.CreateDefaults();
    if (CAppConstants* constants = GetAppConstants()) constants->LoadConstants();

    CreateRetirementGoal();

    const CSDate today = TodaySDate();
    const auto addLivingExpense = [&](uint32_t nameId, CSDate start, CSDate end) {
        auto expense =
            std::make_unique<CExpense>(ResText(nameId), EffKindsLivingExpenses(), start, end, nullptr, nullptr, 0.0);
        CExpense* added = expense.get();
        m_objects.expenses.Add(std::move(expense));
        return added;
    };
    m_objects.livingBefore = addLivingExpense(kLivingBeforeId, today, CSDate::EventDate14());
    m_objects.livingAfter = addLivingExpense(kLivingAfterId, CSDate::EventDate14(), CSDate::EndOfPlan());

    const auto addSalary = [&](const CFlagSet& owner, const std::string& possessive, CSDate end) {
        auto salary =
            std::make_unique<CSalary>(FormatTemplate(ResText(kSalaryNameId), possessive), owner, today, end, 0.0);
        salary->SetInUse(0);
        m_objects.incomes.Add(std::move(salary));
    };
    addSalary(EffKindsOwnerSelf(), m_info.GetYourPossessive(), CSDate::YouRetire());
    addSalary(EffKindsOwnerSpouse(), m_info.GetSpousePossessive(), CSDate::SpouseRetire());

    for (const DefaultAccount& made : kDefaultAccounts) {
        auto account = std::make_unique<CAccount>(ResText(made.nameId));
        if (made.taxDeferred) {
            account->SetAccountType(CAccount::kTaxDeferred);
            account->SetPlanType(kPlanRrsp);
        } else {
            account->SetTypeInvestment();
        }
        account->UpdateOwnerKinds(made.owner);
        account->SetInUse(0);
        CAccount* added = account.get();
        m_objects.accounts.Add(std::move(account));
        // The account places its holding and its contribution in its
        // portfolios and the plan's lists.
        if (CInvestment* investment = added->CreateInvestment()) {
            investment->SetName(ResText(made.investmentNameId));
            investment->SetInUse(0);
        }
        if (CFinObj* contribution = added->CreateContribution(true)) contribution->SetInUse(0);
    }

    for (const CFlagSet& kinds : {PensionKindsSelf(), PensionKindsSpouse()}) {
        auto pension = CPension::CreateForPerson(kinds);
        pension->SetInUse(0);
        m_objects.pensions.Add(std::move(pension));
    }

    const auto addCpp = [&](const CFlagSet& owner, uint32_t nameId) {
        auto benefits = std::make_unique<CCppBenefits>(owner);
        benefits->SetName(ResText(nameId));
        CCppBenefits* added = benefits.get();
        m_objects.incomes.Add(std::move(benefits));
        return added;
    };
    m_objects.cppSelf = addCpp(EffKindsOwnerSelf(), kCppSelfNameId);
    m_objects.cppSpouse = addCpp(EffKindsOwnerSpouse(), kCppSpouseNameId);

    m_info.SetHasSpouse(1);
    m_objects.insInfos.EnsureRecords();

    AddMissingDeskTops();

    m_settings.SetLastImportDate(today);
    m_settings.SetImportReminderMonths(kDefaultReminderMonths);
}

void CMoxDoc::AddMissingDeskTops() {
    ScopedCurrentPlan current(this);
    if (m_deskTops.GetFirstFrame() == nullptr) {
        const NewFrameMeasures measures = GetLifecycleHooks().MeasureNewFrame();
        const DeskTopRect notebook{0, 0, kNotebookWidthUnits * measures.baseUnitWidth / 4,
                                   kNotebookHeightUnits * measures.baseUnitHeight / 8};
        m_deskTops.InsertAt(0, std::make_unique<CDeskTopFrame>(notebook, false, measures.activeChildMaximised));
    }
    // Made for this plan: its mode chooses the printed plan's sections.
    if (m_deskTops.GetBook() == nullptr) m_deskTops.Add(std::make_unique<CDeskTopBook>());
}
