// The income and expense of an asset through its dialog's buttons: a copy
// of the asset edited, taken over only on OK; an amount of 0 is none (Add
// New), Delete sets it to 0; the dates follow the asset while the child
// lasts as long as it is owned; a future asset's expense starting before
// the purchase asks first.

#include "pages/asset_child_dlg.h"

#include <gtest/gtest.h>

#include <string>

#include "core/effect_selector.h"
#include "core/format_amount.h"
#include "core/growth_rate.h"
#include "core/indexed_amount.h"
#include "core/kind_sets.h"
#include "core/text_template.h"
#include "pages/asset_detail_dlg.h"
#include "plan/expense.h"
#include "plan/special_income.h"
#include "tests/pages/asset_pages_fixture.h"

namespace asset_child_dlg_test {

using namespace asset_dlg;

constexpr int kAmount = 1264;
constexpr int kLinked = 1276;
constexpr int kOwnDates = 1267;
constexpr int kStart = 1274;
constexpr int kEnd = 1271;

class AssetChild : public AssetPagesTest {
protected:
    void OpenIncomeAndExpense() {
        OpenDialog<CAssetDtlDlg>(cottage, kAssetDetailTemplate);
        ASSERT_TRUE(dialog->GoToEntry(kIncomeExpense));
    }
    // The expense of the asset the dialog edits.
    double Expense() const { return Edited().GetExpenseChild()->GetIndexedAmt()->GetAmount().Get(); }
    static std::string TextOf(HWND window, int id) { return ::GetWindowTextString(::GetDlgItem(window, id)); }
    void ClickIn(HWND window, int id) {
        RECT r;
        HWND item = ::GetDlgItem(window, id);
        ::GetClientRect(item, &r);
        DeliverClick(item, 6, r.bottom / 2);
        PumpMessages();
    }
    // The expense dialog opened by its button, the action run on it.
    void OnExpenseDialog(std::function<void(CAssetExpDtlDlg&)> action) {
        WithOpenModal<CAssetExpDtlDlg>(action);
        ClickField(kExpense);
    }
};

TEST_F(AssetChild, AnExpenseOfZeroIsAddedAndDeleted) {
    OpenIncomeAndExpense();
    EXPECT_FALSE(IsEnabled(kDeleteExpense));
    std::string caption;
    OnExpenseDialog([&](CAssetExpDtlDlg& d) {
        caption = d.GetWindowText();
        TypeInto(::GetDlgItem(d.m_hWnd, kAmount), "1200");
        d.PostMessage(kDetailDoneMessage);
    });
    EXPECT_EQ(caption, Message(6004) + " Expenses For Asset");
    EXPECT_DOUBLE_EQ(Expense(), 1200.0);
    EXPECT_TRUE(IsEnabled(kDeleteExpense));

    ClickField(kDeleteExpense);
    EXPECT_EQ(Count(6124), 1);
    EXPECT_DOUBLE_EQ(Expense(), 0.0);
    EXPECT_NE(Edited().GetExpenseChild(), nullptr) << "the child stays";
    EXPECT_FALSE(IsEnabled(kDeleteExpense));
    OnExpenseDialog([&](CAssetExpDtlDlg& d) {
        caption = d.GetWindowText();
        d.PostMessage(kDetailCancelMessage);
    });
    EXPECT_EQ(caption, Message(6004) + " Expenses For Asset");
}

TEST_F(AssetChild, CancelLeavesTheAssetsExpenseAlone) {
    cottage->GetExpenseChild()->GetIndexedAmt()->SetAmount(800.0);
    OpenIncomeAndExpense();
    std::string caption;
    OnExpenseDialog([&](CAssetExpDtlDlg& d) {
        caption = d.GetWindowText();
        TypeInto(::GetDlgItem(d.m_hWnd, kAmount), "5000");
        d.PostMessage(kDetailCancelMessage);
    });
    EXPECT_EQ(caption, Message(6131) + " Expenses For Asset");
    EXPECT_DOUBLE_EQ(Expense(), 800.0);
}

TEST_F(AssetChild, DatesFollowTheAssetWhileItIsOwned) {
    OpenIncomeAndExpense();
    bool startEnabled = true, startAfterOwn = false;
    std::string start;
    OnExpenseDialog([&](CAssetExpDtlDlg& d) {
        HWND w = d.m_hWnd;
        ASSERT_EQ(::IsDlgButtonChecked(w, kLinked), BST_CHECKED);
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(w, kStart)));
        ClickIn(w, kOwnDates);
        startAfterOwn = ::IsWindowEnabled(::GetDlgItem(w, kStart)) != 0;
        TypeInto(::GetDlgItem(w, kStart), "1/2030");
        ClickIn(w, kLinked);
        startEnabled = ::IsWindowEnabled(::GetDlgItem(w, kStart)) != 0;
        start = TextOf(w, kStart);
        d.PostMessage(kDetailCancelMessage);
    });
    EXPECT_TRUE(startAfterOwn);
    EXPECT_FALSE(startEnabled);
    EXPECT_EQ(start, "1/2020") << "the asset's purchase again";
}

TEST_F(AssetChild, AFutureAssetsExpenseBeforeItsPurchaseAsks) {
    for (const bool future : {false, true}) {
        if (future) {
            cottage->SetStartDate(CSDate(2031, 1));
            cottage->Normalize();
        }
        boxes.clear();
        answer = IDNO;
        OpenIncomeAndExpense();
        bool stayed = false;
        OnExpenseDialog([&](CAssetExpDtlDlg& d) {
            TypeInto(::GetDlgItem(d.m_hWnd, kAmount), "900");
            ClickIn(d.m_hWnd, kOwnDates);
            TypeInto(::GetDlgItem(d.m_hWnd, kStart), "1/2019");
            d.SendMessage(kDetailDoneMessage);
            PumpMessages();
            stayed = ::IsWindow(d.m_hWnd) && ::IsWindowVisible(d.m_hWnd);
            if (stayed) d.PostMessage(kDetailCancelMessage);
        });
        EXPECT_EQ(boxes.size(), future ? 1u : 0u) << (future ? "future" : "current");
        if (future) {
            EXPECT_EQ(boxes[0], FormatTemplate(Message(6052), "1/2019", "1/2031"));
        }
        EXPECT_EQ(stayed, future) << "No keeps the dialog";
        CloseDialog();
    }
}

TEST_F(AssetChild, AnIncomeWithItsTaxRates) {
    doc.GetInfo().SetHasSpouse(0);
    OpenIncomeAndExpense();
    bool spouseRateShown = true;
    WithOpenModal<CAssetIncDtlDlg>([&](CAssetIncDtlDlg& d) {
        spouseRateShown = ::IsWindowVisible(::GetDlgItem(d.m_hWnd, 8212)) != 0;
        TypeInto(::GetDlgItem(d.m_hWnd, 1364), "12000");
        TypeInto(::GetDlgItem(d.m_hWnd, 8211), "30");
        d.PostMessage(kDetailDoneMessage);
    });
    ClickField(kIncome);
    EXPECT_FALSE(spouseRateShown) << "a single plan's income has one rate";
    const CSpecialInc* income = Edited().GetIncomeChild();
    EXPECT_DOUBLE_EQ(income->GetIndexedAmt()->GetAmount().Get(), 12000.0);
    EXPECT_DOUBLE_EQ(income->GetTaxRateSelf().Get(), 0.3);
    EXPECT_TRUE(IsEnabled(kDeleteIncome));
}

// The cottage (bought 1/2020) earns 21,600 a year as of today, growing 3 %:
// the sentence names what the plan pays today, as the projection does, not
// the amount taken back to the purchase.
TEST_F(AssetChild, TheIncomeSentenceShowsWhatThePlanPaysToday) {
    cottage->GetIncomeChild()->GetIndexedAmt()->SetRates(RateSpec::Fixed(0.03));
    OpenIncomeAndExpense();
    std::string sentence;
    WithOpenModal<CAssetIncDtlDlg>([&](CAssetIncDtlDlg& d) {
        HWND amount = ::GetDlgItem(d.m_hWnd, 1364);
        TypeInto(amount, "21600");
        DeliverKey(amount, VK_TAB, "");
        PumpMessages();
        sentence = TextOf(d.m_hWnd, 1376);
        PaintNow(d.m_hWnd);
        EXPECT_TRUE(SaveWindowPng(d.m_hWnd, Picture("asset_income_sentence.png")));
        d.PostMessage(kDetailDoneMessage);
    });
    ClickField(kIncome);
    Bar(kDetailDoneMessage);
    doc.Recalc(nullptr, false, false);
    EffectSelector income;
    income.AttachKinds(&doc.GetEffectList(EffectList::Inflows), EffKindsAssetIncome());
    const double paid = income.SumAtDate(TodaySDate(), kSumWholeYear).Get();
    EXPECT_DOUBLE_EQ(paid, 21600.0);
    EXPECT_EQ(sentence, "The income amount is $" + FormatAmount(paid, 0, true, false) + " starting today.");
}

}  // namespace asset_child_dlg_test
