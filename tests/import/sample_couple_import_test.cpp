// The sample couple's holdings refreshed from the finance data through each
// account's Import: every holding whose import key names a position of the
// data is listed selected in its own account, and once imported the plan
// projects exactly as the couple whose holdings were given the same figures
// by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "import/invest_import_dlg.h"
#include "pages/account_holding_dialogs.h"
#include "plan/account.h"
#include "sample/sample_couple.h"
#include "tests/cli/run_tool.h"
#include "tests/import/import_dialog_fixture.h"
#include "tests/pages/investments_page_fixture.h"

namespace sample_couple_import_test {

// A couple's holding, the finance data's position its key names and that
// position's figures.
struct Refresh {
    const char* account;
    const char* key;
    const char* position;
    double value;
    double costBasis;
    const char* symbol;
};

const std::vector<Refresh> kRefreshes{
    {"Avery's RRSP", "My RRSP:Very Long Security Name That Fills Its Field Whole!",
     "Very Long Security Name That Fills Its Field Whole!", 2000.0, 1500.0, "LONG"},
    {"Jordan's RRSP", "Spousal RRSP:Maple Bank", "Maple Bank", 5230.5, 4000.0, "MPL"},
    {"Avery's investments", "Joint Brokerage:Balanced Fund", "Balanced Fund", 3120.75, 2800.0, "BALF"},
    // No cost basis in the data: none taken.
    {"Jordan's investments", "Joint Brokerage:Rare Coins", "Rare Coins", 900.0, 0.0, "COIN"},
    {"Joint investments", "Joint Brokerage:Canada Bond 2030", "Canada Bond 2030", 10250.0, 10000.0, "CB30"},
};

CAccount* AccountOf(CMoxDoc& plan, const std::string& name) {
    CAccountA& list = plan.GetAccountList();
    for (int i = 0; i < list.GetSize(); ++i)
        if (list.GetAccount(i)->GetName() == name) return list.GetAccount(i);
    return nullptr;
}

// Whether a plan holding's key names the position.
bool IsKeyed(const std::string& position) {
    return std::any_of(kRefreshes.begin(), kRefreshes.end(),
                       [&position](const Refresh& refresh) { return position == refresh.position; });
}

class SampleCoupleImport : public ImportDialogTest<InvestmentsPage> {
protected:
    // The plan as mox-project prints it, today the couple's month.
    std::string Projected(CMoxDoc& plan, const std::string& name) {
        const std::string path = (folder / name).string();
        EXPECT_TRUE(plan.GetPlanFile().SaveToFile(path));
        const ToolRun run = RunTool(MOX_PROJECT_PATH, {"--today", "2026-01", path}, folder);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return run.out;
    }
};

TEST_F(SampleCoupleImport, KeyedHoldingsAreListedSelectedAndProjectAsTheSameFiguresTypedIn) {
    CMoxDoc typed;
    {
        const ScopedCurrentPlan building(&typed);
        typed.InitPlanDefaults();
        BuildSampleCouple(typed);
    }
    const std::string before = Projected(typed, "couple.mox");
    for (const Refresh& refresh : kRefreshes) {
        CAccount* account = AccountOf(doc, refresh.account);
        ASSERT_NE(account, nullptr) << refresh.account;
        account->FindInvestment()->SetImportKey(refresh.key);
        CInvestment* same = AccountOf(typed, refresh.account)->FindInvestment();
        same->SetValue(refresh.value);
        same->SetCostBasis(refresh.costBasis);
        same->SetSymbol(refresh.symbol);
        same->SetValueDate(TodaySDate());
        same->SetImportKey(refresh.key);
    }
    const int holdings = Holdings();
    // Each account's Import, over the page that opens the account.
    OpenPage();
    for (const Refresh& refresh : kRefreshes) {
        CAccount* account = AccountOf(doc, refresh.account);
        const std::string name = account->FindInvestment()->GetName();
        WhenShown<CInvestImportDlg>([this, &refresh](CInvestImportDlg& dialog) {
            BarIn(kDetailNextMessage);
            ClickIn(CInvestImportDlg::kGetData);
            std::vector<std::string> selected;
            for (const ImportRow& row : dialog.GetModel().GetRows()) {
                EXPECT_TRUE(row.cells[1] == refresh.position || !IsKeyed(row.cells[1]))
                    << row.cells[1] << ", another account's, listed for " << refresh.account;
                if (row.selected) selected.push_back(row.cells[1]);
            }
            EXPECT_EQ(selected, std::vector<std::string>{refresh.position}) << refresh.account;
            if (std::string(refresh.account) == "Joint investments") SaveModal("8367_couple.png");
            BarIn(kDetailDoneMessage);
        });
        RunHoldingImport(*account, page.get(), RECT{});
        EXPECT_EQ(account->FindInvestment()->GetName(), name) << "its name kept";
        EXPECT_EQ(account->FindInvestment()->GetValue(), refresh.value) << refresh.account;
    }
    EXPECT_EQ(shown, static_cast<int>(kRefreshes.size()));
    EXPECT_EQ(Holdings(), holdings) << "refreshed, none added";

    const std::string imported = Projected(doc, "imported.mox");
    EXPECT_NE(imported, before) << "the refreshed figures change the projection";
    EXPECT_EQ(imported, Projected(typed, "typed.mox"));
}

}  // namespace sample_couple_import_test
