// The special asset's detail dialog on an asset of its own: the owner's radios
// (one person in a single plan), the purchase date checks, the entries a
// kept or sold asset walks; the loans (a future purchase's down payment and
// loan, its question, the deletion without a warning); the sale's tax in
// two columns and the proceeds' footnote; Cancel leaving the plan's bytes
// as they were, loans included, and the loan dialog's Cancel the loan; OK
// handing every entry and loan to the plan, surviving a saved plan.

#include "pages/asset_detail_dlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/format_number.h"
#include "core/text_template.h"
#include "pages/loan_detail_dlg.h"
#include "shell/mox_app.h"
#include "tests/pages/asset_pages_fixture.h"

namespace asset_detail_dlg_test {

using namespace asset_dlg;

class AssetDetail : public AssetPagesTest {
protected:
    CAssetDtlDlg& OpenAsset(CAsset* asset) { return OpenDialog<CAssetDtlDlg>(asset, kAssetDetailTemplate); }
    CAssetDtlDlg& Dialog() { return static_cast<CAssetDtlDlg&>(*dialog); }
    // Typed, then Tab: the field commits.
    void Enter(int id, const std::string& text) {
        TypeField(id, text);
        DeliverKey(Field(id), VK_TAB, "");
        PumpMessages();
    }
    // The new asset's future purchase: cost today, down payment, 5 % growth,
    // bought in 6/2028 (two calendar years ahead).
    void EnterFuturePurchase(const std::string& downPayment) {
        ClickField(kFutureBuy);
        Bar(kDetailNextMessage);
        ASSERT_EQ(Entry(), kFuture);
        TypeField(kFutureDate, "6/2028");
        TypeField(kFutureCost, "100000");
        TypeField(kFutureGrowth, "5");
        Enter(kDownPayment, downPayment);
    }
};

TEST_F(AssetDetail, OwnersRadiosFollowThePlan) {
    OpenAsset(cottage);
    EXPECT_TRUE(IsChecked(kBoth)) << "a joint asset has no owner bit";
    EXPECT_EQ(dialog->GetWindowText(), Message(6131) + " Asset");
    CloseDialog();

    doc.GetInfo().SetHasSpouse(0);
    OpenAsset(nullptr);
    EXPECT_EQ(dialog->GetWindowText(), Message(6004) + " Asset");
    EXPECT_TRUE(IsChecked(kYou)) << "a single plan's new asset is the first person's";
    EXPECT_FALSE(IsEnabled(kSpouse));
    EXPECT_FALSE(IsEnabled(kBoth));
    EXPECT_EQ(Edited().GetOwnerKinds(), EffKindsOwnerSelf());
    EXPECT_EQ(Edited().GetName(), Message(6652));
}

TEST_F(AssetDetail, PurchaseDatesAreCheckedAgainstTodayAndTheSale) {
    OpenAsset(cottage);
    Bar(kDetailNextMessage);
    ASSERT_EQ(Entry(), kOwned);
    TypeField(kPurchaseDate, "2/2026");
    Bar(kDetailNextMessage);
    EXPECT_EQ(Entry(), kOwned) << "a current asset bought next month";
    EXPECT_EQ(boxes, std::vector<std::string>{FormatTemplate(Message(6050), "2/2026")});
    CloseDialog();

    boxes.clear();
    OpenAsset(cottage);
    ClickField(kFutureBuy);
    Bar(kDetailNextMessage);
    ASSERT_EQ(Entry(), kFuture);
    EXPECT_EQ(Edited().GetSecondLoan(), nullptr) << "Yes to 6891 drops the second loan";
    TypeField(kFutureDate, "1/2026");
    Bar(kDetailNextMessage);
    EXPECT_EQ(Entry(), kFuture);
    EXPECT_EQ(boxes.back(), FormatTemplate(Message(6053), "1/2026")) << "a future asset bought this month";

    // A future purchase after the sale, then a sale before the purchase.
    ClickField(kGeneral);
    cottage->SetDisposition(CAsset::kSold);
    cottage->SetEndDate(CSDate(2035, 1));
    CloseDialog();
    cottage->SetStartDate(CSDate(2031, 1));
    cottage->Normalize();
    boxes.clear();
    OpenAsset(cottage);
    Bar(kDetailNextMessage);
    ASSERT_EQ(Entry(), kFuture);
    TypeField(kFutureDate, "1/2036");
    Bar(kDetailNextMessage);
    EXPECT_EQ(boxes, std::vector<std::string>{FormatTemplate(Message(6199), "1/2036", "1/2035")});
    TypeField(kFutureDate, "1/2031");
    Bar(kDetailNextMessage);
    Bar(kDetailNextMessage);
    ASSERT_EQ(Entry(), kSale);
    boxes.clear();
    TypeField(kSaleDate, "1/2030");
    Bar(kDetailNextMessage);
    EXPECT_EQ(Entry(), kSale);
    EXPECT_EQ(boxes, std::vector<std::string>{FormatTemplate(Message(6202), "1/2030", "1/2031")});
}

TEST_F(AssetDetail, AKeptAssetEndsAtItsIncomeAndExpense) {
    OpenAsset(cottage);
    Bar(kDetailNextMessage);
    Bar(kDetailNextMessage);
    ASSERT_EQ(Entry(), kIncomeExpense);
    EXPECT_EQ(BarState(), 2) << "Done: a kept asset's last entry";
    Bar(kDetailNextMessage);
    EXPECT_EQ(Entry(), kIncomeExpense);

    Bar(kDetailPrevMessage);
    Bar(kDetailPrevMessage);
    ASSERT_EQ(Entry(), kGeneral);
    ClickField(kSell);
    for (int i = 0; i < 4; ++i) Bar(kDetailNextMessage);
    EXPECT_EQ(Entry(), kTax) << "a sold asset goes on to its sale, tax and proceeds";
    Bar(kDetailNextMessage);
    EXPECT_EQ(Entry(), kProceeds);
    EXPECT_EQ(BarState(), 2);
}

// Back walks the entries of a sold asset to the general one, through the
// purchase the asset has.
TEST_F(AssetDetail, BackWalksTheEntriesInOrder) {
    cottage->SetDisposition(CAsset::kSold);
    cottage->SetEndDate(CSDate(2040, 1));
    OpenAsset(cottage);
    ASSERT_TRUE(dialog->GoToEntry(kProceeds));
    for (const int expected : {kTax, kSale, kIncomeExpense, kOwned, kGeneral, kGeneral}) {
        Bar(kDetailPrevMessage);
        EXPECT_EQ(Entry(), expected);
    }
}

TEST_F(AssetDetail, AFuturePurchasesDownPaymentAndLoan) {
    OpenAsset(nullptr);
    EnterFuturePurchase("20");
    EXPECT_EQ(FieldText(kCostSentence), "In 6/2028, this asset will cost you $110,250.");
    EXPECT_EQ(FieldText(kLoanSentence),
              "You need to make a down payment of $22,050 and take out a loan of $88,200 in "
              "future dollars to finance the purchase.");
    CAsset* asset = &Edited();
    std::string name;
    double opening = 0, growth = 0;
    bool future = false;
    WithOpenModal<CLoanDtlDlg>([&](CLoanDtlDlg& loanDialog) {
        const CLoan* loan = asset->GetFirstLoan();
        name = loan->GetName();
        opening = loan->GetOpeningValueToday().Get();
        growth = loan->GetOpeningBalance().GetFirstRate().GetRate();
        future = loan->IsFutureLoan();
        loanDialog.PostMessage(kDetailCancelMessage);
    });
    ClickField(kLoan);
    EXPECT_EQ(name, "Loan for " + Message(6652));
    EXPECT_DOUBLE_EQ(opening, 80000.0);
    EXPECT_DOUBLE_EQ(growth, 0.05);
    EXPECT_TRUE(future);
    EXPECT_EQ(asset->GetFirstLoan(), nullptr) << "cancelled: the new loan is gone again";
    EXPECT_FALSE(IsEnabled(kDeleteLoan));

    WithOpenModal<CLoanDtlDlg>([](CLoanDtlDlg& loanDialog) { loanDialog.PostMessage(kDetailDoneMessage); });
    ClickField(kLoan);
    ASSERT_NE(asset->GetFirstLoan(), nullptr) << "kept on OK";
    EXPECT_TRUE(IsEnabled(kDeleteLoan));
    EXPECT_EQ(FieldText(kLoanSentence),
              "You will make a down payment of $22,050 and take out a loan of $88,200 in "
              "future dollars to finance the purchase.");
}

TEST_F(AssetDetail, AFullDownPaymentNeverAsksForTheLoan) {
    OpenAsset(nullptr);
    EnterFuturePurchase("100");
    Bar(kDetailNextMessage);
    EXPECT_EQ(Entry(), kIncomeExpense);
    EXPECT_EQ(Count(6911), 0);

    Bar(kDetailPrevMessage);
    ASSERT_EQ(Entry(), kFuture);
    Enter(kDownPayment, "99");
    answer = IDNO;
    Bar(kDetailNextMessage);
    EXPECT_EQ(boxes, std::vector<std::string>{FormatTemplate(Message(6911), "99")});
    EXPECT_EQ(Entry(), kIncomeExpense) << "No goes on without a loan";
    Bar(kDetailPrevMessage);
    EXPECT_EQ(FieldText(kDownPayment), "100") << "an asset without a loan keeps no down payment";
}

TEST_F(AssetDetail, LoansAreDeletedWithoutAQuestionWhenWarningsAreOff) {
    app->GetProgramProfile().SetWarnBeforeDeleting(false);
    OpenAsset(cottage);
    Bar(kDetailNextMessage);
    ASSERT_EQ(Entry(), kOwned);
    EXPECT_TRUE(IsEnabled(kDeleteSecondLoan));
    ClickField(kDeleteSecondLoan);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Edited().GetSecondLoan(), nullptr);
    EXPECT_FALSE(IsEnabled(kDeleteSecondLoan));
    EXPECT_EQ(::GetFocus(), Field(kSecondLoan));
    CloseDialog();

    app->GetProgramProfile().SetWarnBeforeDeleting(true);
    OpenAsset(cottage);
    Bar(kDetailNextMessage);
    answer = IDNO;
    ClickField(kDeleteFirstLoan);
    EXPECT_EQ(Count(6126), 1);
    EXPECT_NE(Edited().GetFirstLoan(), nullptr) << "No keeps it";
}

TEST_F(AssetDetail, TheTaxOnTheGainInTwoColumns) {
    struct Case {
        const char* what;
        bool spouse;
        CFlagSet owner;
        double value, commission;
        const char* you[6];
        const char* yourSpouse[6];
    };
    // Bought for 150,000, sold 1/2035 with no growth.
    const Case cases[] = {
        {"joint, both taxed on half",
         true,
         CFlagSet(),
         200000,
         0,
         {"$100,000", "$75,000", "$0", "$25,000", "$12,500", "$6,688"},
         {"$100,000", "$75,000", "$0", "$25,000", "$12,500", "$6,688"}},
        {"the spouse's",
         true,
         EffKindsOwnerSpouse(),
         200000,
         0,
         {"$0", "$0", "$0", "$0", "$0", "$0"},
         {"$200,000", "$150,000", "$0", "$50,000", "$25,000", "$13,375"}},
        {"joint in a single plan: all the first person's",
         false,
         CFlagSet(),
         200000,
         0,
         {"$200,000", "$150,000", "$0", "$50,000", "$25,000", "$13,375"},
         {"$0", "$0", "$0", "$0", "$0", "$0"}},
        {"sold below cost and commission",
         true,
         EffKindsOwnerSelf(),
         155000,
         5,
         {"$155,000", "$150,000", "$7,750", "$0", "$0", "$0"},
         {"$0", "$0", "$0", "$0", "$0", "$0"}},
    };
    for (const Case& c : cases) {
        doc.GetInfo().SetHasSpouse(c.spouse ? 1 : 0);
        cottage->SetKinds(EffKindsAssets() | c.owner);
        cottage->SetValueAmount(c.value);
        cottage->SetSellingCostPercent(c.commission);
        cottage->SetTaxRateSelf(0.535);
        cottage->SetTaxRateSpouse(0.535);
        cottage->SetDisposition(CAsset::kSold);
        cottage->SetEndDate(CSDate(2035, 1));
        OpenAsset(cottage);
        ASSERT_TRUE(dialog->GoToEntry(kTax));
        EXPECT_EQ(FieldText(kTaxableLabel), "= Taxable capital gain of (50% of gain)");
        for (int row = 0; row < 6; ++row) {
            EXPECT_EQ(FieldText(kYourRows[row]), c.you[row]) << c.what << " row " << row;
            EXPECT_EQ(FieldText(kSpouseRows[row]), c.yourSpouse[row]) << c.what << " row " << row;
        }
    }
}

TEST_F(AssetDetail, TheProceedsFootnote) {
    cottage->SetDisposition(CAsset::kSold);
    cottage->SetEndDate(CSDate(2035, 1));
    cottage->DeleteSecondLoan();
    cottage->DeleteFirstLoan();
    cottage->SetPurchasePrice(200000.0);
    // All of the price goes in commission: nothing is left.
    cottage->SetSellingCostPercent(100.0);
    OpenAsset(cottage);
    ASSERT_TRUE(dialog->GoToEntry(kProceeds));
    EXPECT_EQ(FieldText(kProceedsRows[4]), "$0");
    EXPECT_EQ(FieldText(kFootnote), "You have no proceeds to invest.");

    cottage->SetSellingCostPercent(0.0);
    cottage->AttachFirstLoan(NewLoan("Big loan", CSDate(2025, 1), 900000.0));
    OpenAsset(cottage);
    ASSERT_TRUE(dialog->GoToEntry(kProceeds));
    const double owed = -cottage->GetNetSaleProceeds().Get();
    ASSERT_GT(owed, 0);
    EXPECT_EQ(FieldText(kFootnote), FormatTemplate("You have no proceeds to invest. In fact, you will need to withdraw "
                                                   "$%1 in future dollars to complete the sale of this asset.",
                                                   FormatMoney(owed, 0)));
}

TEST_F(AssetDetail, CancelGivesThePlanBackByteForByte) {
    // A personal loan after the cottage's two: the loans keep their places.
    doc.GetLoanList().Add(NewLoan("Car", CSDate(2024, 1), 30000.0));
    doc.GetChanges().SetModified(false);
    const std::vector<uint8_t> before = SaveBytes();
    OpenAsset(cottage);
    TypeField(kName, "Chalet");
    Bar(kDetailNextMessage);
    ASSERT_EQ(Entry(), kOwned);
    TypeField(kValue, "250000");
    ClickField(kDeleteFirstLoan);
    ASSERT_EQ(Edited().GetFirstLoan(), nullptr);
    WithOpenModal<CLoanDtlDlg>([](CLoanDtlDlg& loanDialog) { loanDialog.PostMessage(kDetailDoneMessage); });
    ClickField(kFirstLoan);
    ASSERT_NE(Edited().GetFirstLoan(), nullptr) << "a new first loan";
    ClickField(kDeleteSecondLoan);
    Bar(kDetailNextMessage);
    Bar(kDetailCancelMessage);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(cottage->GetName(), "Cottage");
    EXPECT_EQ(SaveBytes(), before) << "the loans back in their places";
    EXPECT_FALSE(doc.GetChanges().GetModified());

    const int assets = doc.GetAssetList().GetSize();
    OpenAsset(nullptr);
    TypeField(kName, "Never kept");
    Bar(kDetailNextMessage);
    Bar(kDetailCancelMessage);
    CloseDialog();
    EXPECT_EQ(doc.GetAssetList().GetSize(), assets);
    EXPECT_EQ(SaveBytes(), before) << "no new asset left";
}

TEST_F(AssetDetail, TheLoansDialogEditsACopyAndOkHandsTheLoansToThePlan) {
    const int loans = doc.GetLoanList().GetSize();
    OpenAsset(cottage);
    Bar(kDetailNextMessage);
    ASSERT_EQ(Entry(), kOwned);
    const auto renameLoan = [this](const char* name, UINT end) {
        WithOpenModal<CLoanDtlDlg>([this, name, end](CLoanDtlDlg& loanDialog) {
            // Typed, then Tab: the field commits into the loan the dialog edits.
            HWND field = ::GetDlgItem(loanDialog.m_hWnd, loan_dlg::kName);
            TypeInto(field, name);
            DeliverKey(field, VK_TAB, "");
            PumpMessages();
            loanDialog.PostMessage(end);
        });
    };
    renameLoan("Renamed", kDetailCancelMessage);
    ClickField(kFirstLoan);
    EXPECT_EQ(Edited().GetFirstLoan()->GetName(), "Cottage loan") << "the loan's Cancel leaves it as it was";
    renameLoan("Cottage mortgage", kDetailDoneMessage);
    ClickField(kFirstLoan);
    EXPECT_EQ(Edited().GetFirstLoan()->GetName(), "Cottage mortgage");
    ClickField(kDeleteSecondLoan);
    EXPECT_EQ(cottage->GetFirstLoan()->GetName(), "Cottage loan") << "the plan unchanged before OK";
    EXPECT_NE(cottage->GetSecondLoan(), nullptr);

    Bar(kDetailNextMessage);
    ASSERT_EQ(Entry(), kIncomeExpense);
    Bar(kDetailDoneMessage);
    EXPECT_FALSE(IsOpen());
    ASSERT_NE(cottage->GetFirstLoan(), nullptr);
    EXPECT_EQ(cottage->GetFirstLoan()->GetName(), "Cottage mortgage");
    EXPECT_EQ(cottage->GetSecondLoan(), nullptr);
    EXPECT_EQ(doc.GetLoanList().GetSize(), loans - 1) << "the second loan left the plan, no loan doubled";
    EXPECT_GE(doc.GetLoanList().Find(cottage->GetFirstLoan()), 0);
}

TEST_F(AssetDetail, OkKeepsEveryEntryThroughASavedPlan) {
    OpenAsset(cottage);
    TypeField(kName, "Chalet");
    ClickField(kSell);
    Bar(kDetailNextMessage);
    TypeField(kPurchaseCost, "160000");
    TypeField(kValue, "210000");
    TypeField(kGrowth, "2");
    Bar(kDetailNextMessage);
    Bar(kDetailNextMessage);
    ASSERT_EQ(Entry(), kSale);
    TypeField(kSaleDate, "6/2040");
    TypeField(kCommission, "4");
    Bar(kDetailNextMessage);
    TypeField(kYourRate, "30");
    TypeField(kSpouseRate, "40");
    Bar(kDetailNextMessage);
    ASSERT_EQ(Entry(), kProceeds);
    Bar(kDetailDoneMessage);
    EXPECT_FALSE(IsOpen());
    LoadBytes(SaveBytes());
    const CAsset* a = doc.GetAssetList().GetAsset(0);
    EXPECT_EQ(a->GetName(), "Chalet");
    EXPECT_DOUBLE_EQ(a->GetPurchasePrice().Get(), 160000.0);
    EXPECT_DOUBLE_EQ(a->GetValueAmount().Get(), 210000.0);
    EXPECT_DOUBLE_EQ(a->GetGrowthRate().GetRate(), 0.02);
    EXPECT_EQ(a->GetEndDate(), CSDate(2040, 6));
    EXPECT_DOUBLE_EQ(a->GetSellingCostPercent().Get(), 4.0);
    EXPECT_DOUBLE_EQ(a->GetTaxRateSelf().Get(), 0.3);
    EXPECT_DOUBLE_EQ(a->GetTaxRateSpouse().Get(), 0.4);
    EXPECT_TRUE(a->IsDisposition(CAsset::kSold));
}

}  // namespace asset_detail_dlg_test
