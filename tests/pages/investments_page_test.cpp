// The current investments page in a test frame on the sample couple: rough
// or itemized by the estimate holdings an older plan carries, the rows and
// their total, the switch's question, New through the detail dialog, the
// import's stand-in, the rough amounts kept over 99,999,999 and through a
// plan update, edits surviving a saved plan; both panels saved for review.

#include "pages/investments_page.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "interview/detail_bar.h"
#include "pages/investment_rows.h"
#include "platform/win/host_window.h"
#include "tests/pages/investments_fixture.h"

namespace investments_page_test {

class InvestmentsPage : public InvestmentsTest {
protected:
    void TearDown() override {
        if (page && page->m_hWnd) page->DestroyWindow();
        page.reset();
        InvestmentsTest::TearDown();
    }
    CFORegDlg* Register() override { return page.get(); }

    // An older plan's three estimate holdings, in use or not.
    void AddEstimates(double self, double spouse, double taxable, double basis, bool allInUse = true) {
        CEffGen* ports[] = {doc.GetTaxDefPort(false), doc.GetTaxDefPort(true),
                            doc.GetTaxablePort(CPlanDocument::TaxablePort::Joint)};
        const double values[] = {self, spouse, taxable};
        for (int i = 0; i < 3; ++i) {
            auto estimate = std::make_unique<CInvestment>();
            estimate->MoveToPortfolio(ports[i]);
            estimate->SetValue(CCell(values[i]));
            if (i == 2) estimate->SetCostBasis(CCell(basis));
            if (i == 1 && !allInUse) estimate->SetInUse(0);
            doc.GetObjectLists().legacyInvestments[static_cast<size_t>(i)] = estimate.get();
            doc.GetInvestmentList().Add(std::move(estimate));
        }
    }
    CInvestmentsDlg& OpenPage() {
        // The frame shows the page alone, as the drill-down's would.
        view->ShowWindow(SW_HIDE);
        page = std::make_unique<CInvestmentsDlg>();
        EXPECT_TRUE(page->CreateSieve(&frame));
        page->ShowWindow(SW_SHOW);
        PumpMessages();
        return *page;
    }
    HWND PageItem(int id) const { return ::GetDlgItem(page->m_hWnd, id); }
    std::string PageText(int id) const { return TextOf(PageItem(id)); }
    static std::string TextOf(HWND window) { return ::GetWindowTextString(window); }
    void PageClick(int id) {
        ClickHeld(PageItem(id));
        PumpMessages();
    }
    RECT PageRect(int id) const {
        RECT r{};
        ::GetWindowRect(PageItem(id), &r);
        ::MapWindowPoints(nullptr, page->m_hWnd, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    // Pixels in the rectangle that are a field's white or a text's or
    // border's dark.
    int FieldInkIn(const RECT& r) {
        PaintNow(page->m_hWnd);
        return CountInWindow(page->m_hWnd, r, [](COLORREF c) {
            return c == 0xFFFFFF || (GetRValue(c) < 0x80 && GetGValue(c) < 0x80 && GetBValue(c) < 0x80);
        });
    }
    void SavePage(const std::string& name) {
        PaintNow(page->m_hWnd);
        EXPECT_TRUE(SaveWindowPng(page->m_hWnd, Picture(name)));
    }
    bool Checked(int id) const { return ::IsDlgButtonChecked(page->m_hWnd, id) == BST_CHECKED; }
    int Asked(unsigned message) const {
        int n = 0;
        for (const std::string& box : boxes) n += box == Message(message) ? 1 : 0;
        return n;
    }
    double RowsTotal() {
        double total = 0;
        for (int row = 0; row < Rows(); ++row) {
            std::string text = Register()->GetCellText(row, 4);
            std::erase_if(text, [](char c) { return c == '$' || c == ','; });
            total += std::stod(text);
        }
        return total;
    }
    std::string Money(double amount) const {
        std::string digits = std::to_string(static_cast<long long>(amount));
        for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<size_t>(i), ",");
        return digits;
    }

    std::unique_ptr<CInvestmentsDlg> page;
};

TEST_F(InvestmentsPage, OpensRoughExactlyWhenAllThreeEstimatesAreInUse) {
    OpenPage();
    EXPECT_FALSE(page->IsRough()) << "the couple has no estimate holdings";
    EXPECT_TRUE(Checked(CInvestmentsDlg::kItemizedRadio));
    EXPECT_FALSE(::IsWindowEnabled(PageItem(CInvestmentsDlg::kRoughRadio)));
    page->DestroyWindow();

    AddEstimates(1000, 2000, 3000, 2500, false);
    OpenPage();
    EXPECT_FALSE(page->IsRough()) << "one estimate out of use";
    EXPECT_TRUE(::IsWindowEnabled(PageItem(CInvestmentsDlg::kRoughRadio)));
    page->DestroyWindow();

    doc.GetObjectLists().legacyInvestments[1]->SetInUse(1);
    OpenPage();
    EXPECT_TRUE(page->IsRough());
    EXPECT_TRUE(Checked(CInvestmentsDlg::kRoughRadio));
    EXPECT_EQ(PageText(CInvestmentsDlg::kTaxable), "3,000");
    SavePage("3112-rough.png");
}

TEST_F(InvestmentsPage, ItemizedListsEachHoldingWithItsPortfolioAndTheirTotal) {
    OpenPage();
    const std::vector<CInvestment*> listed = ListedInvestments(doc);
    ASSERT_EQ(Rows(), static_cast<int>(listed.size()));
    ASSERT_GT(Rows(), 3);
    double sum = 0;
    for (int row = 0; row < Rows(); ++row) {
        EXPECT_EQ(page->GetCellText(row, 1), listed[static_cast<size_t>(row)]->GetName());
        EXPECT_EQ(page->GetCellText(row, 2), listed[static_cast<size_t>(row)]->GetPortfolio()->GetName());
        sum += listed[static_cast<size_t>(row)]->GetValue().Get();
    }
    EXPECT_EQ(RowsTotal(), sum);
    EXPECT_NE(PageText(CInvestmentsDlg::kTotal).find(Money(sum)), std::string::npos)
        << PageText(CInvestmentsDlg::kTotal);
    SavePage("3112-itemized.png");
}

TEST_F(InvestmentsPage, SwitchingToRoughAsksOnlyWhenASumDiffersAndYesCopiesTheSums) {
    AddEstimates(1, 2, 3, 4, false);
    OpenPage();
    boxes.clear();
    PageClick(CInvestmentsDlg::kRoughRadio);
    EXPECT_TRUE(page->IsRough());
    EXPECT_EQ(Asked(6615), 1);
    const RoughInvestments sums = page->GetItemizedSums();
    EXPECT_GT(sums.selfTaxDeferred.Get(), 0.0);
    EXPECT_TRUE(page->GetRough() == sums);
    EXPECT_EQ(doc.GetObjectLists().legacyInvestments[2]->GetValue(), sums.taxable) << "stored";
    EXPECT_EQ(doc.GetObjectLists().legacyInvestments[2]->GetCostBasis(), sums.costBasis);

    PageClick(CInvestmentsDlg::kItemizedRadio);
    EXPECT_FALSE(page->IsRough());
    PageClick(CInvestmentsDlg::kRoughRadio);
    EXPECT_EQ(Asked(6615), 1) << "the sums equal the rough amounts now";
}

TEST_F(InvestmentsPage, ASinglePlanHidesTheSpousesAmountAndHoldings) {
    AddEstimates(1000, 2000, 3000, 2500);
    for (const bool spouse : {true, false}) {
        SCOPED_TRACE(spouse ? "couple" : "single");
        doc.GetInfo().SetHasSpouse(spouse ? 1 : 0);
        OpenPage();
        EXPECT_EQ(::IsWindowVisible(PageItem(CInvestmentsDlg::kSpouseTaxDeferred)) != FALSE, spouse);
        EXPECT_EQ(::IsWindowVisible(PageItem(CInvestmentsDlg::kSpouseTaxDeferredLabel)) != FALSE, spouse);
        EXPECT_TRUE(::IsWindowVisible(PageItem(CInvestmentsDlg::kSelfTaxDeferred)));
        // The spouse's row lies between the first person's field and the
        // taxable one: drawn for a couple, blank for a single plan.
        const RECT self = PageRect(CInvestmentsDlg::kSelfTaxDeferred);
        const RECT taxable = PageRect(CInvestmentsDlg::kTaxable);
        const RECT between{self.left, self.bottom + 2, self.right, taxable.top - 2};
        EXPECT_EQ(FieldInkIn(between) > 20, spouse);
        PageClick(CInvestmentsDlg::kItemizedRadio);
        EXPECT_EQ(FindRow("Jordan's RRSP funds") >= 0, spouse);
        page->DestroyWindow();
    }
}

TEST_F(InvestmentsPage, NewAddsAHoldingToTheJointTaxablePortfolio) {
    OpenPage();
    const int before = Holdings();
    int tries = 0;
    std::function<void()> finish = [&] {
        auto* detail = dynamic_cast<CInvestmentDtlDlg*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
        if (!detail) {
            if (++tries < 200) ScheduleInput(10, finish);
            return;
        }
        ::SetDlgItemText(detail->m_hWnd, CInvestmentDtlDlg::kName, "Dividend fund");
        ::SetDlgItemText(detail->m_hWnd, CInvestmentDtlDlg::kValue, "15000");
        detail->SendMessage(kDetailDoneMessage);
    };
    ScheduleInput(10, finish);
    PageClick(kRegNewButtonId);
    ASSERT_EQ(Holdings(), before + 1);
    const CInvestment* added = Holding("Dividend fund");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetPortfolio(), doc.GetTaxablePort(CPlanDocument::TaxablePort::Joint));
    EXPECT_GE(FindRow("Dividend fund"), 0);
    EXPECT_EQ(RowsTotal(), doc.GetInvestmentList().TotalIncludedValue().Get());
}

TEST_F(InvestmentsPage, RoughAmountsKeepWhatTheFieldsCannotShowAndSurviveAPlanUpdate) {
    AddEstimates(150000000, 2000, 3000, 2500);
    OpenPage();
    ASSERT_TRUE(page->IsRough());
    EXPECT_EQ(PageText(CInvestmentsDlg::kSelfTaxDeferred), "99,999,999");
    TypeInto(PageItem(CInvestmentsDlg::kTaxable), "4000");
    DeliverKey(PageItem(CInvestmentsDlg::kTaxable), VK_TAB, "");
    PumpMessages();
    ASSERT_TRUE(page->UpdateData(TRUE));
    EXPECT_EQ(doc.GetObjectLists().legacyInvestments[2]->GetValue().Get(), 4000.0);
    EXPECT_EQ(doc.GetObjectLists().legacyInvestments[0]->GetValue().Get(), 150000000.0) << "left as shown, kept";

    page->RefreshPage(0, 0, 1);
    PumpMessages();
    EXPECT_TRUE(page->IsRough());
    EXPECT_EQ(doc.GetObjectLists().legacyInvestments[0]->GetValue().Get(), 150000000.0) << "no sums copied";
    EXPECT_EQ(doc.GetObjectLists().legacyInvestments[1]->GetValue().Get(), 2000.0);
}

TEST_F(InvestmentsPage, ImportAddsHoldingsRebuildsTheRowsAndSelectsTheFirst) {
    OpenPage();
    const int rows = Rows();
    import.holdings = {{"Imported A", 1000}, { "Imported B", 2000 }};
    ClickRow(rows - 1);
    PageClick(kRegImportButtonId);
    EXPECT_EQ(import.runs, 1);
    EXPECT_EQ(Rows(), rows + 2);
    EXPECT_GE(FindRow("Imported B"), 0);
    EXPECT_EQ(page->GetCurSel(), 0);

    AddEstimates(1, 2, 3, 4);
    page->DestroyWindow();
    OpenPage();
    PageClick(CInvestmentsDlg::kRoughImport);
    EXPECT_EQ(import.runs, 2) << "the rough panel's Import runs the same import";
}

TEST_F(InvestmentsPage, DeletingAListedEstimateHoldingLeavesNoReferenceToIt) {
    AddEstimates(1000, 2000, 3000, 2500, false);
    OpenPage();
    const int row = FindRow("");
    ASSERT_GE(row, 0) << "the estimates have no name";
    const CInvestment* deleted = HoldingOfRow(page->GetItemObject(row));
    ClickRow(row);
    answer = IDYES;
    PageClick(kRegDeleteButtonId);
    int named = 0;
    for (const CInvestment* estimate : doc.GetObjectLists().legacyInvestments) named += estimate == deleted ? 1 : 0;
    EXPECT_EQ(named, 0);
    LoadBytes(SaveBytes());
    EXPECT_FALSE(RoughInvestmentsInUse(doc));
}

TEST_F(InvestmentsPage, RowsEditedInPlaceSurviveSavingAndReloading) {
    OpenPage();
    const int row = FindRow("Joint investments funds");
    ASSERT_GE(row, 0);
    ClickRow(row);
    TypeIn(1, "Joint balanced fund");
    TypeIn(4, "61000");
    Key(VK_RETURN);
    Key(VK_RETURN);
    ClickRow(0);
    LoadBytes(SaveBytes());
    const CInvestment* reloaded = Holding("Joint balanced fund");
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->GetValue().Get(), 61000.0);
}

TEST_F(InvestmentsPage, TabbingThroughWithoutTypingChangesNothing) {
    AddEstimates(150000000, 2000, 3000, 2500);
    const std::vector<uint8_t> before = SaveBytes();
    OpenPage();
    for (int i = 0; i < 12; ++i) Key(VK_TAB);
    ASSERT_TRUE(page->UpdateData(TRUE));
    PageClick(CInvestmentsDlg::kItemizedRadio);
    for (int i = 0; i < 12; ++i) Key(VK_TAB);
    ASSERT_TRUE(page->UpdateData(TRUE));
    EXPECT_EQ(SaveBytes(), before);
}

}  // namespace investments_page_test
