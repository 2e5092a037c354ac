// The living-expense graph page and its adjustments dialog on the sample
// couple and on a plan of one: the page's own today's-dollars choice, the
// two shares stored only on a valid change.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/doc_dirty.h"
#include "core/eff_gen.h"
#include "core/plan_event.h"
#include "document/desk_top_book.h"
#include "document/desk_top_list.h"
#include "document/moxdoc.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/host_window.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "results/living_exp_adj_dlg.h"
#include "results/living_exp_gph_dlg.h"
#include "results/model/summary_pages.h"
#include "tests/results/results_ui_fixture.h"

namespace living_exp_pages_test {

// Hears the plan events the plan sends.
struct EventSpy : CEffGen {
    // Events are kept in the order sent, so a test can compare the whole list and catch an extra
    // or a repeated one.
    void OnPlanEvent(int event, PlanEventData) override { events.push_back(event); }
    std::vector<int> events;
};

// The tests run on a plan that is recalculated and then cleared of its marks, so a dirty flag
// found after a dialog closes was set by the steps of the test.
class LivingExpPages : public ResultPagesTest {
protected:
    void SetUp() override {
        ResultPagesTest::SetUp();
        doc.Recalc(nullptr, false, false);
        // Unmarking comes last, so that nothing left by the setup or the recalculation is taken
        // for an effect of the dialog.
        Unmark(doc);
    }
    static void Unmark(CMoxDoc& plan) {
        plan.GetChanges().SetDirtyFlags(0);
        plan.GetChanges().SetModified(false);
    }
    // A spy among the plan's objects, for the tests that recalculate nothing.
    EventSpy& Listen(CMoxDoc& plan) {
        // The plan's list takes ownership, so the reference is bound before the move empties the
        // pointer. It stays good only while the spy remains in that list.
        auto owned = std::make_unique<EventSpy>();
        EventSpy& spy = *owned;
        plan.GetPortfolioList().Add(std::move(owned));
        return spy;
    }
    // The dialog made modeless over the plan, as DoModal would show it.
    std::unique_ptr<CLivingExpAdjDlg> OpenAdjustments(CMoxDoc& plan) {
        auto dialog = std::make_unique<CLivingExpAdjDlg>(plan, CWnd::FromHandle(host));
        EXPECT_TRUE(dialog->Create(CLivingExpAdjDlg::kTemplate, CWnd::FromHandle(host)));
        dialog->ShowWindow(SW_SHOW);
        PumpMessages();
        return dialog;
    }
    // Replaces the field's whole text through the keyboard: everything is selected (0 to -1) and
    // deleted first, otherwise the typed digits would join those already shown.
    static void TypeInto(HWND field, const std::string& text) {
        ::SetFocus(field);
        PumpMessages();
        ::SendMessage(field, EM_SETSEL, 0, -1);
        DeliverKey(field, VK_DELETE, "");
        DeliverText(field, text);
        PumpMessages();
    }
    // Sends the command a click on OK would send. SendMessage returns only when the dialog has
    // handled it, so callers can check the stored values and message boxes straight away.
    static void Ok(CWnd& dialog) {
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        PumpMessages();
    }
};

TEST_F(LivingExpPages, TheGraphKeepsItsOwnTodaysDollarsChoice) {
    CDeskTopBook& book = *doc.GetDeskTopBook();
    // A known starting value: the graph must open with the choice off, and the one click below
    // must then turn it on.
    book.SetOption(kLivingExpenseDollarsOption, 0);
    // Read before the page opens, to be compared after the commit. A page writing to this option
    // instead of its own would show up there.
    const int32_t screenChoice = book.GetOption(8);
    auto page = OpenPage<CLivingExpGphDlg>();
    EXPECT_EQ(page->GetGraph().GetGraphId(), 37);
    EXPECT_FALSE(page->GetGraph().GetTodaysDollars());
    EXPECT_FALSE(page->GetGraph().GetValues().empty());
    SavePng(page->m_hWnd, "living_expense_graph_3061");

    Click(::GetDlgItem(page->m_hWnd, CLivingExpGphDlg::kTodaysDollarsCheck));
    EXPECT_TRUE(page->GetGraph().GetTodaysDollars());
    // The click changes the graph at once; the book's option is checked only after this commit.
    ASSERT_TRUE(page->CommitAndDestroy());
    EXPECT_EQ(book.GetOption(kLivingExpenseDollarsOption), 1);
    EXPECT_EQ(book.GetOption(8), screenChoice) << "the results' screen choice is left alone";

    // Kept in the plan file.
    const std::string path = (folder / "living.bvp").string();
    ASSERT_TRUE(doc.OnSaveDocument(path));
    CMoxDoc reopened;
    {
        // The reopened plan is made current while it loads, and the former one comes back at the
        // end of the block.
        ScopedCurrentPlan current(&reopened);
        ASSERT_TRUE(reopened.OnOpenDocument(path));
    }
    ASSERT_NE(reopened.GetDeskTopBook(), nullptr);
    EXPECT_EQ(reopened.GetDeskTopBook()->GetOption(kLivingExpenseDollarsOption), 1);
    {
        ScopedCurrentPlan current(&reopened);
        ScopedWindowMaking reopenedMaking(&reopened);
        page = OpenPage<CLivingExpGphDlg>();
        EXPECT_EQ(page->GetPlan(), &reopened);
        EXPECT_TRUE(page->GetGraph().GetTodaysDollars()) << "the page opens with its stored choice";
        EXPECT_EQ(::IsDlgButtonChecked(page->m_hWnd, CLivingExpGphDlg::kTodaysDollarsCheck), BST_CHECKED);
        // The page is released here because it was declared before the reopened plan and would
        // otherwise outlive it. The plan is also still current at this point.
        page.reset();
    }
}

TEST_F(LivingExpPages, OkStoresOnlyAChangedShare) {
    // Taken before any dialog opens, as the first case expects this share to come through
    // unchanged.
    const double survivor = doc.GetSurvivorExpenseFactor().Get();
    EventSpy& spy = Listen(doc);
    {
        auto dialog = OpenAdjustments(doc);
        SavePng(dialog->m_hWnd, "living_expense_adjustments_3142");
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dialog->m_hWnd, CLivingExpAdjDlg::kSurvivorEdit)));
        Ok(*dialog);
    }
    EXPECT_EQ(doc.GetChanges().GetDirtyFlags(), 0) << "nothing changed, nothing marked";
    EXPECT_TRUE(spy.events.empty());

    struct Case {
        int field;
        const char* typed;
        double survivor;
        double retirement;
        int event;
    };
    // Shares are typed in percent and stored as fractions, so 90 becomes 0.9. The cases build on
    // each other: the second still expects the 0.9 stored by the first, so their order matters.
    const Case cases[] = {
        {CLivingExpAdjDlg::kRetirementEdit, "90", survivor, 0.9, kRetirementFactorChanged},
        {CLivingExpAdjDlg::kSurvivorEdit, "70", 0.7, 0.9, kSurvivorFactorChanged},
    };
    for (const Case& c : cases) {
        // Marks and events are cleared for each case, otherwise those of the first would satisfy
        // or spoil the checks of the second.
        Unmark(doc);
        spy.events.clear();
        auto dialog = OpenAdjustments(doc);
        TypeInto(::GetDlgItem(dialog->m_hWnd, c.field), c.typed);
        Ok(*dialog);
        EXPECT_DOUBLE_EQ(doc.GetSurvivorExpenseFactor().Get(), c.survivor) << c.typed;
        EXPECT_DOUBLE_EQ(doc.GetRetirementExpenseFactor().Get(), c.retirement) << c.typed;
        EXPECT_TRUE(doc.GetChanges().TestDirty(kDirtySetting)) << c.typed;
        // The braces make a list holding this one event, so a second event, or one for the share
        // left alone, fails the check.
        EXPECT_EQ(spy.events, std::vector<int>{c.event}) << c.typed;
    }
}

TEST_F(LivingExpPages, ATypedShareOutsideItsRangeIsRefusedAndNothingStored) {
    const double retirement = doc.GetRetirementExpenseFactor().Get();
    const double survivor = doc.GetSurvivorExpenseFactor().Get();
    EventSpy& spy = Listen(doc);
    // One value above the range and one below it. The plan is not unmarked between the passes, so
    // the flags cleared in the setup must survive both refusals.
    for (const char* typed : {"250", "-5"}) {
        boxes.clear();
        auto dialog = OpenAdjustments(doc);
        // A valid change goes into the other field first. Were the fields stored one by one as
        // they are read, this 75 could reach the plan before the bad value is refused.
        TypeInto(::GetDlgItem(dialog->m_hWnd, CLivingExpAdjDlg::kSurvivorEdit), "75");
        const HWND field = ::GetDlgItem(dialog->m_hWnd, CLivingExpAdjDlg::kRetirementEdit);
        TypeInto(field, typed);
        Ok(*dialog);
        ASSERT_EQ(boxes.size(), 1u) << typed;
        EXPECT_EQ(boxes[0].helpId, AFX_IDP_PARSE_INT_RANGE) << boxes[0].text;
        EXPECT_EQ(::GetFocus(), field) << "the refused field takes the focus";
        EXPECT_TRUE(::IsWindowVisible(dialog->m_hWnd)) << "the dialog stays open";
        EXPECT_DOUBLE_EQ(doc.GetRetirementExpenseFactor().Get(), retirement) << typed;
        EXPECT_DOUBLE_EQ(doc.GetSurvivorExpenseFactor().Get(), survivor) << "no half of a refused OK is stored";
        EXPECT_EQ(doc.GetChanges().GetDirtyFlags(), 0) << typed;
        EXPECT_TRUE(spy.events.empty()) << typed;
    }
}

TEST_F(LivingExpPages, TheAfterRetirementSpinStopsAtNoneAndTwice) {
    auto dialog = OpenAdjustments(doc);
    const HWND field = ::GetDlgItem(dialog->m_hWnd, CLivingExpAdjDlg::kRetirementEdit);
    struct Case {
        const char* typed;
        UINT key;
        const char* shown;
    };
    // The starting values stand 10 and 5 away from each end, and the key is pressed four times, so
    // the value has to reach the end exactly and stay there under further presses.
    const Case cases[] = {{"190", VK_UP, "200"}, {"195", VK_UP, "200"}, {"10", VK_DOWN, "0"}, {"5", VK_DOWN, "0"}};
    for (const Case& c : cases) {
        TypeInto(field, c.typed);
        for (int press = 0; press < 4; ++press) DeliverKey(field, c.key, "");
        PumpMessages();
        EXPECT_EQ(GetWindowTextString(field).substr(0, std::string(c.shown).size()), c.shown) << c.typed;
        // The check above compares only the beginning of the text, so "05" would pass for "0".
        // Refusing any later digit from 1 to 9 catches that, while a suffix without such digits is
        // allowed.
        EXPECT_EQ(GetWindowTextString(field).find_first_of("123456789", std::string(c.shown).size()), std::string::npos)
            << GetWindowTextString(field);
    }
}

TEST_F(LivingExpPages, WithoutASpouseOnlyTheAfterRetirementShareIsOpen) {
    CMoxDoc single;
    single.InitPlanDefaults();
    Unmark(single);
    // Declared after the plan it points to, so the former current plan is restored before this one
    // is destroyed. The dialog, declared later still, goes first.
    ScopedCurrentPlan current(&single);
    ASSERT_FALSE(single.HasSpouse());
    auto dialog = OpenAdjustments(single);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dialog->m_hWnd, CLivingExpAdjDlg::kSurvivorEdit)));
    TypeInto(::GetDlgItem(dialog->m_hWnd, CLivingExpAdjDlg::kRetirementEdit), "85");
    // OK must work with the survivor field disabled: the 85 typed in the other field is stored as
    // 0.85 and marks the plan.
    Ok(*dialog);
    EXPECT_DOUBLE_EQ(single.GetRetirementExpenseFactor().Get(), 0.85);
    EXPECT_TRUE(single.GetChanges().TestDirty(kDirtySetting));
}

}  // namespace living_exp_pages_test
