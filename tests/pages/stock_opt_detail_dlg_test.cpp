// The stock option grant's detail dialog: a new grant of the first person
// exercised in two years, the cost and value of its options, the tax on the
// gain at the exercise, an exercise date gone past refused at OK; Cancel of
// a new grant leaves none.

#include "pages/stock_opt_detail_dlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/pages/asset_pages_fixture.h"

namespace stock_opt_detail_dlg_test {

using namespace stock_dlg;

class StockOptDetail : public AssetPagesTest {
protected:
    CStockOptDtlDlg& OpenGrant(CStockOpt* option) {
        return OpenDialog<CStockOptDtlDlg>(option, kStockOptDetailTemplate);
    }
    CStockOpt* Newest() {
        return static_cast<CStockOpt*>(doc.GetAssetList().GetAsset(doc.GetAssetList().GetSize() - 1));
    }
};

TEST_F(StockOptDetail, ANewGrantsCostValueAndTax) {
    const int assets = doc.GetAssetList().GetSize();
    OpenGrant(nullptr);
    EXPECT_EQ(dialog->GetWindowText(), Message(6004) + " Asset");
    ASSERT_EQ(doc.GetAssetList().GetSize(), assets) << "the plan takes it on OK only";
    auto* option = static_cast<CStockOpt*>(&Edited());
    EXPECT_EQ(option->GetName(), Message(50201));
    EXPECT_EQ(option->GetOwnerKinds(), EffKindsOwnerSelf());
    EXPECT_EQ(option->GetEndDate(), CSDate(2028, 1)) << "two years from today";
    EXPECT_TRUE(IsChecked(kYou));

    TypeField(kNumber, "1000");
    TypeField(kOptionPrice, "10");
    TypeField(kMarketValue, "25");
    TypeField(kGrowth, "0");
    Bar(kDetailNextMessage);
    ASSERT_EQ(Entry(), kTax);
    EXPECT_DOUBLE_EQ(option->GetPurchasePrice().Get(), 10000.0);
    EXPECT_DOUBLE_EQ(option->GetValueToday().Get(), 25000.0);
    EXPECT_EQ(FieldText(kYourRows[0]), "$25,000");
    EXPECT_EQ(FieldText(kYourRows[1]), "$10,000");
    EXPECT_EQ(FieldText(kYourRows[2]), "$15,000");
    EXPECT_EQ(FieldText(kYourRows[3]), "$7,500");
    EXPECT_EQ(FieldText(kSpouseRows[4]), "$0");
    EXPECT_EQ(BarState(), 2);
    Bar(kDetailDoneMessage);
    EXPECT_FALSE(IsOpen());
    LoadBytes(SaveBytes());
    ASSERT_EQ(doc.GetAssetList().GetSize(), assets + 1);
    const CStockOpt* reloaded = Newest();
    EXPECT_EQ(reloaded->GetNumOptions(), 1000u);
    EXPECT_DOUBLE_EQ(reloaded->GetOptionPrice().Get(), 10.0);
    EXPECT_DOUBLE_EQ(reloaded->GetMarketValue().Get(), 25.0);
}

TEST_F(StockOptDetail, ASinglePlanOffersNoSpouse) {
    doc.GetInfo().SetHasSpouse(0);
    OpenGrant(grant);
    EXPECT_FALSE(IsEnabled(kSpouse));
}

TEST_F(StockOptDetail, AnExerciseGonePastIsRefusedAtOk) {
    grant->SetEndDate(CSDate(2025, 6));
    OpenGrant(grant);
    Bar(kDetailNextMessage);
    ASSERT_EQ(Entry(), kTax);
    Bar(kDetailDoneMessage);
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(boxes, std::vector<std::string>{Message(6607)});
}

TEST_F(StockOptDetail, AnExerciseAtALaterEventIsTakenAtOk) {
    grant->SetEndDate(CSDate::YouRetire());
    OpenGrant(grant);
    Bar(kDetailNextMessage);
    ASSERT_EQ(Entry(), kTax);
    Bar(kDetailDoneMessage);
    EXPECT_FALSE(IsOpen());
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(grant->GetEndDate(), CSDate::YouRetire());
}

TEST_F(StockOptDetail, CancelOfANewGrantLeavesNone) {
    const std::vector<uint8_t> before = SaveBytes();
    OpenGrant(nullptr);
    TypeField(kName, "Never kept");
    Bar(kDetailCancelMessage);
    CloseDialog();
    EXPECT_EQ(SaveBytes(), before);

    OpenGrant(grant);
    TypeField(kNumber, "2000");
    Bar(kDetailNextMessage);
    Bar(kDetailCancelMessage);
    EXPECT_EQ(grant->GetNumOptions(), 1000u);
    EXPECT_EQ(SaveBytes(), before);
}

}  // namespace stock_opt_detail_dlg_test
