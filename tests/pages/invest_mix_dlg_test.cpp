// The investment-mix dialog on the sample couple and the shipped frontier
// sets: the period it edits, where a typed rate is stored, the portfolio
// chosen in it and read back, the warning picture outside the frontier, and
// a rate beyond the program's bounds refused.

#include "pages/invest_mix_dlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/text_string_table.h"
#include "document/moxdoc.h"
#include "plan/info.h"
#include "platform/win/framework/message_box.h"
#include "platform/win/host_window.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "portfolio/inv_port.h"
#include "portfolio/tax_def_port.h"
#include "portfolio/taxable_port.h"
#include "tests/pages/graph_pages_fixture.h"
#include "tests/pages/portfolio_choice.h"
#include "tests/toolkit/controls/toolkit_test_support.h"
#include "toolkit/controls/gauge_3d.h"

namespace invest_mix_dlg_test {

class InvestMix : public GraphPagesUiTest {
protected:
    void SetUp() override {
        GraphPagesUiTest::SetUp();
        // The framework's range message comes from the program's texts.
        SetFrameworkStringSource([](UINT id, std::string* text) { return LoadResString(*text, id); });
    }
    void TearDown() override {
        SetFrameworkStringSource(nullptr);
        GraphPagesUiTest::TearDown();
    }
    void DestroyGraphWindows() override { dialog.reset(); }
    CInvestMixDlg& Open(CInvPort* portfolio) {
        dialog = std::make_unique<CInvestMixDlg>(doc, CWnd::FromHandle(host));
        dialog->SetPortfolio(portfolio);
        EXPECT_TRUE(dialog->Create(CInvestMixDlg::kTemplateId, CWnd::FromHandle(host)));
        ::ShowWindow(dialog->m_hWnd, SW_SHOW);
        PumpMessages();
        return *dialog;
    }
    HWND Item(int id) const { return ::GetDlgItem(dialog->m_hWnd, id); }
    std::string Text(int id) const { return ::GetWindowTextString(Item(id)); }
    // Typed into the rate, then the focus leaves it: the change commits.
    void TypeRate(const std::string& text) {
        TypeRateAndStay(text);
        ::SetFocus(Item(IDOK));
        PumpMessages();
    }
    void TypeRateAndStay(const std::string& text) {
        ::SetFocus(Item(CInvestMixDlg::kRate));
        PumpMessages();
        ::SendMessage(Item(CInvestMixDlg::kRate), EM_SETSEL, 0, -1);
        DeliverKey(Item(CInvestMixDlg::kRate), VK_DELETE, "");
        DeliverText(Item(CInvestMixDlg::kRate), text);
    }
    std::vector<std::string> ListItems() const {
        std::vector<std::string> items;
        const auto count = ::SendMessage(Item(CInvestMixDlg::kPortfolioList), CB_GETCOUNT, 0, 0);
        for (int i = 0; i < count; ++i) {
            char text[256] = {};
            ::SendMessage(Item(CInvestMixDlg::kPortfolioList), CB_GETLBTEXT, static_cast<WPARAM>(i),
                          reinterpret_cast<LPARAM>(text));
            items.emplace_back(text);
        }
        return items;
    }

    std::unique_ptr<CInvestMixDlg> dialog;
};

TEST_F(InvestMix, WithOneOverallMixATypedRateReachesEveryPortfolioBeforeRetirement) {
    doc.GetSettings().SetOneInvestmentMix(true);
    for (CInvPort* p : PlanPortfolios(doc)) p->SetPlannedReturn(1, 0.035);
    CInvestMixDlg& d = Open(doc.GetJointTaxablePort());
    EXPECT_EQ(d.GetVariant(), ReturnVariant::Before) << "nobody is retired";
    EXPECT_NE(Text(2249).find("achieve before retirement"), std::string::npos) << Text(2249);
    EXPECT_FALSE(::IsWindowVisible(Item(CInvestMixDlg::kPortfolioList)));
    TypeRate("5.0");
    for (CInvPort* p : PlanPortfolios(doc)) {
        EXPECT_NEAR(p->GetPlannedReturn(0).Get(), 0.05, 1e-9) << p->GetName();
        EXPECT_NEAR(p->GetPlannedReturn(1).Get(), 0.035, 1e-9) << p->GetName() << ": the other period is kept";
    }
    EXPECT_EQ(d.GetPanel(), CInvestMixDlg::kMixPanel);
    EXPECT_EQ(Text(2227), "7 to 8 years") << "Portfolio 7's profile";
    // The gauge's filled part is blue up to the rate, white after it.
    auto* gauge = dynamic_cast<C3DGauge*>(CWnd::FromHandlePermanent(Item(CInvestMixDlg::kGauge)));
    ASSERT_NE(gauge, nullptr);
    EXPECT_NEAR(gauge->GetPos(), 0.05, 1e-9);
    PaintNow(dialog->m_hWnd);
    EXPECT_TRUE(SaveWindowPng(dialog->m_hWnd, std::string(MOX_TEST_OUTPUT_DIR) + "/3156.png"));
    RECT g{};
    ::GetClientRect(Item(CInvestMixDlg::kGauge), &g);
    double low = 0, high = 0;
    gauge->GetRange(&low, &high);
    const int blueX = static_cast<int>(g.right * (0.05 - low) / (high - low)) - 6;
    EXPECT_EQ(GetWindowPicturePixel(Item(CInvestMixDlg::kGauge), blueX, g.bottom / 4) & 0xFFFFFF, RGB(0, 0, 255));
}

TEST_F(InvestMix, SeparateMixesStoreIntoTheChosenPortfolioWhichTheCallerReadsBack) {
    doc.GetSettings().SetOneInvestmentMix(false);
    ScopedCurrentPlan plan(&doc);
    doc.GetJointTaxablePort()->SetPlannedReturn(0, 0.04);
    doc.GetSelfTaxDefPort()->SetPlannedReturn(0, 0.06);
    CInvestMixDlg& d = Open(doc.GetJointTaxablePort());
    ASSERT_TRUE(::IsWindowVisible(Item(CInvestMixDlg::kPortfolioList)));
    EXPECT_EQ(ListItems(), PlanPortfolioNames(doc)) << "every portfolio of the couple, in plan order";
    EXPECT_EQ(Text(CInvestMixDlg::kPortfolioList), doc.GetJointTaxablePort()->GetName());

    // Choosing your RRSP shows its rate; a typed rate goes to it alone.
    ChoosePortfolio(doc, dialog->m_hWnd, CInvestMixDlg::kPortfolioList, *doc.GetSelfTaxDefPort());
    EXPECT_EQ(Text(CInvestMixDlg::kRate), "6.0");
    TypeRate("4.5");
    EXPECT_NEAR(doc.GetSelfTaxDefPort()->GetPlannedReturn(0).Get(), 0.045, 1e-9);
    EXPECT_NEAR(doc.GetJointTaxablePort()->GetPlannedReturn(0).Get(), 0.04, 1e-9);
    EXPECT_EQ(d.GetPortfolio()->GetName(), doc.GetSelfTaxDefPort()->GetName());
}

TEST_F(InvestMix, WithoutASpouseTheSpousesPortfoliosAreNotOffered) {
    doc.GetSettings().SetOneInvestmentMix(false);
    doc.GetInfo().SetHasSpouse(0);
    Open(doc.GetJointTaxablePort());
    const std::vector<std::string> items = ListItems();
    for (const CInvPort* spouse : {static_cast<const CInvPort*>(doc.GetSpouseTaxDefPort()),
                                   static_cast<const CInvPort*>(doc.GetSpouseTaxablePort())})
        EXPECT_EQ(std::find(items.begin(), items.end(), spouse->GetName()), items.end()) << spouse->GetName();
    EXPECT_EQ(items.size(), PlanPortfolios(doc).size() - 2);
}

TEST_F(InvestMix, ARetiredCoupleEditsTheRateAfterRetirement) {
    doc.GetSettings().SetOneInvestmentMix(true);
    doc.GetInfo().SetYourRetireAge(30);
    doc.GetInfo().SetSpouseRetireAge(30);
    CInvestMixDlg& d = Open(doc.GetJointTaxablePort());
    EXPECT_EQ(d.GetVariant(), ReturnVariant::After);
    EXPECT_NE(Text(2249).find("achieve after retirement"), std::string::npos) << Text(2249);
    TypeRate("3.5");
    EXPECT_NEAR(doc.GetSelfTaxDefPort()->GetPlannedReturn(1).Get(), 0.035, 1e-9);
}

TEST_F(InvestMix, OutsideTheFrontierTheWarningPictureShowsAndBeyondTheBoundsTheRateIsRefused) {
    doc.GetSettings().SetOneInvestmentMix(true);
    doc.GetSettings().SetForeignContentOption(true);
    CInvestMixDlg& d = Open(doc.GetJointTaxablePort());
    struct Case {
        const char* typed;
        WORD panel;
        const char* picture;
    };
    const Case cases[] = {{"8.0", CInvestMixDlg::kPicturePanel, "\"IDB_OVERM\""},
                          {"1.0", CInvestMixDlg::kPicturePanel, "\"IDB_UNDERM\""},
                          {"5.0", CInvestMixDlg::kMixPanel, "\"IDB_UNDERM\""}};
    for (const Case& c : cases) {
        TypeRate(c.typed);
        EXPECT_EQ(d.GetPanel(), c.panel) << c.typed;
        EXPECT_EQ(d.GetPictureName(), c.picture) << c.typed;
        EXPECT_NEAR(doc.GetJointTaxablePort()->GetPlannedReturn(0).Get(), std::stod(c.typed) / 100.0, 1e-9)
            << "stored though outside the frontier";
    }
    // Beyond the highest rate of return: leaving the field holds the rate to
    // the spin's range, and an exchange while the field still holds the
    // text refuses it.
    TypeRate("25");
    EXPECT_EQ(Text(CInvestMixDlg::kRate), "20.0");
    EXPECT_NEAR(doc.GetJointTaxablePort()->GetPlannedReturn(0).Get(), 0.20, 1e-9);
    boxes.clear();
    TypeRateAndStay("30");
    EXPECT_FALSE(d.UpdateData(TRUE));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Please enter a number between -99.9 and 20.0.");
    EXPECT_NEAR(doc.GetJointTaxablePort()->GetPlannedReturn(0).Get(), 0.20, 1e-9) << "the refused rate is not stored";
}

}  // namespace invest_mix_dlg_test
