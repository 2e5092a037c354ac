// The drill-down acted on in the sample couple's notebook: a salary figure
// opens the jobs page with its job selected, whichever plan is current; a
// figure without an entry page explains itself; a page no notebook table
// holds changes nothing.

#include "results/zoom_to_entry_page.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/effect.h"
#include "core/kind_sets.h"
#include "interview/fo_reg_dlg.h"
#include "interview/go_to_book_page.h"
#include "pages/salaries_page.h"
#include "results/model/drill_down_rules.h"
#include "tests/core/effect_fixtures.h"
#include "tests/pages/pages_notebook_fixture.h"

namespace zoom_to_entry_page_test {

class ZoomToEntryPageTest : public PagesNotebookTest {
protected:
    void SetUp() override {
        PagesNotebookTest::SetUp();
        OpenNotebook();
        previous = SetShowNotebookHook([this](CMoxDoc* plan) {
            shown.push_back(plan);
            return book.get();
        });
    }
    void TearDown() override {
        SetShowNotebookHook(previous);
        PagesNotebookTest::TearDown();
    }
    // The couple's second salary: a row of the jobs page other than the first.
    CEffGen* SecondSalary() {
        CIncomeA& incomes = doc.GetIncomeList();
        int found = 0;
        for (int i = 0; i < incomes.GetSize(); ++i) {
            CEffGen* income = incomes.GetGenerator(i);
            if (DrillDownKinds(income->GetKinds()) == CFlagSet::Of({0, 8}) && ++found == 2) return income;
        }
        return nullptr;
    }

    ShowNotebookHook previous;
    std::vector<CMoxDoc*> shown;
};

TEST_F(ZoomToEntryPageTest, ASalaryFigureOpensTheJobsPageWithItsJobSelected) {
    CEffGen* salary = SecondSalary();
    ASSERT_NE(salary, nullptr);
    const auto figure = MakeEffect(EffKindsTaxableInflow(), CSDate(2026, 1), CSDate(2030, 1), 1000, salary);
    CMoxDoc other;
    ScopedCurrentPlan otherCurrent(&other);
    ZoomToEntryPage(doc, *figure);
    EXPECT_EQ(shown, std::vector<CMoxDoc*>{&doc}) << "the table's plan's notebook";
    auto* page = dynamic_cast<CFORegDlg*>(book->GetCurrentPageDlg());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->IsKindOf(RUNTIME_CLASS(CJobsDlg)));
    ASSERT_GE(page->GetCurSel(), 0);
    EXPECT_EQ(page->GetItemObject(page->GetCurSel()), salary);
}

TEST_F(ZoomToEntryPageTest, AFigureWithoutAPageExplainsItselfOrOpensNothing) {
    const auto penalty = MakeEffect(EffKindsEarlyWithdrawalPenalty(), CSDate(2026, 1), CSDate(2030, 1), 10);
    ZoomToEntryPage(doc, *penalty);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("No penalty"), std::string::npos) << boxes[0];
    // A portfolio's figure in a Full Plan: its page is in no notebook table.
    const NotebookAt before = Where();
    const auto gains =
        MakeEffect(EffKindsAllOutflows(), CSDate(2026, 1), CSDate(2030, 1), 10, doc.GetPortfolioList().GetGenerator(0));
    ZoomToEntryPage(doc, *gains);
    EXPECT_EQ(Where(), before);
    EXPECT_EQ(boxes.size(), 1u);
}

}  // namespace zoom_to_entry_page_test
