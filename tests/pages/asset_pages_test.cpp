// The special assets, homes and stock options registers in the notebook:
// the kind filters keep assets and grants apart in their shared list; a buy
// date typed into the future for an asset with a second loan asks first;
// the sell date must follow the buy date; a number of shares keeps its
// whole part; deleting a home recalculates the others.

#include "pages/asset_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/pages/asset_pages_fixture.h"

namespace asset_pages_test {

class AssetRegisters : public AssetPagesTest {
protected:
    CFORegDlg* OpenPage(const CRuntimeClass* pageClass) {
        page = static_cast<CFORegDlg*>(Open(pageClass, 0));
        return page;
    }
    // The row left by Tab from the last column: it commits.
    void CommitRow(int lastColumn) {
        ::SetFocus(Editor(lastColumn));
        PumpMessages();
        Key(VK_TAB);
    }
};

TEST_F(AssetRegisters, AssetsAndGrantsNeverShowInEachOthersRegister) {
    ASSERT_NE(OpenPage(RUNTIME_CLASS(CAssetsDlg)), nullptr);
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(page->GetCellText(0, 1), "Cottage");
    EXPECT_EQ(page->GetCellText(0, 2), "1/2020");
    EXPECT_EQ(page->GetCellText(0, 4), "200,000");

    ASSERT_NE(OpenPage(RUNTIME_CLASS(CStockDlg)), nullptr);
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(page->GetCellText(0, 1), "Grant");
    EXPECT_EQ(page->GetCellText(0, 2), "1/2028");
    EXPECT_EQ(page->GetCellText(0, 3), "1,000");

    ASSERT_NE(OpenPage(RUNTIME_CLASS(CHomesDlg)), nullptr);
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(page->GetCellText(0, 1), "House");
}

TEST_F(AssetRegisters, AFutureBuyDateAsksBeforeTheSecondLoanGoes) {
    ASSERT_NE(OpenPage(RUNTIME_CLASS(CAssetsDlg)), nullptr);
    answer = IDNO;
    TypeIn(2, "6/2027");
    CommitRow(4);
    EXPECT_EQ(Count(6891), 1);
    EXPECT_EQ(::GetFocus(), Editor(2)) << "No keeps the row in edit on the buy date";
    EXPECT_NE(cottage->GetSecondLoan(), nullptr);
    EXPECT_EQ(cottage->GetStartDate(), CSDate(2020, 1));

    answer = IDYES;
    const int loans = doc.GetLoanList().GetSize();
    CommitRow(4);
    EXPECT_EQ(Count(6891), 2);
    EXPECT_EQ(cottage->GetStartDate(), CSDate(2027, 6));
    EXPECT_TRUE(cottage->IsFuturePurchase());
    EXPECT_EQ(cottage->GetSecondLoan(), nullptr) << "a future asset keeps one loan";
    EXPECT_NE(cottage->GetFirstLoan(), nullptr);
    EXPECT_EQ(doc.GetLoanList().GetSize(), loans - 1);
}

TEST_F(AssetRegisters, ASellDateBeforeTheBuyDateFails) {
    for (const CRuntimeClass* pageClass : {RUNTIME_CLASS(CAssetsDlg), RUNTIME_CLASS(CHomesDlg)}) {
        ASSERT_NE(OpenPage(pageClass), nullptr);
        boxes.clear();
        TypeIn(2, "1/2031");
        TypeIn(3, "1/2030");
        CommitRow(4);
        EXPECT_EQ(boxes, std::vector<std::string>{Message(6205)}) << pageClass->m_lpszClassName;
        EXPECT_NE(::GetFocus(), Editor(4)) << "the row stays in edit";
        // Nor does the page let the row go unseen: leaving it asks again.
        boxes.clear();
        EXPECT_FALSE(book->GoToPage(RUNTIME_CLASS(CIntroChoosePlanDlg), 0));
        EXPECT_EQ(boxes, std::vector<std::string>{Message(6205)}) << pageClass->m_lpszClassName;
        TypeIn(3, "1/2032");
    }
}

TEST_F(AssetRegisters, AFractionOfAShareIsDropped) {
    ASSERT_NE(OpenPage(RUNTIME_CLASS(CStockDlg)), nullptr);
    TypeIn(3, "1500.7");
    CommitRow(3);
    EXPECT_EQ(grant->GetNumOptions(), 1500u);
    EXPECT_DOUBLE_EQ(grant->GetPurchasePrice().Get(), 15000.0) << "the cost follows the number";
}

TEST_F(AssetRegisters, DeletingAHomeRecalculatesTheOthers) {
    auto second = std::make_unique<CHome>("Condo", CFlagSet(), CSDate(2030, 6), CSDate::EndOfPlan(), 400000.0,
                                          CSDate(2026, 1), 0.0);
    CHome* condo = second.get();
    doc.GetHomeList().Add(std::move(second));
    ASSERT_NE(OpenPage(RUNTIME_CLASS(CHomesDlg)), nullptr);
    ASSERT_EQ(Rows(), 2);
    condo->ClearFlags(0xFFFF);
    ClickRow(0);
    Click(kRegDeleteButtonId);
    ASSERT_EQ(doc.GetHomeList().GetSize(), 1);
    EXPECT_TRUE(condo->TestFlagBit(CEffGen::kFlagRebuild));

    // Another asset is left alone when an asset goes.
    auto boat = std::make_unique<CAsset>("Boat", EffKindsOwnerSelf(), CSDate(2022, 1), CSDate::EndOfPlan(), 40000.0,
                                         CSDate(2026, 1), 30000.0);
    CAsset* kept = boat.get();
    doc.GetAssetList().Add(std::move(boat));
    ASSERT_NE(OpenPage(RUNTIME_CLASS(CAssetsDlg)), nullptr);
    kept->ClearFlags(0xFFFF);
    ClickRow(0);
    ASSERT_EQ(page->GetItemObject(page->GetCurSel()), cottage);
    Click(kRegDeleteButtonId);
    EXPECT_FALSE(kept->TestFlagBit(CEffGen::kFlagRebuild));
}

// A buy date typed as an event of the register's own plan that lies ahead is
// a future purchase too: the second loan's question comes first. Another
// plan current, whose retirement is past, changes nothing.
TEST_F(AssetRegisters, ABuyDateAtALaterEventAsksBeforeTheSecondLoanGoes) {
    const CStrDateA& events = doc.GetEventDates();
    const int retire = event_date::kYouRetire - 1;
    ASSERT_LT(TodaySDate(), events.GetDateAt(retire));
    CMoxDoc other;
    other.InitEventDates();
    other.GetEventDates().At(retire).SetDate(CSDate(2020, 1));
    const ScopedCurrentPlan otherCurrent(&other);
    ASSERT_NE(OpenPage(RUNTIME_CLASS(CAssetsDlg)), nullptr);
    answer = IDNO;
    struct Case {
        std::string typed;
        int asked;  // questions so far
    };
    const Case cases[] = {{events.GetTextAt(retire), 1}, {"6/2027", 2}, {"1/2020", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TypeIn(2, c.typed);
        CommitRow(4);
        EXPECT_EQ(Count(6891), c.asked);
    }
    EXPECT_EQ(cottage->GetStartDate(), CSDate(2020, 1)) << "the buy date typed back commits";
    EXPECT_NE(cottage->GetSecondLoan(), nullptr);
}

}  // namespace asset_pages_test
