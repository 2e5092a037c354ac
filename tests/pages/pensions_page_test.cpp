// The pensions page on the sample couple with a pension for each person:
// the people listed and the statement by the plan's spouse, the detail's
// names and kinds following its person, the dollars it is stated in, the
// survivor's controls, the start age's bounds in the register, Cancel
// leaving the plan alone, the pictures and a round trip through a saved
// plan.

#include "pages/pensions_page.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/indexed_amount.h"
#include "core/kind_sets.h"
#include "pages/pension_detail_dlg.h"
#include "plan/pension.h"
#include "tests/pages/incomes_pages_fixture.h"

namespace pensions_page_test {

using Detail = CPensionDtlDlg;

// Drives the pensions register and its detail dialog through their windows, then checks the plan
// behind them. Set-up gives each of the sample couple one pension, so row 0 and Pension(0) are
// Avery's and row 1 is Jordan's. A test opens the page, runs New or Edit with a callback that acts
// inside the dialog, and afterwards reads the plan's pension list, which the page and the helpers
// share. Changes to the plan that the page must reflect, such as taking the spouse out, come
// before the page is opened.
class PensionsPage : public IncomesPagesTest {
protected:
    void SetUp() override {
        IncomesPagesTest::SetUp();
        // The order matters: the user's pension is added first and the spouse's second, and the
        // tests rely on finding them at indexes 0 and 1.
        for (const CFlagSet& kinds : {PensionKindsSelf(), PensionKindsSpouse()}) {
            std::unique_ptr<CPension> pension = CPension::CreateForPerson(kinds);
            pension->SetAmount(CCell(24000.0));
            // The list takes ownership of the pension here, so later access goes through
            // Pension(i) and not through the emptied pointer.
            doc.GetObjectLists().pensions.Add(std::move(pension));
        }
    }
    // A null from Open stays null through the cast, so callers assert on the result before they
    // use the page.
    CRBPensionDlg* OpenPensions() { return static_cast<CRBPensionDlg*>(Open(RUNTIME_CLASS(CRBPensionDlg), 0)); }
    int Pensions() { return doc.GetObjectLists().pensions.GetSize(); }
    CPension* Pension(int i) { return doc.GetObjectLists().pensions.GetPension(i); }
    // Replaces a register cell's text the way a user would: focus, select all, delete, type,
    // Return. Return is what commits the cell, so the plan or a message box can be checked as soon
    // as this returns.
    void TypeCell(CFORegDlg& page, int column, const std::string& text) {
        HWND editor = page.GetColumnControl(column)->m_hWnd;
        ::SetFocus(editor);
        // Lets the work set off by the focus change finish first, so that it cannot disturb the
        // selection made next.
        PumpMessages();
        ::SendMessage(editor, EM_SETSEL, 0, -1);
        DeliverKey(editor, VK_DELETE, "");
        DeliverText(editor, text);
        PumpMessages();
        // Sent to whichever window has the focus after the typing, which need not be the editor
        // fetched at the start.
        DeliverKey(::GetFocus(), VK_RETURN, "");
        PumpMessages();
    }
};

TEST_F(PensionsPage, ACoupleListsBothPeoplesPensions) {
    CRBPensionDlg* page = OpenPensions();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetList().GetCount(), 2);
    EXPECT_EQ(Cell(*page, 0, 1), "Avery's Pension");
    EXPECT_EQ(Cell(*page, 1, 1), "Jordan's Pension");
    EXPECT_EQ(Cell(*page, 0, 2), "65");
    EXPECT_EQ(Cell(*page, 0, 3), "24,000");
    // With a start position of 0, rfind can match only at the beginning, so a result of 0 means
    // the statement starts with this sentence; the text after it is not checked.
    EXPECT_EQ(Text(kPensionsStatementId)
                  .rfind("Enter the government or company pension plans in which you and your "
                         "spouse are enrolled.",
                         0),
              0u);
    SaveWindowPng(page->m_hWnd, Picture("3094.png"));
    EXPECT_EQ(PagePixel(page->m_hWnd, page->GetColumnControl(2)->m_hWnd, 4), 0xFFFFFFu);
}

TEST_F(PensionsPage, ASinglePlanListsTheUsersAloneAndDisablesTheSurvivor) {
    // Both pensions stay in the plan when the spouse is taken out. The page merely lists fewer,
    // hence one row here while Pensions() still counts 2 at the end.
    doc.GetInfo().SetHasSpouse(0);
    CRBPensionDlg* page = OpenPensions();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetList().GetCount(), 1);
    EXPECT_EQ(Cell(*page, 0, 1), "Avery's Pension");
    EXPECT_EQ(Text(kPensionsStatementId).rfind("Enter the government or company pension plans in which you are", 0),
              0u);
    RunDialog<Detail>(kRegNewButtonId, [&](Detail&) {
        EXPECT_FALSE(EnabledIn(Detail::kSpouse));
        for (int id :
             {Detail::kSurvivorYes, Detail::kSurvivorNo, Detail::kSurvivorShareQuestion, Detail::kSurvivorShare})
            EXPECT_FALSE(EnabledIn(id)) << id;
        SaveDialog("8055_single.png", Detail::kName);
        Cancel();
    });
    EXPECT_EQ(Pensions(), 2) << "Cancel on New adds nothing";
}

TEST_F(PensionsPage, ANewPensionSwitchedToTheSpouseTakesTheSpousesNameAndKinds) {
    ASSERT_NE(OpenPensions(), nullptr);
    RunDialog<Detail>(kRegNewButtonId, [&](Detail& dialog) {
        EXPECT_EQ(dialog.GetWindowText(), "Add New Pension Plan");
        EXPECT_EQ(TextIn(Detail::kName), "Avery's Pension");
        EXPECT_EQ(TextIn(Detail::kStartAgeQuestion), "What &age will you be when this pension starts?");
        EXPECT_EQ(TextIn(Detail::kSurvivorQuestion), "Will your spouse receive this benefit after your death?");
        SaveDialog("8055.png", Detail::kName);
        // The name has not been typed over, so it follows the person along with the questions.
        // Each is read before and after the click to show that the switch rewrites it.
        ClickIn(Detail::kSpouse);
        EXPECT_EQ(TextIn(Detail::kName), "Jordan's Pension");
        EXPECT_EQ(TextIn(Detail::kStartAgeQuestion), "What &age will your spouse be when this pension starts?");
        EXPECT_EQ(TextIn(Detail::kSurvivorQuestion), "Will you receive this benefit after your spouse's death?");
        EXPECT_EQ(TextIn(Detail::kSurvivorShareQuestion), "What &percentage of this benefit will you receive?");
        TypeIn(Detail::kBenefit, "18000");
        Done();
    });
    // The set-up's two pensions plus the new one make 3, and the new one is at the end, index 2.
    ASSERT_EQ(Pensions(), 3);
    EXPECT_EQ(Pension(2)->GetName(), "Jordan's Pension");
    EXPECT_EQ(Pension(2)->GetKinds(), PensionKindsSpouse());
    EXPECT_DOUBLE_EQ(Pension(2)->GetAmount().Value(), 18000.0);

    // Tells a standard name from one of the user's own. "Self Pension Benefits" is swapped for its
    // spouse form even though it was typed, while "Teachers' plan" matches no standard name and
    // survives the switch back.
    RunDialog<Detail>(kRegNewButtonId, [&](Detail&) {
        TypeIn(Detail::kName, "Self Pension Benefits");
        ClickIn(Detail::kSpouse);
        EXPECT_EQ(TextIn(Detail::kName), "Spouse Pension Benefits");
        TypeIn(Detail::kName, "Teachers' plan");
        ClickIn(Detail::kYou);
        EXPECT_EQ(TextIn(Detail::kName), "Teachers' plan") << "a typed name stays";
        Cancel();
    });
    EXPECT_EQ(Pensions(), 3);
}

TEST_F(PensionsPage, StartDateDollarsDisableTheDateAndKeepIt) {
    CRBPensionDlg* page = OpenPensions();
    ASSERT_NE(page, nullptr);
    // Read from the plan before any edit, so the comparison at the end is with the original date
    // and not with something the dialog wrote.
    const CSDate date = Pension(0)->GetIndexedAmt()->GetStartDate();
    RunDialog<Detail>(kRegEditButtonId, [&](Detail& dialog) {
        EXPECT_EQ(dialog.GetWindowText(), "Edit Pension Plan");
        EXPECT_FALSE(EnabledIn(Detail::kSpouse));
        EXPECT_TRUE(EnabledIn(Detail::kBenefitDate));
        ClickIn(Detail::kStartDateDollars);
        EXPECT_FALSE(EnabledIn(Detail::kBenefitDate));
        // Avery, born in January 1991 and starting the pension at 65, gives 1991 + 65 = 2056.
        EXPECT_EQ(TextIn(Detail::kStartDateDollars), "in start da&te (1/2056) dollars.");
        Done();
    });
    EXPECT_FALSE(Pension(0)->IsAmountDatedToday());
    // The dialog is opened a second time to show that the choice was stored: the date field starts
    // out disabled, yet still shows the old date.
    RunDialog<Detail>(kRegEditButtonId, [&](Detail&) {
        EXPECT_FALSE(EnabledIn(Detail::kBenefitDate));
        EXPECT_EQ(TextIn(Detail::kBenefitDate), FormatSDate(date, doc.GetEventDateSource())) << "the date is kept";
        Cancel();
    });
}

TEST_F(PensionsPage, AStartAgeOutsideOneTo125FailsInTheRegister) {
    CRBPensionDlg* page = OpenPensions();
    ASSERT_NE(page, nullptr);
    // The nearest integers on either side of the accepted range of 1 to 125.
    for (const char* age : {"0", "126"}) {
        // Messages pile up in boxes, so it is emptied for each age. Comparing with a one-element
        // list then also proves that the message came up exactly once.
        boxes.clear();
        TypeCell(*page, 2, age);
        EXPECT_EQ(boxes, std::vector<std::string>{"Please enter an integer between 1 and 125."}) << age;
        EXPECT_EQ(Pension(0)->GetStartAge(), 65);
    }
    // A valid age goes in straight after the two refusals, showing that they leave the cell
    // usable.
    boxes.clear();
    TypeCell(*page, 2, "60");
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Pension(0)->GetStartAge(), 60);
}

TEST_F(PensionsPage, CancelOnEditChangesNothingAndEditsSurviveASavedPlan) {
    CRBPensionDlg* page = OpenPensions();
    ASSERT_NE(page, nullptr);
    // The whole saved plan is compared, so a change that Cancel lets through is caught even in a
    // field that no other check reads.
    const std::vector<uint8_t> before = SaveBytes();
    RunDialog<Detail>(kRegEditButtonId, [&](Detail&) {
        TypeIn(Detail::kName, "Changed");
        TypeIn(Detail::kStartAge, "60");
        ClickIn(Detail::kSurvivorNo);
        Cancel();
    });
    EXPECT_EQ(SaveBytes(), before);

    RunDialog<Detail>(kRegEditButtonId, [&](Detail&) {
        TypeIn(Detail::kName, "Hospital plan");
        TypeIn(Detail::kStartAge, "62");
        TypeIn(Detail::kIncrease, "2");
        ClickIn(Detail::kSurvivorYes);
        TypeIn(Detail::kSurvivorShare, "60");
        Done();
    });
    const std::vector<uint8_t> saved = SaveBytes();
    // The page is left before the plan is replaced and then opened anew, so the cells below are
    // filled from the loaded plan and not left over from the edit.
    LeavePage();
    LoadBytes(saved);
    page = OpenPensions();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Cell(*page, 0, 1), "Hospital plan");
    EXPECT_EQ(Cell(*page, 0, 2), "62");
    EXPECT_EQ(Cell(*page, 0, 4), "2.0% per year");
    EXPECT_EQ(Pension(0)->GetSurvivorPercent(), 60);
    // The baseline is taken with the page already open on the loaded plan, so a difference can
    // come only from the tabbing or from leaving the page.
    const std::vector<uint8_t> reloaded = SaveBytes();
    // Focus moves with each Tab, so the control is looked up again every time. LeavePage then
    // commits the page, which is why the bytes are compared only after it.
    for (int i = 0; i < 4; ++i) Press(::GetDlgCtrlID(::GetFocus()), VK_TAB);
    LeavePage();
    EXPECT_EQ(SaveBytes(), reloaded) << "tabbing through without typing";
}

}  // namespace pensions_page_test
