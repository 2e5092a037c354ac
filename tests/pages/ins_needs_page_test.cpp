// The insurance needs page in the notebook: each person's needs from the
// needs record, the coverage of the policies in force today, a shortfall or
// an excess with its label, the spouse's side disabled in a single plan, the
// planner a person and the needs shown again after it; saved for review.

#include "pages/ins_needs_page.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/format_number.h"
#include "core/string_db.h"
#include "document/desk_top_book.h"
#include "pages/ins_plan_dlg.h"
#include "plan/ins_info.h"
#include "platform/win/host_window.h"
#include "platform/win/window.h"
#include "tests/pages/insurance_pages_fixture.h"
#include "toolkit/panels/tab_ctl.h"

namespace ins_needs_page_test {

class NeedsPage : public InsurancePagesTest {
protected:
    void SetUp() override {
        InsurancePagesTest::SetUp();
        ASSERT_TRUE(OpenStringDb(std::string(MOX_RUNTIME_DIR) + "/moxstr.sdb"));
        // Not yet in force: counts for nobody today.
        Add(std::make_unique<CInsurance>("Later", CSDate(2027, 1), CSDate(2050, 1), CSDate(2050, 1), 100.0, 90000.0,
                                         true, true, true));
    }
    void TearDown() override {
        CloseStringDb();
        InsurancePagesTest::TearDown();
    }
    CInsNeedsBookDlg* OpenPage() { return static_cast<CInsNeedsBookDlg*>(Open(RUNTIME_CLASS(CInsNeedsBookDlg), 0)); }
    static std::string Db(uint32_t n) {
        std::string text;
        LoadDbString(text, n);
        return text;
    }
    bool Enabled(int id) const { return ::IsWindowEnabled(Item(id)); }
};

// Needs as a finished analysis leaves them: the records hold them and the
// plan has not changed since.
void SetCurrentNeeds(CMoxDoc& doc, double yours, double spouse) {
    doc.GetObjectLists().GetYourInsInfo()->SetNeed(yours);
    doc.GetObjectLists().GetSpouseInsInfo()->SetNeed(spouse);
    doc.GetChanges().ClearDirty(kDirtyInsurance);
}

TEST_F(NeedsPage, NeedsCoverageAndTheirDifferenceByPerson) {
    SetCurrentNeeds(doc, 600000.0, 250000.0);
    ASSERT_NE(OpenPage(), nullptr);
    EXPECT_EQ(Text(kNeedsTotalIds[0]), "600,000");
    EXPECT_EQ(Text(kNeedsCoverageIds[0]), "500,000") << "the policy not yet in force is left out";
    EXPECT_EQ(Text(kNeedsResultIds[0]), "100,000");
    EXPECT_EQ(Text(kNeedsResultLabelIds[0]), Db(572));
    EXPECT_EQ(Text(kNeedsResultIds[1]), "0") << "equal needs and coverage";
    EXPECT_EQ(Text(kNeedsResultLabelIds[1]), Db(574));
    LeavePage();

    SetCurrentNeeds(doc, 400000.0, 100000.0);
    ASSERT_NE(OpenPage(), nullptr);
    EXPECT_EQ(Text(kNeedsResultIds[0]), "100,000") << "the excess as its absolute value";
    EXPECT_EQ(Text(kNeedsResultLabelIds[0]), Db(573));
    EXPECT_EQ(Text(kNeedsResultIds[1]), "150,000");
    EXPECT_EQ(Text(kNeedsResultLabelIds[1]), Db(575));
    EXPECT_TRUE(Enabled(kSpousePlannerButtonId));
}

// A plan whose needs nobody has analysed yet (the planner never opened):
// the page works them out as it opens, the figures the planner finds, and
// leaves the plan's projection as it was.
TEST_F(NeedsPage, NeedsNeverAnalysedAreWorkedOutAsThePageOpens) {
    // Bequests on Avery's death that Jordan's savings cannot pay; the
    // spouse's need left at a figure no analysis gives.
    doc.GetObjectLists().GetYourInsInfo()->SetBequests(3000000.0);
    doc.GetObjectLists().GetYourInsInfo()->SetNeed(0.0);
    doc.GetObjectLists().GetSpouseInsInfo()->SetNeed(123456.0);
    doc.SetDirty(kDirtyRecalc);
    doc.Recalc(nullptr, false, false);
    ASSERT_TRUE(doc.GetChanges().TestDirty(kDirtyInsurance)) << "an ordinary recalculation leaves the needs for later";
    const CCell netWorth = doc.GetSeries(DocSeries::NetWorth).GetAtDate(CSDate(2040, 1));

    ASSERT_NE(OpenPage(), nullptr);
    const CCell yours = doc.GetObjectLists().GetYourInsInfo()->GetNeed();
    const CCell spouse = doc.GetObjectLists().GetSpouseInsInfo()->GetNeed();
    EXPECT_GT(yours.Get(), 0.0);
    EXPECT_NE(spouse.Get(), 123456.0) << "the spouse's needs worked out too";
    EXPECT_EQ(Text(kNeedsTotalIds[0]), FormatMoney(yours.Get(), 0));
    EXPECT_EQ(Text(kNeedsTotalIds[1]), FormatMoney(spouse.Get(), 0));
    EXPECT_FALSE(doc.GetChanges().TestDirty(kDirtyInsurance));
    // The runs file the plan's own series anew, in another order among the
    // effects, so a sum may differ in its last bit: to the cent it is the
    // same.
    EXPECT_NEAR(doc.GetSeries(DocSeries::NetWorth).GetAtDate(CSDate(2040, 1)).Get(), netWorth.Get(), 0.005)
        << "the analysis gives the plan back";
    LeavePage();

    // What the planner's Needs Analysis finds for the same plan.
    for (CInsInfo* record : {doc.GetObjectLists().GetYourInsInfo(), doc.GetObjectLists().GetSpouseInsInfo()}) {
        record->SetNeed(-1.0);
        record->AnalyseNeeds(doc);
    }
    EXPECT_EQ(doc.GetObjectLists().GetYourInsInfo()->GetNeed(), yours);
    EXPECT_EQ(doc.GetObjectLists().GetSpouseInsInfo()->GetNeed(), spouse);
}

TEST_F(NeedsPage, ASinglePlanDisablesTheSpousesSide) {
    doc.GetInfo().SetHasSpouse(0);
    CInsNeedsBookDlg* page = OpenPage();
    ASSERT_NE(page, nullptr);
    PaintNow(page->m_hWnd);
    EXPECT_TRUE(SaveWindowPng(page->m_hWnd, Picture("8083_single.png")));
    for (int id : {kSpousePlannerButtonId, kNeedsTotalIds[1], kNeedsCoverageIds[1], kNeedsResultIds[1]})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(kYourPlannerButtonId));
    EXPECT_FALSE(Text(kNeedsTotalIds[1]).empty()) << "still computed and shown";
    EXPECT_EQ(Text(kNeedsIntroId),
              "The planner works out what your survivors would need for the plan to succeed if you died today.");
}

TEST_F(NeedsPage, ThePlannerAPersonAndTheNeedsShownAgain) {
    if (doc.GetDeskTopBook() == nullptr) doc.GetDeskTops().Add(std::make_unique<CDeskTopBook>());
    SetCurrentNeeds(doc, 600000.0, 250000.0);
    ASSERT_NE(OpenPage(), nullptr);
    // The planner of the button's person runs over the page; its steps end it.
    const auto plan = [](std::function<void(CInsPlanDlg&)> steps) {
        ScheduleInput(10, [steps = std::move(steps)] {
            PumpMessages();
            auto* planner = dynamic_cast<CInsPlanDlg*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
            ASSERT_NE(planner, nullptr);
            steps(*planner);
        });
    };
    std::string planned;
    plan([&](CInsPlanDlg& planner) {
        EXPECT_EQ(planner.GetWindowText(), "Insurance Plan For Avery");
        planner.SendMessage(kTabSelectMessage, kInsPlanNeedsTab);
        PumpMessages();
        planned = FormatMoney(planner.GetTotalNeeds().Get(), 0);
        planner.PostMessage(kTabDialogOkMessage);
    });
    Click(kYourPlannerButtonId);
    EXPECT_EQ(Text(kNeedsTotalIds[0]), planned) << "the need the planner found";
    EXPECT_EQ(FormatMoney(doc.GetObjectLists().GetYourInsInfo()->GetNeed().Get(), 0), planned);

    plan([&](CInsPlanDlg& planner) {
        EXPECT_EQ(planner.GetWindowText(), "Insurance Plan For Jordan");
        planner.PostMessage(kTabDialogCancelMessage);
    });
    Click(kSpousePlannerButtonId);
    EXPECT_EQ(Text(kNeedsTotalIds[1]), "250,000");
    EXPECT_EQ(Text(kNeedsResultIds[1]), "0");
}

TEST_F(NeedsPage, SavedForReview) {
    SetCurrentNeeds(doc, 600000.0, 0.0);
    CInsNeedsBookDlg* page = OpenPage();
    ASSERT_NE(page, nullptr);
    PaintNow(page->m_hWnd);
    EXPECT_TRUE(SaveWindowPng(page->m_hWnd, Picture("8083.png")));
    RECT r{};
    ::GetClientRect(Item(kNeedsTotalIds[0]), &r);
    EXPECT_EQ(GetWindowPicturePixel(Item(kNeedsTotalIds[0]), r.right / 4, r.bottom / 2) & 0xFFFFFF, RGB(255, 255, 255))
        << "a framed value's white fill";
    EXPECT_EQ(GetWindowPicturePixel(Item(kNeedsTotalIds[0]), 0, 0) & 0xFFFFFF, RGB(128, 128, 128))
        << "its dark grey frame";
}

}  // namespace ins_needs_page_test
