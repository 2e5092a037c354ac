// Each import dialog works on the plan its opener handed it while another
// plan is current: Done imports into the handed plan only, and Cancel gives
// back the handed plan's flags and leaves the current plan's alone.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "core/current_plan.h"
#include "import/import_liv_exp_dlg.h"
#include "import/import_loans_dlg.h"
#include "import/invest_import_dlg.h"
#include "interview/model/saved_doc_state.h"
#include "plan/expense.h"
#include "sample/sample_couple.h"
#include "tests/import/import_pages_fixture.h"

namespace handed_plan_import_test {

struct HandedPlanCase {
    const char* name;
    std::function<INT_PTR(CMoxDoc&, CWnd*)> run;
    // The plan's objects of the kind the dialog imports.
    std::function<int(CMoxDoc&)> count;
    int getData;
    int markAll;
    int added;
    // Typed on the list's panel before the fetch.
    std::optional<std::pair<int, int>> rangeFields;
};

const std::vector<HandedPlanCase>& Cases() {
    static const std::vector<HandedPlanCase> cases = {
        {"investments", [](CMoxDoc& plan, CWnd* parent) { return CInvestImportDlg(plan, parent).DoModal(); },
         [](CMoxDoc& plan) { return plan.GetInvestmentList().GetSize(); }, CInvestImportDlg::kGetData,
         CInvestImportDlg::kMarkAll, 7, std::nullopt},
        // The half-year line of credit is never taken.
        {"loans",
         [](CMoxDoc& plan, CWnd* parent) {
             return CImportLoansDlg(plan, CImportLoansDlg::kLoansMode, parent).DoModal();
         },
         [](CMoxDoc& plan) { return plan.GetLoanList().GetSize(); }, CImportLoansDlg::kGetLoans,
         CImportLoansDlg::kMarkAll, 3, std::nullopt},
        {"living expenses", [](CMoxDoc& plan, CWnd* parent) { return CImportLivExpDlg(plan, parent).DoModal(); },
         [](CMoxDoc& plan) { return plan.GetExpenseArray().GetSize(); }, CImportLivExpDlg::kGetData,
         CImportLivExpDlg::kMarkAll, 4, std::make_pair(CImportLivExpDlg::kFrom, CImportLivExpDlg::kThrough)},
    };
    return cases;
}

class HandedPlanImport : public ImportPagesTest {
protected:
    // The list's panel with the fetched rows, all of them marked.
    void FetchAndMarkAll(const HandedPlanCase& c) {
        BarIn(kDetailNextMessage);
        if (c.rangeFields) {
            // A whole year of the finance data: no question of a yearly amount.
            TypeIn(c.rangeFields->first, "1/2024");
            TypeIn(c.rangeFields->second, "12/2024");
        }
        ClickIn(c.getData);
        ClickIn(c.markAll);
    }
};

TEST_F(HandedPlanImport, DoneAndCancelTouchOnlyTheOpenersPlan) {
    for (const HandedPlanCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        CMoxDoc other;
        {
            const ScopedCurrentPlan building(&other);
            other.InitPlanDefaults();
            BuildSampleCouple(other);
        }
        other.GetChanges().SetModified(false);
        other.GetChanges().SetDirtyFlags(0);
        const std::optional<std::vector<uint8_t>> otherBytes = PlanBytes(other);
        ASSERT_TRUE(otherBytes.has_value());
        const int otherCount = c.count(other);
        const ScopedCurrentPlan current(&other);

        const int before = c.count(doc);
        const int opened = shown;
        WhenShown<CImportDlg>([this, &c](CImportDlg&) {
            FetchAndMarkAll(c);
            BarIn(kDetailDoneMessage);
        });
        EXPECT_EQ(c.run(doc, &frame), IDOK);
        EXPECT_EQ(shown, opened + 1);
        EXPECT_EQ(c.count(doc), before + c.added);
        EXPECT_EQ(c.count(other), otherCount);
        EXPECT_EQ(PlanBytes(other), otherBytes) << "nothing of the import in the current plan";
        EXPECT_FALSE(other.GetChanges().GetModified());
        EXPECT_EQ(other.GetChanges().GetDirtyFlags(), 0);

        // Changes made while the dialog is open are undone by Cancel on the
        // handed plan only; the current plan keeps flags of its own.
        doc.GetChanges().SetModified(false);
        doc.GetChanges().SetDirtyFlags(0);
        other.GetChanges().SetModified(true);
        other.GetChanges().SetDirtyFlags(kDirtyViews);
        WhenShown<CImportDlg>([this, &c](CImportDlg&) {
            FetchAndMarkAll(c);
            doc.GetChanges().SetModified(true);
            doc.GetChanges().SetDirtyFlags(kDirtyRecalc | kDirtySetting);
            BarIn(kDetailCancelMessage);
        });
        EXPECT_EQ(c.run(doc, &frame), IDCANCEL);
        EXPECT_EQ(shown, opened + 2);
        EXPECT_EQ(c.count(doc), before + c.added);
        EXPECT_FALSE(doc.GetChanges().GetModified());
        EXPECT_EQ(doc.GetChanges().GetDirtyFlags(), 0);
        EXPECT_TRUE(other.GetChanges().GetModified());
        EXPECT_EQ(other.GetChanges().GetDirtyFlags(), kDirtyViews);
        EXPECT_EQ(PlanBytes(other), otherBytes);
    }
}

}  // namespace handed_plan_import_test
