// The RapidoPlan return page in the notebook on the sample couple: the
// period it edits, where a typed rate is stored, the gauge down to one step
// below the frontier, Investment Mix handing back its portfolio, the plan
// update's portfolio choice, and the rates surviving a save and reload.

#include "pages/rapido_return_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "document/moxdoc.h"
#include "pages/invest_mix_dlg.h"
#include "plan/info.h"
#include "platform/win/host_window.h"
#include "platform/win/window.h"
#include "portfolio/inv_port.h"
#include "portfolio/tax_def_port.h"
#include "portfolio/taxable_port.h"
#include "tests/core/scoped_c_locale.h"
#include "tests/pages/people_pages_fixture.h"
#include "tests/pages/portfolio_choice.h"
#include "tests/toolkit/controls/entry_test_support.h"
#include "tests/toolkit/controls/toolkit_test_support.h"
#include "toolkit/controls/gauge_3d.h"
#include "toolkit/controls/toolkit_resources.h"
#include "toolkit/engines/graph_engine.h"

namespace rapido_return_page_test {

std::vector<HWND>& Made() {
    static std::vector<HWND> made;
    return made;
}

// The framework's own hook, which the recording one passes every window on.
WindowCreationHook& FrameworkHook() {
    static WindowCreationHook hook = nullptr;
    return hook;
}

void RecordMade(HWND made) {
    Made().push_back(made);
    if (FrameworkHook()) FrameworkHook()(made);
}

// The Investment Mix dialog among the windows made, by its caption.
HWND MixDialog() {
    for (HWND w : Made()) {
        if (::IsWindow(w) && ::GetWindowTextString(w) == "Investment Mix") return w;
    }
    return nullptr;
}

class RapidoReturn : public PeoplePagesTest {
protected:
    void SetUp() override {
        PeoplePagesTest::SetUp();
        ASSERT_TRUE(GraphEngineInit(GraphStartupRecord{TRUE, AfxGetInstanceHandle(), kZoomCursorId}));
        GraphEngineStartup(1, 0, 0);
        doc.GetChanges().SetRapidoPlanFlag(true);
    }
    void TearDown() override {
        PeoplePagesTest::TearDown();
        GraphEngineTerm();
    }
    CRPRetDlg* OpenPage() { return dynamic_cast<CRPRetDlg*>(Open(RUNTIME_CLASS(CRPRetDlg), 0)); }
    C3DGauge* Gauge() const { return dynamic_cast<C3DGauge*>(CWnd::FromHandlePermanent(Item(CRPRetDlg::kGauge))); }
    void Retire() {
        doc.GetInfo().SetYourRetireAge(30);
        doc.GetInfo().SetSpouseRetireAge(30);
    }
};

TEST_F(RapidoReturn, TheCoupleEditsTheRateBeforeRetirementOfEveryPortfolioWithOneOverallMix) {
    doc.GetSettings().SetOneInvestmentMix(true);
    for (CInvPort* p : PlanPortfolios(doc)) p->SetPlannedReturn(1, 0.035);
    CRPRetDlg* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetVariant(), ReturnVariant::Before);
    EXPECT_NE(Text(CRPRetDlg::kStatement).find("receive before retirement"), std::string::npos);
    EXPECT_EQ(page->GetPanel(), CRPRetDlg::kOneMixPanel);
    Enter(CRPRetDlg::kRate, "4.5");
    for (CInvPort* p : PlanPortfolios(doc)) {
        EXPECT_NEAR(p->GetPlannedReturn(0).Get(), 0.045, 1e-9) << p->GetName();
        EXPECT_NEAR(p->GetPlannedReturn(1).Get(), 0.035, 1e-9) << p->GetName() << ": after retirement kept";
    }
    ASSERT_NE(Gauge(), nullptr);
    EXPECT_NEAR(Gauge()->GetPos(), 0.045, 1e-9);

    // The gauge's blue reaches the rate's place; white beyond it.
    ::ShowWindow(page->m_hWnd, SW_SHOW);
    PaintNow(page->m_hWnd);
    EXPECT_TRUE(SaveWindowPng(page->m_hWnd, std::string(MOX_TEST_OUTPUT_DIR) + "/8222.png"));
    RECT g{};
    ::GetClientRect(Item(CRPRetDlg::kGauge), &g);
    double low = 0, high = 0;
    Gauge()->GetRange(&low, &high);
    const int at = static_cast<int>(g.right * (0.045 - low) / (high - low));
    EXPECT_EQ(GetWindowPicturePixel(Item(CRPRetDlg::kGauge), at - 6, g.bottom / 4) & 0xFFFFFF, RGB(0, 0, 255));
    EXPECT_EQ(GetWindowPicturePixel(Item(CRPRetDlg::kGauge), at + 6, g.bottom / 4) & 0xFFFFFF, RGB(255, 255, 255));

    // The rates survive a save and reload.
    const std::vector<uint8_t> bytes = SaveBytes();
    LeavePage();
    doc.GetJointTaxablePort()->SetPlannedReturn(0, 0.07);
    LoadBytes(bytes);
    ASSERT_NE(OpenPage(), nullptr);
    EXPECT_EQ(Text(CRPRetDlg::kRate), "4.5");
}

TEST_F(RapidoReturn, ARetiredCoupleEditsTheRateAfterRetirementOfTheChosenPortfolio) {
    doc.GetSettings().SetOneInvestmentMix(false);
    Retire();
    doc.GetSelfTaxDefPort()->SetPlannedReturn(1, 0.03);
    CRPRetDlg* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetVariant(), ReturnVariant::After);
    EXPECT_NE(Text(CRPRetDlg::kStatement).find("receive after retirement"), std::string::npos);
    EXPECT_EQ(page->GetPanel(), CRPRetDlg::kPortfolioPanel);
    EXPECT_EQ(Text(CRPRetDlg::kPortfolioList), doc.GetJointTaxablePort()->GetName());
    ::ShowWindow(page->m_hWnd, SW_SHOW);
    PaintNow(page->m_hWnd);
    EXPECT_TRUE(SaveWindowPng(page->m_hWnd, std::string(MOX_TEST_OUTPUT_DIR) + "/8222-portfolio.png"));

    // Choosing your RRSP shows its rate after retirement; a typed rate goes
    // to it alone.
    ChoosePortfolio(doc, page->m_hWnd, CRPRetDlg::kPortfolioList, *doc.GetSelfTaxDefPort());
    EXPECT_EQ(Text(CRPRetDlg::kRate), "3.0");
    const double jointAfter = doc.GetJointTaxablePort()->GetPlannedReturn(1).Get();
    Enter(CRPRetDlg::kRate, "3.5");
    EXPECT_NEAR(doc.GetSelfTaxDefPort()->GetPlannedReturn(1).Get(), 0.035, 1e-9);
    EXPECT_DOUBLE_EQ(doc.GetJointTaxablePort()->GetPlannedReturn(1).Get(), jointAfter);

    // The plan update takes a new mix setting.
    doc.GetSettings().SetOneInvestmentMix(true);
    page->RefreshPage(0, 0, 0);
    EXPECT_EQ(page->GetPanel(), CRPRetDlg::kOneMixPanel);
}

// The field takes half-percent steps: a rate off them is refused with the
// step named in the regional form, never moved to the nearest step unseen.
TEST_F(RapidoReturn, ARateOffTheFieldsStepIsRefusedWithTheStepNamed) {
    const CRegionalSettings saved = ProgramRegionalSettings();
    SetProgramRegionalSettings(FrenchCanadianSettings());
    Retire();
    ASSERT_NE(OpenPage(), nullptr);
    const double before = doc.GetJointTaxablePort()->GetPlannedReturn(1).Get();
    RecordedAlerts alerts;
    Type(CRPRetDlg::kRate, "5,25");
    const BOOL offStep = book->GetCurrentPageDlg()->UpdateData(TRUE);
    const std::string kept = Text(CRPRetDlg::kRate);
    Type(CRPRetDlg::kRate, "5,5");
    const BOOL onStep = book->GetCurrentPageDlg()->UpdateData(TRUE);
    SetProgramRegionalSettings(saved);
    EXPECT_FALSE(offStep);
    EXPECT_EQ(kept, "5,25") << "left as typed";
    ASSERT_FALSE(alerts.boxes.empty());
    EXPECT_EQ(alerts.boxes[0].text, "Please enter a multiple of 0,5.");
    EXPECT_TRUE(onStep);
    EXPECT_EQ(alerts.boxes.size(), 1u);
    EXPECT_NE(before, 0.055);
    EXPECT_NEAR(doc.GetJointTaxablePort()->GetPlannedReturn(1).Get(), 0.055, 1e-9);
}

TEST_F(RapidoReturn, TheGaugeReachesOneStepBelowTheLowestFrontierRate) {
    doc.GetSettings().SetOneInvestmentMix(true);
    ASSERT_NE(OpenPage(), nullptr);
    ASSERT_NE(Gauge(), nullptr);
    double low = 0, high = 0;
    Gauge()->GetRange(&low, &high);
    EXPECT_NEAR(low, doc.GetFrontierLowerBound().Get() - 0.005, 1e-9);
    EXPECT_NEAR(high, doc.GetFrontierUpperBound().Get(), 1e-9);
    Enter(CRPRetDlg::kRate, "0.5");
    EXPECT_NEAR(doc.GetJointTaxablePort()->GetPlannedReturn(0).Get(), 0.005, 1e-9) << "kept below the frontier";
    EXPECT_NEAR(Gauge()->GetPos(), low, 1e-9);
}

TEST_F(RapidoReturn, InvestmentMixReturnsItsChosenPortfolioToThePage) {
    doc.GetSettings().SetOneInvestmentMix(false);
    doc.GetSelfTaxDefPort()->SetPlannedReturn(0, 0.06);
    CRPRetDlg* page = OpenPage();
    ASSERT_NE(page, nullptr);
    // The dialog is found among the windows made while the page runs it.
    FrameworkHook() = SetWindowCreationHook(&RecordMade);
    ScheduleInput(10, [this] {
        PumpMessages();
        HWND mix = MixDialog();
        ASSERT_NE(mix, nullptr);
        ChoosePortfolio(doc, mix, CInvestMixDlg::kPortfolioList, *doc.GetSelfTaxDefPort());
        ::PostMessage(mix, WM_COMMAND, static_cast<WPARAM>(IDOK), 0);
    });
    Click(CRPRetDlg::kInvestmentMix);
    PumpMessages();
    SetWindowCreationHook(FrameworkHook());
    ASSERT_NE(page->GetPortfolio(), nullptr);
    EXPECT_EQ(page->GetPortfolio()->GetName(), doc.GetSelfTaxDefPort()->GetName());
    EXPECT_EQ(Text(CRPRetDlg::kPortfolioList), doc.GetSelfTaxDefPort()->GetName());
    EXPECT_EQ(Text(CRPRetDlg::kRate), "6.0");
    EXPECT_NEAR(Gauge()->GetPos(), 0.06, 1e-9);
}

}  // namespace rapido_return_page_test
