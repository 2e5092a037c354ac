// Every help topic the program can ask for has a page in the help folder the
// build writes: the topics of every dialog template of the program's module
// (pages, detail and shell dialogs ask for their template's topic), of every
// panel of the dialogs' panel tables, and of the account dialog's panels
// that choose their topic by the account's kind.

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "pages/account_detail_dlg.h"
#include "pages/adv_plan_options_dlg.h"
#include "pages/asset_alloc_pages.h"
#include "pages/asset_child_dlg.h"
#include "pages/asset_class_info_dlg.h"
#include "pages/asset_detail_dlg.h"
#include "pages/contrib_limits_dlg.h"
#include "pages/contrib_periods_dlg.h"
#include "pages/education_detail.h"
#include "pages/home_detail_dlg.h"
#include "pages/ins_plan_dlg.h"
#include "pages/ins_policy_dtl_dlg.h"
#include "pages/invest_mix_dlg.h"
#include "pages/investment_dtl_dlg.h"
#include "pages/investments_page.h"
#include "pages/living_expenses_page.h"
#include "pages/model/account_entry.h"
#include "pages/rapido_return_page.h"
#include "pages/rrsp_limit_page.h"
#include "pages/rtn_planned_dlg.h"
#include "pages/salary_detail_dlg.h"
#include "pages/solving_dlg.h"
#include "pages/special_expense_detail.h"
#include "pages/special_income_detail.h"
#include "pages/stock_opt_detail_dlg.h"
#include "pages/taxes_page.h"
#include "plan/account.h"
#include "plan/asset.h"
#include "platform/win/resources.h"
#include "shell/mox_app.h"
#include "tests/pages/people_pages_fixture.h"

namespace help_ids_test {

namespace fs = std::filesystem;

// Gathers the help topics that the program's dialogs can ask for and checks that each has a page
// named after its number in the runtime help folder. Topics come from three sources in turn: the
// dialog templates, the panel tables of the dialogs built here, and the account panels' choice by
// account kind. They all pass through Add into one set, and only then does the test look for
// files. Each entry carries its source's name, so a failure tells who asks for the missing page.
class HelpIds : public PeoplePagesTest {
protected:
    // Topic ids as help requests carry them, with the topics the routing
    // filters out left aside.
    void Add(DWORD helpId, const std::string& from) {
        // Zero stands for no topic; without this return the bare kHelpContextBase would be taken
        // for one.
        if (helpId == 0) return;
        const UINT_PTR context = helpId + kHelpContextBase;
        // The set holds pairs, so a topic asked for by two sources is kept once for each, while
        // repeats from one source fall together.
        if (HasHelpTopic(context)) topics.emplace(context, from);
    }
    void AddPanels(CPanelDlg& dialog, const std::string& from) {
        // The table ends at the first row whose flags are 0, and a dialog without a table adds
        // nothing.
        for (const TabEntry* row = dialog.GetPanelTable(); row && row->flags; ++row) Add(row->helpId, from);
    }
    std::set<std::pair<UINT_PTR, std::string>> topics;
};

TEST_F(HelpIds, EveryTopicTheProgramAsksForHasAPage) {
    const HINSTANCE module = AfxGetResourceHandle();
    // Resource ids are 16 bits wide and 0 is none. The counter is wider than that, so it can reach
    // 0x10000 and end the loop; a 16-bit one would wrap round for ever.
    for (UINT id = 1; id <= 0xFFFF; ++id) {
        if (FindDialogTemplate(module, MAKEINTRESOURCE(id))) Add(id, "template " + std::to_string(id));
    }
    // Guards against an empty pass: if no template were found in the module, the file check below
    // would have little to look at and still succeed.
    EXPECT_GT(topics.size(), 80u) << "the program's templates";

    CAccount account("Savings");
    CAsset asset;
    // Factories rather than dialogs, so that only one dialog exists at a time. They capture the
    // account and the asset by reference, which must therefore outlive the loop below.
    const std::vector<std::pair<std::string, std::function<std::unique_ptr<CPanelDlg>()>>> dialogs = {
        {"salary", [&] { return std::make_unique<CSalaryDtlDlg>(nullptr, &frame); }},
        {"home", [&] { return std::make_unique<CHomeDtlDlg>(nullptr, &frame); }},
        {"asset", [&] { return std::make_unique<CAssetDtlDlg>(nullptr, &frame); }},
        {"asset expense", [&] { return std::make_unique<CAssetExpDtlDlg>(true, asset, &frame); }},
        {"asset income", [&] { return std::make_unique<CAssetIncDtlDlg>(true, asset, &frame); }},
        {"stock option", [&] { return std::make_unique<CStockOptDtlDlg>(nullptr, &frame); }},
        {"policy", [&] { return std::make_unique<CInsPolicyDtlDlg>(nullptr, &frame); }},
        {"account", [&] { return std::make_unique<CAccountDtlDlg>(nullptr, &frame); }},
        {"holding", [&] { return std::make_unique<CInvestmentDtlDlg>(nullptr, &account, &frame); }},
        {"limits", [&] { return std::make_unique<CContribLimitsDlg>(&account, &frame); }},
        {"periods", [&] { return std::make_unique<CContribPeriodsDlg>(&account, &frame); }},
        {"education", [&] { return std::make_unique<CEducationDtlDlg>(nullptr, &frame); }},
        {"special income", [&] { return std::make_unique<CSpecIncDtlDlg>(nullptr, &frame); }},
        {"special expense", [&] { return std::make_unique<CSpecExpDtlDlg>(nullptr, &frame); }},
        {"planning options", [&] { return std::make_unique<CAdvPlanOptionsDlg>(doc, 0, &frame); }},
        {"insurance plan", [&] { return std::make_unique<CInsPlanDlg>(doc, 0, &frame); }},
        {"investment mix", [&] { return std::make_unique<CInvestMixDlg>(doc, &frame); }},
        {"asset classes", [&] { return std::make_unique<CAssetClassInfoDlg>(&frame); }},
        {"taxes", [] { return std::make_unique<CTaxesDlgCan>(); }},
        {"living expenses", [] { return std::make_unique<CLivingExpDlg>(); }},
        {"investments", [] { return std::make_unique<CInvestmentsDlg>(); }},
        {"rrsp limit", [] { return std::make_unique<CRrspLimDlg>(); }},
        {"planned return", [] { return std::make_unique<CRtnPlannedDlg>(); }},
        {"rapido return", [] { return std::make_unique<CRPRetDlg>(); }},
        {"allocation", [] { return std::make_unique<CRtnAssetAlloc3Dlg>(); }},
    };
    for (const auto& [name, make] : dialogs) {
        SCOPED_TRACE(name);
        // The dialog is only constructed for its panel table, never run, and goes at the end of
        // each round.
        std::unique_ptr<CPanelDlg> dialog = make();
        AddPanels(*dialog, name + " panel");
    }
    // Every account kind (types 0-4) and registered plan kind (0-4).
    for (int panel = 0; panel < kAccountPanelCount; ++panel) {
        for (int16_t type = 0; type <= CAccount::kOtherTaxable; ++type) {
            // 5 types by 5 plans make 25 shapes a panel. All share the panel's label, so shapes
            // with the same topic leave one entry.
            for (int16_t plan = 0; plan <= 4; ++plan) {
                Add(AccountPanelHelp(panel, AccountShape{type, plan}), "account panel " + std::to_string(panel));
            }
        }
    }

    const fs::path help = fs::path(MOX_RUNTIME_DIR) / "help";
    for (const auto& [context, from] : topics) {
        // The file is named by the full context, base included, in decimal. EXPECT lets one run
        // report every missing page.
        EXPECT_TRUE(fs::is_regular_file(help / (std::to_string(context) + ".htm")))
            << "no help page for topic " << context << " (" << from << ")";
    }
}

}  // namespace help_ids_test
