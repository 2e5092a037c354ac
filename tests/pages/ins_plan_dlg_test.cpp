// The insurance planner on the sample couple with the fixture policies, a
// loan in force today, a dependant and future events: the tabs prepared for
// the person, the Final Expenses rules and checks, the events and each
// person's choices, the needs shown by their rules, every way out ending the
// analysis, Cancel giving the plan back, OK's inputs through a save, each
// person's view options, and each tab's picture.

#include "pages/ins_plan_dlg.h"

#include <gtest/gtest.h>

#include <numeric>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/format_number.h"
#include "core/kind_sets.h"
#include "core/string_db.h"
#include "document/desk_top_book.h"
#include "plan/dependent.h"
#include "plan/ins_info.h"
#include "plan/loan.h"
#include "plan/special_exp.h"
#include "platform/win/host_window.h"
#include "tests/pages/insurance_pages_fixture.h"
#include "tests/support/when_shown.h"
#include "toolkit/controls/toolkit_resources.h"
#include "toolkit/engines/graph_engine.h"
#include "toolkit/panels/control_bar.h"
#include "toolkit/panels/tab_ctl.h"

namespace ins_plan_dlg_test {

// Drives the insurance planner as a user would, on a plan shared by all the runs of a test. Run
// opens the dialog for person 0 or 1 and hands it to the test's steps, which change tabs, type,
// click, check what is shown and must end the dialog themselves. The dialog is gone when Run
// returns, so its fields are checked inside the steps, and what it left behind is checked
// afterwards in the plan, the person's needs record and the desk top book's options. The string
// database and the graph engine are up for the whole test.
class Planner : public InsurancePagesTest {
protected:
    void SetUp() override {
        InsurancePagesTest::SetUp();
        // Db reads the expected texts from this database, so it has to be open before a test body
        // runs.
        ASSERT_TRUE(OpenStringDb(std::string(MOX_RUNTIME_DIR) + "/moxstr.sdb"));
        ASSERT_TRUE(GraphEngineInit(GraphStartupRecord{TRUE, AfxGetInstanceHandle(), kZoomCursorId}));
        GraphEngineStartup(1, 0, 0);
        // The planner's view options are kept in this book, and the tests use it without a null
        // check. It is added only if the plan has none.
        if (doc.GetDeskTopBook() == nullptr) doc.GetDeskTops().Add(std::make_unique<CDeskTopBook>());
        doc.GetObjectLists().GetYourInsInfo()->SetNeed(600000.0);
        doc.GetObjectLists().GetSpouseInsInfo()->SetNeed(250000.0);
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp, when every dialog with a graph has already been
        // destroyed by Run.
        GraphEngineTerm();
        CloseStringDb();
        InsurancePagesTest::TearDown();
    }
    // A loan of 15,000 today, 2024 to 2034.
    CLoan* AddLoan(CSDate start) {
        // The ten-year term counts from the start given: 1/2024 makes a loan running today, 3/2028
        // one that still lies ahead.
        auto loan = std::make_unique<CLoan>("Car loan", start, CSDate(), nullptr, nullptr, EffKindsPersonalLoans());
        loan->SetOpeningBalance(20000.0);
        loan->SetInitialRate(0.06);
        loan->SetTermYears(10);
        loan->SetCurrentBalance(15000.0);
        loan->SetBalanceDate(CSDate(2026, 1));
        // Taken before the move, which leaves the unique_ptr empty. The list owns the loan; the
        // caller's pointer is good only while the list keeps it.
        CLoan* added = loan.get();
        doc.GetLoanList().Add(std::move(loan));
        return added;
    }
    // The plan owns the expense; the pointer returned lets a test switch it off or read its kinds
    // later. An equal start and end make an expense of a single month.
    CSpecialExp* AddExpense(const std::string& name, CSDate start, CSDate end, double amount) {
        auto expense = std::make_unique<CSpecialExp>(name, start, nullptr, nullptr, amount);
        expense->SetEndDate(end);
        CSpecialExp* added = expense.get();
        doc.GetExpenseArray().Add(std::move(expense));
        return added;
    }
    // The plan as the program keeps it between actions: projected, its
    // needs current, saved.
    void Settle() {
        doc.GetChanges().ClearDirty(kDirtyInsurance);
        doc.Recalc(nullptr, false, false);
        // Cleared again so that the flag is down whatever the recalculation did to it. The
        // modified mark goes last, so that a later GetModified tells of the planner's changes
        // alone.
        doc.GetChanges().ClearDirty(kDirtyInsurance);
        doc.GetChanges().SetModified(false);
    }
    // Runs the planner modally; the steps run inside it once it is shown and
    // active, and end it. Waiting for that state rather than a fixed time
    // matters on a loaded machine: the dialog's set-up can outlast a timer,
    // which then ran the steps before the dialog was shown or had the focus,
    // so a click or Esc meant to end it went nowhere and the loop never ended.
    // A failed assertion leaves the steps early; the dialog is ended for it.
    INT_PTR Run(int person, std::function<void(CInsPlanDlg&)> steps) {
        // The dialog works on the test's own plan, not on a copy, which is why steps can watch doc
        // change while it is open.
        CInsPlanDlg dialog(doc, person, &frame);
        // Queued before DoModal, which does not return until the dialog ends; nothing after it
        // could reach the open dialog.
        WhenShown<CInsPlanDlg>([steps = std::move(steps)](CInsPlanDlg& shown) {
            steps(shown);
            // An ASSERT returns only from the steps, leaving the modal loop running. A failed
            // EXPECT does not end the dialog here, and steps that forget to end it hang the test.
            if (testing::Test::HasFatalFailure()) shown.EndDialog(IDCANCEL);
        });
        return dialog.DoModal();
    }
    static HWND Field(CInsPlanDlg& d, int id) { return ::GetDlgItem(d.m_hWnd, id); }
    static std::string FieldText(CInsPlanDlg& d, int id) { return TextOf(Field(d, id)); }
    static int Tab(CInsPlanDlg& d) { return d.GetStrip()->GetCurrentTab(); }
    static void GoTo(CInsPlanDlg& d, int tab) {
        // Only asks for the tab: the dialog may refuse when a field on the current tab fails its
        // check, so tests that depend on the change look at Tab afterwards.
        d.SendMessage(kTabSelectMessage, static_cast<WPARAM>(tab));
        PumpMessages();
    }
    static void TypeField(CInsPlanDlg& d, int id, const std::string& text) {
        ::SetFocus(Field(d, id));
        // Lets the messages of the focus change be handled before the text is selected.
        PumpMessages();
        ::SendMessage(Field(d, id), EM_SETSEL, 0, -1);
        // Empties the field first, so that the text replaces the old value. The focus stays in the
        // field; the tests store the value by changing tab or ending the dialog.
        DeliverKey(Field(d, id), VK_DELETE, "");
        DeliverText(Field(d, id), text);
        PumpMessages();
    }
    static std::string TextOf(HWND window) { return ::GetWindowTextString(window); }
    static std::string Db(uint32_t n) {
        std::string text;
        LoadDbString(text, n);
        return text;
    }
    static void Click(CInsPlanDlg& d, int id) { ClickHeld(Field(d, id)); }
    // A click in the Include column of the row.
    static void ClickInclude(CInsEventsList& list, int row) {
        RECT r{};
        list.SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
        // Four pixels inside the left edge of the items and halfway down the row. Nothing is
        // scrolled, so the row must be in view.
        DeliverClick(list.m_hWnd, list.ItemArea().left + 4, (r.top + r.bottom) / 2);
        PumpMessages();
    }
    static void ChooseGraph(CInsPlanDlg& d, int index) {
        ::SendMessage(Field(d, kInsGraphChoiceId), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        // CB_SETCURSEL sends no CBN_SELCHANGE, so the dialog would not learn of the choice; the
        // notice a user's pick gives is sent by hand.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(kInsGraphChoiceId, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(Field(d, kInsGraphChoiceId)));
        PumpMessages();
    }
    // The fill inside the status line's frame.
    static COLORREF StatusPixel(CInsPlanDlg& d) {
        // Painted first, so that the pixel shows the present status and not an earlier picture.
        Paint(d);
        RECT r{};
        ::GetClientRect(Field(d, kInsStatusId), &r);
        // Near the lower left corner, inside the frame. The mask drops the top byte so that the
        // value compares with RGB().
        return GetWindowPicturePixel(Field(d, kInsStatusId), 4, r.bottom - 4) & 0xFFFFFF;
    }
    static void Paint(CInsPlanDlg& d) {
        ::ShowWindow(d.m_hWnd, SW_SHOW);
        PaintNow(d.m_hWnd);
    }
    // Just under the page area's top edge, in the middle of the tab: the
    // base line runs under every tab but the selected one, open to its page.
    static COLORREF BaseLinePixel(CInsPlanDlg& d, int tab) {
        const RECT r = d.GetStrip()->GetTab(tab)->m_rect;
        // Reads the picture as last painted, so the caller has to call Paint after changing the
        // tab.
        return GetWindowPicturePixel(d.m_hWnd, (r.left + r.right) / 2, d.GetStrip()->GetPageArea().top + 1) & 0xFFFFFF;
    }
};

// The planner's Final Expenses field rules, whatever the plan.
TEST_F(Planner, FinalExpensesFieldsFollowThePlan) {
    struct Case {
        const char* plan;
        std::function<void()> build;
        bool allowance, payOff, survivor;
    };
    // Each case adds to the plan of the one before.
    const Case cases[] = {
        {"no dependant, no loan", [] {}, false, false, true},
        {"a child not yet born, a loan from next year",
         [this] {
             // Both lie ahead of the 1/2026 the fixture calls today: the birth is in 6/2027 and
             // the loan starts in 1/2027, so the fields for them stay disabled.
             doc.GetDependents().Add(std::make_unique<CDependent>("Kim", "6/2027"));
             AddLoan(CSDate(2027, 1));
         },
         false, false, true},
        {"a child and a loan today",
         [this] {
             // Sam, born 6/2018, is 7 in 1/2026, and the loan from 1/2024 is running. Kim and the
             // later loan are still in the plan, so one present child and one running loan are
             // enough.
             doc.GetDependents().Add(std::make_unique<CDependent>("Sam", "6/2018"));
             AddLoan(CSDate(2024, 1));
         },
         true, true, true},
        {"a single plan", [this] { doc.GetInfo().SetHasSpouse(0); }, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plan);
        // Before Run, since the dialog is constructed there on the plan as it then stands.
        c.build();
        Run(0, [&](CInsPlanDlg& d) {
            GoTo(d, kInsPlanExpensesTab);
            EXPECT_EQ(::IsWindowEnabled(Field(d, kInsAllowanceId)) != 0, c.allowance);
            EXPECT_EQ(::IsWindowEnabled(Field(d, kInsAllowanceAgeId)) != 0, c.allowance);
            EXPECT_EQ(::IsWindowEnabled(Field(d, kInsPayOffLoansId)) != 0, c.payOff);
            EXPECT_EQ(::IsWindowEnabled(Field(d, kInsSurvivorUntilId)) != 0, c.survivor);
            d.PostMessage(kTabDialogCancelMessage);
        });
    }
}

TEST_F(Planner, TheSurvivorDateLiesBetweenTodayAndTheEndOfPlan) {
    // A month after End of Plan in its year passes the field's own check of
    // the year.
    const CSDate after = CSDate::EndOfPlan().Resolve(doc.GetEventDateSource()).PlusMonths(1);
    // Holds only if the plan does not end in December. Otherwise the month after falls in the next
    // year, the field's own check stops it, and message 6917 is never reached.
    ASSERT_EQ(after.GetYear(), CSDate::EndOfPlan().Resolve(doc.GetEventDateSource()).GetYear());
    const std::string afterText = std::to_string(after.GetMonth()) + "/" + std::to_string(after.GetYear());
    Run(0, [&](CInsPlanDlg& d) {
        GoTo(d, kInsPlanExpensesTab);
        // One date past each limit: a month after the end of the plan gives 6917, and 6/2025,
        // before today, gives 6433.
        for (const auto& [typed, message] :
             {std::pair<std::string, unsigned>{afterText, 6917}, {std::string("6/2025"), 6433}}) {
            boxes.clear();
            TypeField(d, kInsSurvivorUntilId, typed);
            // Leaving the tab is what sets off the check. A refusal shows one message, keeps the
            // tab and puts the focus back in the field, ready for another date.
            GoTo(d, kInsPlanEventsTab);
            EXPECT_EQ(boxes, std::vector<std::string>{Message(message)}) << typed;
            EXPECT_EQ(Tab(d), kInsPlanExpensesTab) << "the tab stays";
            EXPECT_EQ(::GetFocus(), Field(d, kInsSurvivorUntilId));
        }
        // A good date after two refusals: the change of tab now goes through without a message.
        boxes.clear();
        TypeField(d, kInsSurvivorUntilId, "1/2050");
        GoTo(d, kInsPlanEventsTab);
        EXPECT_TRUE(boxes.empty());
        // Read while the dialog is still open: the value reaches the record on the change of tab,
        // not first on OK.
        EXPECT_EQ(doc.GetObjectLists().GetYourInsInfo()->GetSurvivorExpenseEnd(), CSDate(2050, 1))
            << "stored by the exchange";
        EXPECT_EQ(Tab(d), kInsPlanEventsTab);
        d.PostMessage(kTabDialogCancelMessage);
    });
}

TEST_F(Planner, TheEventsStillToComeInTheirGroups) {
    Run(0, [&](CInsPlanDlg& d) {
        GoTo(d, kInsPlanEventsTab);
        EXPECT_EQ(d.GetEventsList().GetCount(), 0) << "the couple plans no special event";
        EXPECT_FALSE(::IsWindowEnabled(Field(d, kInsMarkAllId)));
        EXPECT_FALSE(::IsWindowEnabled(Field(d, kInsClearAllId)));
        d.PostMessage(kTabDialogCancelMessage);
    });
    // Of the seven items added, three are listed. Roof (6/2027) lies ahead and Braces (2024 to
    // 2030) still runs. The expense of 1/2026 alone, the one ended in 2022 and the one not in use
    // are left out. A loan counts only if it starts later: the one from 3/2028 does, the one from
    // 1/2024 does not.
    AddExpense("Roof", CSDate(2027, 6), CSDate(2027, 6), 20000.0);
    AddExpense("Braces", CSDate(2024, 1), CSDate(2030, 1), 3000.0);
    AddExpense("Begins today", CSDate(2026, 1), CSDate(2026, 1), 500.0);
    AddExpense("Long past", CSDate(2020, 1), CSDate(2022, 1), 500.0);
    AddExpense("Not planned", CSDate(2028, 1), CSDate(2028, 1), 500.0)->SetInUse(0);
    AddLoan(CSDate(2024, 1));
    AddLoan(CSDate(2028, 3))->SetName("Boat loan");
    Run(0, [&](CInsPlanDlg& d) {
        GoTo(d, kInsPlanEventsTab);
        CInsEventsList& list = d.GetEventsList();
        std::vector<std::string> names;
        // Column 2 holds the name, 3 the date and 4 the amount, as the checks below read them.
        for (int row = 0; row < list.GetCount(); ++row) names.emplace_back(list.GetCellText(row, 2));
        EXPECT_EQ(names, (std::vector<std::string>{"Roof", "Braces", "Boat loan"}))
            << "special expenses, then the loans starting later; the asset group lists nothing";
        EXPECT_STREQ(list.GetCellText(0, 4), "20,000");
        EXPECT_STREQ(list.GetCellText(2, 3), "3/2028");
        // An event nobody has chosen about starts out included.
        for (int row = 0; row < list.GetCount(); ++row) EXPECT_TRUE(list.IsIncluded(row)) << row;
        EXPECT_TRUE(::IsWindowEnabled(Field(d, kInsMarkAllId)));
        d.PostMessage(kTabDialogCancelMessage);
    });
}

TEST_F(Planner, AnUntickedEventIsLeftOutOfThatPersonsAnalysesOnly) {
    CSpecialExp* roof = AddExpense("Roof", CSDate(2027, 6), CSDate(2027, 6), 20000.0);
    CSpecialExp* braces = AddExpense("Braces", CSDate(2024, 1), CSDate(2030, 1), 3000.0);
    Run(0, [&](CInsPlanDlg& d) {
        GoTo(d, kInsPlanEventsTab);
        CInsEventsList& list = d.GetEventsList();
        // Row 0 goes off here, on and off again with the two Spaces, off with Clear all, on with
        // Mark all and off with the last click. Roof therefore ends left out and Braces included.
        ClickInclude(list, 0);
        EXPECT_FALSE(list.IsIncluded(0));
        // Space turns the current row over, and back.
        ::SetFocus(list.m_hWnd);
        DeliverKey(list.m_hWnd, VK_SPACE, " ");
        PumpMessages();
        EXPECT_TRUE(list.IsIncluded(0));
        DeliverKey(list.m_hWnd, VK_SPACE, " ");
        PumpMessages();
        Click(d, kInsClearAllId);
        EXPECT_FALSE(list.IsIncluded(1));
        Click(d, kInsMarkAllId);
        EXPECT_TRUE(list.IsIncluded(1));
        ClickInclude(list, 0);
        GoTo(d, kInsPlanNeedsTab);
        // Leaving out works by kind bits: an unticked event gets the person's bit, 121 for the
        // first and 122 for the spouse, and the analysis excludes whatever carries it. This is
        // checked while the analysis is active.
        EXPECT_TRUE(doc.GetExcludedKinds().Test(121)) << "the first person's analysis leaves out its bit";
        d.PostMessage(kTabDialogOkMessage);
    });
    // The pointers still hold, as the plan has not been reloaded since the expenses were added.
    EXPECT_TRUE(roof->GetKinds().Test(121));
    EXPECT_FALSE(roof->GetKinds().Test(122)) << "still in the spouse's analyses";
    EXPECT_FALSE(braces->GetKinds().Test(121));
    Run(1, [&](CInsPlanDlg& d) {
        GoTo(d, kInsPlanEventsTab);
        // The same row in the spouse's list goes by bit 122, which Roof does not have.
        EXPECT_TRUE(d.GetEventsList().IsIncluded(0)) << "the spouse's choice";
        d.PostMessage(kTabDialogCancelMessage);
    });
    Run(0, [&](CInsPlanDlg& d) {
        GoTo(d, kInsPlanEventsTab);
        EXPECT_FALSE(d.GetEventsList().IsIncluded(0)) << "the first person's choice kept";
        d.PostMessage(kTabDialogCancelMessage);
    });
}

TEST_F(Planner, WithoutAutoRecalcAChangedInputShowsRecalcUntilRecalc) {
    doc.GetDeskTopBook()->SetOption(kInsAutoRecalcOption, 0);
    // Recalc comes first because it leaves the automatic option off, so the second round also
    // starts without it. That round turns the option on, which must bring the figures up to date
    // just as Recalc does.
    for (const int button : {kInsRecalcId, kInsAutoRecalcId}) {
        SCOPED_TRACE(button == kInsRecalcId ? "Recalc" : "Auto recalc on");
        // The needs must be current as the dialog opens, so that RECALC below comes from the typed
        // bequests alone.
        Settle();
        Run(0, [&](CInsPlanDlg& d) {
            GoTo(d, kInsPlanExpensesTab);
            TypeField(d, kInsBequestsId, button == kInsRecalcId ? "3000000" : "3100000");
            GoTo(d, kInsPlanNeedsTab);
            EXPECT_EQ(FieldText(d, kInsTotalNeedsId), "RECALC");
            EXPECT_EQ(FieldText(d, kInsResultId), "RECALC");
            EXPECT_EQ(FieldText(d, kInsCoverageId), "500,000") << "never RECALC";
            EXPECT_EQ(FieldText(d, kInsStatusId), Db(571));
            EXPECT_EQ(StatusPixel(d), RGB(0, 255, 255)) << "cyan";
            EXPECT_TRUE(::IsWindowEnabled(Field(d, kInsRecalcId)));
            Click(d, button);
            EXPECT_NE(FieldText(d, kInsTotalNeedsId), "RECALC");
            // A loose bound, since the exact need depends on the plan's projection. Bequests of
            // 3,000,000 against 500,000 of coverage leave a deficit in any case.
            EXPECT_GT(d.GetTotalNeeds().Get(), 2000000.0) << "the bequests need insuring";
            EXPECT_EQ(FieldText(d, kInsResultLabelId), "Deficit:");
            EXPECT_EQ(FieldText(d, kInsStatusId), Db(567));
            EXPECT_EQ(StatusPixel(d), RGB(255, 128, 128)) << "light red";
            // Recalc stays enabled after its own click, but is disabled once recalculation is
            // automatic.
            EXPECT_EQ(::IsWindowEnabled(Field(d, kInsRecalcId)) != 0, button == kInsRecalcId);
            d.PostMessage(kTabDialogCancelMessage);
        });
    }
}

TEST_F(Planner, ASurplusShowsItsAbsoluteValueAndAMetNeedTheLightGreenStatus) {
    // The survivors of the couple's plan need less than the policy's
    // 500,000: the rest is surplus.
    Settle();
    Run(0, [&](CInsPlanDlg& d) {
        GoTo(d, kInsPlanNeedsTab);
        // Taken from the dialog, as the figure comes from the projection. Needs of 120,000, for
        // example, would have to show a surplus of 380,000.
        const double needs = d.GetTotalNeeds().Get();
        EXPECT_LT(needs, 500000.0);
        EXPECT_EQ(FieldText(d, kInsResultLabelId), "Surplus:");
        EXPECT_EQ(FieldText(d, kInsResultId), FormatMoney(500000.0 - needs, 0));
        EXPECT_EQ(FieldText(d, kInsStatusId), Db(566));
        EXPECT_EQ(StatusPixel(d), RGB(255, 255, 128)) << "light yellow";
        d.PostMessage(kTabDialogCancelMessage);
    });
    // Needs equal to the coverage: a difference of exactly 0.
    whole->SetDeathBenefit(0.0);
    Settle();
    // The spouse now has no coverage and, by the analysis, no needs: 0 less 0.
    Run(1, [&](CInsPlanDlg& d) {
        GoTo(d, kInsPlanNeedsTab);
        EXPECT_EQ(d.GetDifference().Get(), 0.0);
        // Zero takes the deficit label; only the status text and its colour tell a met need from a
        // real shortfall.
        EXPECT_EQ(FieldText(d, kInsResultLabelId), "Deficit:");
        EXPECT_EQ(FieldText(d, kInsResultId), "0");
        EXPECT_EQ(FieldText(d, kInsStatusId), Db(568));
        EXPECT_EQ(StatusPixel(d), RGB(127, 255, 127)) << "light green";
        d.PostMessage(kTabDialogCancelMessage);
    });
}

TEST_F(Planner, EveryWayOutEndsTheAnalysisAndGivesRecalculationBack) {
    AddExpense("Roof", CSDate(2027, 6), CSDate(2027, 6), 20000.0);
    const CInfo& info = doc.GetInfo();
    // Copied before any analysis, since info refers to the plan's live record. The date, the two
    // counts and the excluded kinds are what an analysis changes for its time and must put back.
    const CSDate death = info.GetYourDeathDate();
    const int expenses = doc.GetExpenseArray().GetSize();
    const int incomes = doc.GetIncomeList().GetSize();
    const CFlagSet excluded = doc.GetExcludedKinds();
    // With a person's bit already set here, the comparison at the end could not show that one was
    // left behind.
    ASSERT_FALSE(excluded.Test(121) || excluded.Test(122));
    const char* ways[] = {"Done", "Cancel", "Esc", "close box"};
    // 2 ways of opening, 2 recalculation settings and 4 ways out make 16 runs on one plan, so
    // anything a run leaves behind also upsets the later ones.
    for (const bool openedOnNeeds : {false, true}) {
        for (const bool autoRecalc : {true, false}) {
            for (const char* way : ways) {
                SCOPED_TRACE(std::string(way) + (openedOnNeeds ? ", opened on the tab" : "") +
                             (autoRecalc ? ", automatic" : ", by hand"));
                doc.SetAutoRecalc(autoRecalc);
                // Set in every round, because the planner keeps the tab it was closed on. Opening
                // straight on the needs starts the analysis without any change of tab.
                doc.GetDeskTopBook()->SetOption(kInsTabOption, openedOnNeeds ? kInsPlanNeedsTab : 0);
                Run(0, [&](CInsPlanDlg& d) {
                    if (!openedOnNeeds) GoTo(d, kInsPlanNeedsTab);
                    ASSERT_EQ(Tab(d), kInsPlanNeedsTab);
                    // Without a running analysis the checks after Run would prove nothing, so the
                    // steps stop here.
                    ASSERT_TRUE(doc.GetObjectLists().GetYourInsInfo()->IsAnalysisActive());
                    EXPECT_FALSE(doc.GetAutoRecalc()) << "off while open";
                    const std::string w = way;
                    if (w == "Done") ClickHeld(::GetDlgItem(d.m_hWnd, kBarDoneId));
                    if (w == "Cancel") ClickHeld(::GetDlgItem(d.m_hWnd, kBarCancelId));
                    if (w == "Esc") {
                        // Sent to the window that has the focus, as a real key would be.
                        DeliverKey(::GetFocus(), VK_ESCAPE, "");
                        PumpMessages();
                    }
                    // Posted, so that the steps return before the dialog starts to close.
                    if (w == "close box") d.PostMessage(WM_CLOSE);
                });
                EXPECT_FALSE(doc.GetObjectLists().GetYourInsInfo()->IsAnalysisActive());
                EXPECT_EQ(doc.GetExpenseArray().GetSize(), expenses) << "no analysis expense stays";
                EXPECT_EQ(doc.GetIncomeList().GetSize(), incomes) << "no analysis benefit stays";
                EXPECT_EQ(info.GetYourDeathDate(), death);
                EXPECT_TRUE(doc.GetExcludedKinds() == excluded) << "no person's bit left out";
                // Back to the setting before the dialog, which in half the runs is off; simply
                // turning it on would fail.
                EXPECT_EQ(doc.GetAutoRecalc(), autoRecalc);
            }
        }
    }
}

TEST_F(Planner, CancelGivesThePlanBackByteForByte) {
    doc.GetDependents().Add(std::make_unique<CDependent>("Sam", "6/2018"));
    AddLoan(CSDate(2024, 1));
    AddExpense("Roof", CSDate(2027, 6), CSDate(2027, 6), 20000.0);
    Settle();
    const std::vector<uint8_t> before = SaveBytes();
    // With the analysis, Cancel has to undo its temporary changes as well as the inputs; from the
    // events, the inputs and the tick alone.
    for (const bool viaNeeds : {true, false}) {
        SCOPED_TRACE(viaNeeds ? "after an analysis" : "from the events");
        Run(0, [&](CInsPlanDlg& d) {
            GoTo(d, kInsPlanExpensesTab);
            TypeField(d, kInsBequestsId, "3000000");
            TypeField(d, kInsAllowanceId, "12000");
            Click(d, kInsPayOffLoansId);
            GoTo(d, kInsPlanEventsTab);
            // Puts the first person's bit on Roof in the plan, which Cancel must take off again.
            ClickInclude(d.GetEventsList(), 0);
            if (viaNeeds) {
                GoTo(d, kInsPlanNeedsTab);
                EXPECT_GT(d.GetTotalNeeds().Get(), 2000000.0);
            } else {
                // The change of tab lets the events tab hand over its choices before Cancel.
                GoTo(d, kInsPlanAboutTab);
            }
            ClickHeld(::GetDlgItem(d.m_hWnd, kBarCancelId));
        });
        EXPECT_TRUE(SaveBytes() == before);
        // Checked apart from the bytes: a plan put back exactly could still be marked as changed.
        EXPECT_FALSE(doc.GetChanges().GetModified());
    }
}

// The planner looked through, every tab and the analysis, and closed with
// Done without typing: the plan is as it was and has nothing to save. Where
// it was closed is kept, as the notebook keeps its page: after a first look,
// a second one changes no byte.
TEST_F(Planner, DoneWithoutTypingLeavesThePlanAsItWas) {
    doc.GetDependents().Add(std::make_unique<CDependent>("Sam", "6/2018"));
    AddLoan(CSDate(2024, 1));
    // The needs current, as the program keeps them.
    doc.SetDirty(kDirtyRecalc);
    doc.Recalc(nullptr, true, false);
    const auto look = [&](int person) {
        Run(person, [&](CInsPlanDlg& d) {
            // The needs tab comes last, so Done is clicked while an analysis is active.
            for (const int tab : {kInsPlanAboutTab, kInsPlanExpensesTab, kInsPlanEventsTab, kInsPlanNeedsTab})
                GoTo(d, tab);
            ClickHeld(::GetDlgItem(d.m_hWnd, kBarDoneId));
        });
    };
    for (const int person : {0, 1}) {
        SCOPED_TRACE(person == 0 ? "first person" : "spouse");
        look(person);
        Settle();
        // Taken only now because the first look stores the tab it closed on; bytes from before it
        // would differ for that reason alone.
        const std::vector<uint8_t> before = SaveBytes();
        look(person);
        EXPECT_FALSE(doc.GetChanges().GetModified()) << "nothing to save";
        EXPECT_TRUE(SaveBytes() == before);
    }
}

TEST_F(Planner, OkKeepsTheInputsThroughASaveAndAReload) {
    // The child and the running loan are needed for the typing below: without them the allowance,
    // its age and the loans' box are disabled.
    doc.GetDependents().Add(std::make_unique<CDependent>("Sam", "6/2018"));
    AddLoan(CSDate(2024, 1));
    AddExpense("Roof", CSDate(2027, 6), CSDate(2027, 6), 20000.0);
    Run(0, [&](CInsPlanDlg& d) {
        GoTo(d, kInsPlanExpensesTab);
        TypeField(d, kInsFuneralId, "15000");
        TypeField(d, kInsProbateId, "8000");
        TypeField(d, kInsBequestsId, "50000");
        EXPECT_EQ(::IsDlgButtonChecked(d.m_hWnd, kInsPayOffLoansId), BST_CHECKED) << "paid off unless told";
        // Takes the tick off. The record stores the opposite sense, so an unticked box is read
        // back below as GetKeepDebts true.
        Click(d, kInsPayOffLoansId);
        TypeField(d, kInsAllowanceId, "12000");
        TypeField(d, kInsAllowanceAgeId, "21");
        TypeField(d, kInsSurvivorUntilId, "1/2050");
        GoTo(d, kInsPlanEventsTab);
        ClickInclude(d.GetEventsList(), 0);
        GoTo(d, kInsPlanNeedsTab);
        ClickHeld(::GetDlgItem(d.m_hWnd, kBarDoneId));
    });
    // The getters below now read what came through the saved form, not what the dialog left in
    // memory.
    LoadBytes(SaveBytes());
    const CInsInfo& record = *doc.GetObjectLists().GetYourInsInfo();
    EXPECT_EQ(record.GetFinalExpenses().Get(), 15000.0);
    EXPECT_EQ(record.GetEstateTaxes().Get(), 8000.0);
    EXPECT_EQ(record.GetBequests().Get(), 50000.0);
    EXPECT_EQ(record.GetDependentFunding().Get(), 12000.0);
    EXPECT_EQ(record.GetFundingAge(), 21);
    EXPECT_EQ(record.GetSurvivorExpenseEnd(), CSDate(2050, 1));
    EXPECT_TRUE(record.GetKeepDebts()) << "the loans kept";
    const CFinObj* roof = nullptr;
    // Looked up by name, since the reload builds the plan's objects anew and a pointer from
    // AddExpense would no longer do.
    for (int i = 0; i < doc.GetExpenseArray().GetSize(); ++i)
        if (doc.GetExpenseArray().GetFinObj(i)->GetName() == "Roof") roof = doc.GetExpenseArray().GetFinObj(i);
    ASSERT_NE(roof, nullptr);
    EXPECT_TRUE(roof->GetKinds().Test(121));
    Run(0, [&](CInsPlanDlg& d) {
        EXPECT_EQ(Tab(d), kInsPlanNeedsTab) << "the tab closed on";
        // The fields of all the tabs are children of the one dialog, so they can be read while the
        // needs tab is shown.
        EXPECT_EQ(FieldText(d, kInsFuneralId), "15,000");
        EXPECT_EQ(FieldText(d, kInsAllowanceAgeId), "21");
        EXPECT_EQ(FieldText(d, kInsSurvivorUntilId), "1/2050");
        EXPECT_EQ(::IsDlgButtonChecked(d.m_hWnd, kInsPayOffLoansId), BST_UNCHECKED);
        EXPECT_FALSE(d.GetEventsList().IsIncluded(0));
        d.PostMessage(kTabDialogCancelMessage);
    });
}

TEST_F(Planner, EachPersonKeepsItsOwnViewOptions) {
    Run(0, [&](CInsPlanDlg& d) {
        GoTo(d, kInsPlanNeedsTab);
        // The portfolios' values summed over the years.
        auto total = [&d] {
            const std::vector<double> values = d.GetGraph().GetValues();
            return std::accumulate(values.begin(), values.end(), 0.0);
        };
        // Summed before the click, as the comparison after it needs the graph in nominal dollars.
        const double nominal = total();
        Click(d, kInsTodaysDollarsId);
        EXPECT_TRUE(d.GetGraph().GetTodaysDollars());
        EXPECT_LT(total(), nominal) << "the portfolios' later years in today's dollars";
        // The third choice in the list. The graph has its own id, 30, but the book keeps the
        // list's index, as option 40 shows.
        ChooseGraph(d, 2);
        EXPECT_EQ(d.GetGraph().GetGraphId(), 30);
        EXPECT_EQ(FieldText(d, kInsGraphTextIds[0]), Db(537));
        Click(d, kInsAutoRecalcId);
        EXPECT_TRUE(::IsWindowEnabled(Field(d, kInsRecalcId)));
        ClickHeld(::GetDlgItem(d.m_hWnd, kBarDoneId));
    });
    const CDeskTopBook& book = *doc.GetDeskTopBook();
    // The first person's options: 40 the graph's index, 41 today's dollars, 42 automatic
    // recalculation and 43 the tab closed on. The spouse's graph is kept in 44.
    EXPECT_EQ(book.GetOption(40), 2);
    EXPECT_EQ(book.GetOption(41), 1);
    EXPECT_EQ(book.GetOption(42), 0);
    EXPECT_EQ(book.GetOption(43), kInsPlanNeedsTab);
    Run(1, [&](CInsPlanDlg& d) {
        // The first person closed on the needs tab, with graph 30 and automatic recalculation off;
        // none of that may show for the spouse.
        EXPECT_EQ(Tab(d), kInsPlanAboutTab) << "the spouse's own";
        GoTo(d, kInsPlanNeedsTab);
        EXPECT_EQ(d.GetGraph().GetGraphId(), 35);
        EXPECT_EQ(FieldText(d, kInsGraphTextIds[0]), Db(561));
        EXPECT_EQ(::IsDlgButtonChecked(d.m_hWnd, kInsAutoRecalcId), BST_CHECKED);
        ChooseGraph(d, 6);
        ClickHeld(::GetDlgItem(d.m_hWnd, kBarDoneId));
    });
    EXPECT_EQ(book.GetOption(44), 6);
    EXPECT_EQ(book.GetOption(40), 2) << "the first person's untouched";
    // Opened again after the spouse's run, so the choices come from the book and must have
    // survived the other person's Done.
    Run(0, [&](CInsPlanDlg& d) {
        EXPECT_EQ(Tab(d), kInsPlanNeedsTab);
        EXPECT_EQ(::SendMessage(Field(d, kInsGraphChoiceId), CB_GETCURSEL, 0, 0), 2);
        EXPECT_EQ(::IsDlgButtonChecked(d.m_hWnd, kInsTodaysDollarsId), BST_CHECKED);
        EXPECT_EQ(::IsDlgButtonChecked(d.m_hWnd, kInsAutoRecalcId), BST_UNCHECKED);
        d.PostMessage(kTabDialogCancelMessage);
    });
}

// The caption names the person; the needs' third figure has its label. Both
// without the tests' framework string source, as the program runs.
TEST_F(Planner, EachTabPreparedForThePersonAndSavedForReview) {
    SetFrameworkStringSource(nullptr);
    AddExpense("Roof", CSDate(2027, 6), CSDate(2027, 6), 20000.0);
    AddLoan(CSDate(2028, 3))->SetName("Boat loan");
    Settle();
    Run(0, [&](CInsPlanDlg& d) {
        EXPECT_EQ(d.GetWindowText(), "Insurance Plan For Avery");
        const std::string label = FieldText(d, kInsResultLabelId);
        EXPECT_TRUE(label == "Deficit:" || label == "Surplus:") << label;
        // The texts for the first person and for the spouse must differ here, or finding them
        // equal in the spouse's run below would prove nothing.
        EXPECT_NE(FieldText(d, 2170), FieldText(d, 2179));
        for (int tab = 0; tab < 4; ++tab) {
            GoTo(d, tab);
            Paint(d);
            EXPECT_TRUE(SaveWindowPng(d.m_hWnd, Picture("8084-" + std::to_string(tab + 1) + ".png")));
            // Every tab is looked at for each one selected, 16 checks in all: grey under the
            // selected tab, where it opens to its page, and white under the other three.
            for (int other = 0; other < 4; ++other)
                EXPECT_EQ(BaseLinePixel(d, other), other == tab ? RGB(192, 192, 192) : RGB(255, 255, 255))
                    << "tab " << other << " with tab " << tab << " selected";
        }
        // The loop ends on the needs tab, so the status is that of a finished analysis: the light
        // yellow of a surplus.
        EXPECT_EQ(StatusPixel(d), RGB(255, 255, 128));
        d.PostMessage(kTabDialogCancelMessage);
    });
    Run(1, [&](CInsPlanDlg& d) {
        EXPECT_EQ(d.GetWindowText(), "Insurance Plan For Jordan");
        // Each pair names the field holding the spouse's text, then the field shown, which must
        // have taken that text over.
        for (const auto& [spouse, shown] : {std::pair{2179, 2170}, {2187, 2178}, {2189, 2188}, {2195, 2193}})
            EXPECT_EQ(FieldText(d, shown), FieldText(d, spouse)) << shown;
        GoTo(d, kInsPlanAboutTab);
        Paint(d);
        EXPECT_TRUE(SaveWindowPng(d.m_hWnd, Picture("8084-spouse-1.png")));
        d.PostMessage(kTabDialogCancelMessage);
    });
}

}  // namespace ins_plan_dlg_test
