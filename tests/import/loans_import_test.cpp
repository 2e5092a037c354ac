// The loan import dialog from the liabilities page (its loans mode) and
// from a home's new mortgage (its mortgage mode), over the sample finance
// data's four loans: the car loan (4/2022), the half-year line of credit,
// the boat loan (3/2027) and the renovation loan (9/2020).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/text_template.h"
#include "import/import_loans_dlg.h"
#include "pages/home_detail_dlg.h"
#include "pages/liability_page.h"
#include "plan/asset.h"
#include "plan/loan.h"
#include "tests/import/import_dialog_fixture.h"
#include "tests/import/import_pages_fixture.h"
#include "tests/pages/asset_pages_fixture.h"
#include "tests/platform/base/temp_folder.h"

namespace loans_import_test {

// Rows the fetch lists. Mark All takes one fewer, as it leaves out the line of credit.
constexpr int kFetched = 4;

using LiabilitiesImport = ImportPagesTest;

// The liabilities page gives the loans mode, whose list is panel 1; the mortgage mode of the later
// test uses panel 2.
TEST_F(LiabilitiesImport, ImportAddsLoansAndRebuildsTheRows) {
    auto* page = static_cast<CLiabilityDlg*>(Open(RUNTIME_CLASS(CLiabilityDlg), 0));
    ASSERT_NE(page, nullptr);
    const int rows = page->GetList().GetCount();
    const int loans = doc.GetLoanList().GetSize();
    WhenShown<CImportLoansDlg>([this](CImportLoansDlg& dialog) {
        EXPECT_EQ(dialog.GetEntryIndex(), kImportBarFirstPanel);
        BarIn(kDetailNextMessage);
        EXPECT_EQ(dialog.GetCurrentPanel(), 1) << "the loans mode's list";
        // Mark All is enabled by the fetch, so it is checked on both sides of it.
        EXPECT_FALSE(EnabledIn(CImportLoansDlg::kMarkAll)) << "nothing listed yet";
        ClickIn(CImportLoansDlg::kGetLoans);
        ASSERT_EQ(static_cast<int>(dialog.GetModel().GetRows().size()), kFetched);
        EXPECT_TRUE(EnabledIn(CImportLoansDlg::kMarkAll));
        ClickIn(CImportLoansDlg::kMarkAll);
        // Comparing the whole vector means that this message came up once and no other message
        // with it.
        EXPECT_EQ(Shown(), std::vector<uint32_t>{kImportShortLoanText}) << "the line of credit stays out";
        SaveModal("3166_loans.png");
        ExpectListShown(CImportLoansDlg::kLoanList, {"Loan Name", "Current Balance", "Int Rate"});
        BarIn(kDetailDoneMessage);
    });
    Click(kRegImportButtonId);
    EXPECT_EQ(shown, 1);
    // Four rows less the line of credit: three loans added, and three rows on the page.
    EXPECT_EQ(doc.GetLoanList().GetSize(), loans + kFetched - 1);
    EXPECT_EQ(page->GetList().GetCount(), rows + kFetched - 1);
    EXPECT_EQ(page->GetCurSel(), 0);
}

class MortgageImport : public ImportDialogTest<AssetPagesTest> {
protected:
    // Clicks the given mortgage button of the home dialog and steers the import that opens from
    // it. With done set, the renovation loan is chosen and kept; otherwise the import is cancelled
    // after its fetch.
    void ImportMortgage(int button, bool done) {
        WhenShown<CImportLoansDlg>([this, done](CImportLoansDlg& dialog) {
            BarIn(kDetailNextMessage);
            EXPECT_EQ(dialog.GetCurrentPanel(), 2) << "the mortgage mode's list";
            ClickIn(CImportLoansDlg::kGetMortgage);
            ASSERT_EQ(static_cast<int>(dialog.GetModel().GetRows().size()), kFetched);
            // The renovation loan, the fourth row.
            if (done) {
                // Rows count from 0, so 3 is the fourth. Choosing it brings the bar to its Done
                // state.
                ClickListRow(CImportLoansDlg::kMortgageList, 3);
                EXPECT_EQ(dialog.GetEntryIndex(), kImportBarDone);
                SaveModal("3166_mortgage.png");
            }
            BarIn(done ? kDetailDoneMessage : kDetailCancelMessage);
        });
        // Comes last because the click runs the import, which needs the callback above already in
        // place.
        ClickField(button);
    }
};

TEST_F(MortgageImport, YesOpensTheMortgageModeAndDoneKeepsTheFilledMortgage) {
    // The renovation loan started before the house was bought (1/2015).
    const std::filesystem::path data = folder / "tconnect.txt";
    // The data is changed before the home dialog opens, so the later fetch finds the earlier
    // start.
    std::string text = ReadText(data.string());
    const std::string renovation = "10 | 1000000 | 1000 | 0 | 4 | 9 | 2020 |";
    // Asserted first, since replace throws when find gives npos. The new text differs only in the
    // year, 2020 becoming 2010.
    ASSERT_NE(text.find(renovation), std::string::npos);
    text.replace(text.find(renovation), renovation.size(), "10 | 1000000 | 1000 | 0 | 4 | 9 | 2010 |");
    WriteText(data.string(), text);
    OpenDialog<CHomeDtlDlg>(house, kHomeDetailTemplate);
    Bar(kDetailNextMessage);
    ASSERT_EQ(Entry(), home_dlg::kOwned) << (boxes.empty() ? std::string() : boxes.back());
    ImportMortgage(home_dlg::kMortgage, true);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Count(6213), 1);
    CLoan* mortgage = Edited().GetFirstLoan();
    ASSERT_NE(mortgage, nullptr) << "kept, not deleted";
    EXPECT_EQ(mortgage->GetSourceName(), "Renovation Loan");
    EXPECT_EQ(mortgage->GetPaymentsPerYear(), 4);
    // The last question names the loan's own start, 9/2010, which is before the purchase in
    // 1/2015. The fixture's Yes then moves the start to 1/2015, as checked below.
    EXPECT_EQ(boxes.back(), FormatTemplate(Message(6926), "9/2010"));
    EXPECT_EQ(mortgage->GetStartDate(), CSDate(2015, 1)) << "Yes fits it to the purchase";

    // Cancel in the import drops the new second mortgage.
    const int loans = doc.GetLoanList().GetSize();
    ImportMortgage(home_dlg::kSecondMortgage, false);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(Edited().GetSecondLoan(), nullptr);
    EXPECT_EQ(doc.GetLoanList().GetSize(), loans);
}

}  // namespace loans_import_test
