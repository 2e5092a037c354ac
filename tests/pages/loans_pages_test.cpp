// The loans register (8052) and the loan's detail dialog (8019) on the
// sample couple (January 2026) with a home carrying a mortgage and a
// special asset carrying a loan, reached through the notebook and driven by
// keys and clicks; each saved for review by template id.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/format_amount.h"
#include "core/kind_sets.h"
#include "core/text_template.h"
#include "interview/detail_bar.h"
#include "interview/entry_popdowns.h"
#include "pages/liability_page.h"
#include "pages/loan_detail_dlg.h"
#include "pages/page_common.h"
#include "plan/asset.h"
#include "plan/home.h"
#include "plan/loan.h"
#include "shell/model/outside_settings.h"
#include "tests/pages/people_pages_fixture.h"

namespace loans_pages_test {

using namespace loan_dlg;

// Builds a loan at 5% whose stored balance is still the full opening amount, dated the month it
// starts. The register therefore has to work out today's balance itself. The caller owns the
// result until it is moved into a list or attached to a holder.
std::unique_ptr<CLoan> NewLoan(const char* name, CSDate start, const CFlagSet& kinds, double balance, int term = 25) {
    // The end date is derived from the term: 5 years from 1/2024 gives 60 months and an end of
    // 1/2029. The term is then set again in years, so both must come from the same argument.
    auto loan = std::make_unique<CLoan>(name, start, start.PlusMonths(12 * term), nullptr, nullptr, kinds);
    loan->SetTermYears(static_cast<uint16_t>(term));
    loan->SetOpeningBalance(balance);
    loan->SetInitialRate(0.05);
    // Comes after the term, opening balance and rate, so the payment is calculated from the
    // finished figures.
    loan->CalcPayment();
    loan->SetCurrentBalance(balance);
    loan->SetBalanceDate(start);
    return loan;
}

// Each test gets its own plan with three loans, one on a home, one on an asset and one standing
// alone. Tests change the loans through the raw pointers below and then open either the register
// or the dialog.
class LoansPages : public PeoplePagesTest {
protected:
    void SetUp() override {
        PeoplePagesTest::SetUp();
        // The entry popdowns must exist before a page or dialog is opened, and TearDown destroys
        // them only after the dialog is gone.
        ASSERT_TRUE(CreateEntryPopdowns());
        // Message boxes are recorded instead of waiting for a user. Only a Yes/No box gets the
        // test's chosen answer; other kinds are answered OK.
        SetMessageBoxHook([this](const MessageBoxRequest& r) {
            boxes.push_back(r.text);
            types.push_back(r.type);
            return (r.type & MB_TYPEMASK) == MB_YESNO ? answer : IDOK;
        });
        auto house = std::make_unique<CHome>("House", CFlagSet(), CSDate(2020, 1), CSDate::EndOfPlan(), 400000.0,
                                             CSDate(2026, 1), 300000.0);
        // The raw pointer is taken before the move, since the unique_ptr is empty afterwards. The
        // same pattern repeats for the asset and the loans.
        home = house.get();
        doc.GetHomeList().Add(std::move(house));
        auto boat = std::make_unique<CAsset>("Boat", EffKindsOwnerSelf(), CSDate(2022, 1), CSDate::EndOfPlan(), 40000.0,
                                             CSDate(2026, 1), 30000.0);
        asset = boat.get();
        doc.GetAssetList().Add(std::move(boat));
        auto m = NewLoan("Mortgage", CSDate(2020, 1), EffKindsHomeMortgages(), 250000.0);
        mortgage = m.get();
        // The loan now belongs to the home, not to the fixture; the boat loan goes to its asset in
        // the same way.
        home->AttachFirstLoan(std::move(m));
        auto b = NewLoan("Boat loan", CSDate(2022, 1), CFlagSet::Of({2, 10}), 20000.0, 10);
        boatLoan = b.get();
        asset->AttachFirstLoan(std::move(b));
        auto car = NewLoan("Car", CSDate(2024, 1), EffKindsPersonalLoans(), 30000.0, 5);
        personal = car.get();
        doc.GetLoanList().Add(std::move(car));
    }
    void TearDown() override {
        // A dialog already closed by OK has no window left, so only one still open is destroyed
        // here. This happens before the popdowns and the base fixture's windows go.
        if (dialog && dialog->m_hWnd) dialog->DestroyWindow();
        dialog.reset();
        DestroyEntryPopdowns();
        PeoplePagesTest::TearDown();
    }
    CLiabilityDlg* OpenPage() { return static_cast<CLiabilityDlg*>(Open(RUNTIME_CLASS(CLiabilityDlg), 0)); }
    // Edits the given loan without going through the register. The returned reference lasts until
    // the next call, which replaces the dialog object, or until TearDown.
    CLoanDtlDlg& OpenDialog(CLoan& loan) {
        dialog = std::make_unique<CLoanDtlDlg>(&loan);
        EXPECT_TRUE(dialog->Create(kLoanDetailTemplate, &frame));
        // DoModal would show it.
        dialog->ShowWindow(SW_SHOW);
        // Lets the messages queued by creating and showing the dialog run before a test reads its
        // controls.
        PumpMessages();
        return *dialog;
    }
    HWND DlgItem(int id) const { return ::GetDlgItem(dialog->m_hWnd, id); }
    std::string DlgText(int id) const { return ::GetWindowTextString(DlgItem(id)); }
    void TypeInDialog(int id, const std::string& text) { TypeInto(DlgItem(id), text); }
    void ClickInDialog(int id) {
        RECT r;
        ::GetClientRect(DlgItem(id), &r);
        // Six pixels from the left and halfway down hits the button itself on a radio control,
        // whatever the length of its label.
        DeliverClick(DlgItem(id), 6, r.bottom / 2);
        PumpMessages();
    }
    // Presses OK by posting the message and pumping it through. The dialog may refuse and stay
    // open, so callers check DialogOpen afterwards.
    void Done() {
        dialog->PostMessage(kDetailDoneMessage);
        PumpMessages();
    }
    bool DialogOpen() const { return dialog->m_hWnd && ::IsWindow(dialog->m_hWnd); }
    // Finds a loan by object identity, not by name, and gives -1 when the register does not list
    // it. Look the row up again after any change to the list.
    int RowOf(const CLoan* loan) {
        for (int r = 0; r < page->GetList().GetCount(); ++r)
            if (page->GetItemObject(r) == loan) return r;
        return -1;
    }
    void ClickRow(int row) {
        CFinObjRegCtl& list = page->GetList();
        RECT r{};
        // Asks the list box for the row's rectangle so the click follows the real row height and
        // scroll position. Horizontally it aims at the middle of the first column.
        list.SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
        DeliverClick(list.m_hWnd, list.ItemArea().left + list.m_widths[0] / 2, (r.top + r.bottom) / 2);
        PumpMessages();
    }
    // Cancels the loan dialog as soon as it shows (it holds the focus from
    // the moment it is made).
    static void CancelOpenLoanDialog() {
        // Polls: if the focus is not yet inside a visible loan dialog, the check schedules itself
        // again. It must be queued before the call that opens the dialog, because the dialog is
        // dealt with while that call is running.
        ScheduleInput(20, [] {
            HWND top = ::GetAncestorFrame(::GetFocus());
            // The cast gives null for a null pointer or another kind of window, so the focus being
            // on the page or nowhere simply means another try.
            if (dynamic_cast<CLoanDtlDlg*>(CWnd::FromHandlePermanent(top)) && ::IsWindowVisible(top))
                ::PostMessage(top, kDetailCancelMessage, 0, 0);
            else
                CancelOpenLoanDialog();
        });
    }
    HWND Editor(int column) { return page->GetColumnControl(column)->GetSafeHwnd(); }
    // Replaces a column's text as the user would.
    void TypeIn(int column, const std::string& text) { TypeInto(Editor(column), text); }
    // The key goes to whatever window has the focus, so a test must first type into or click the
    // control it means.
    void Key(UINT key) {
        DeliverKey(::GetFocus(), key, "");
        PumpMessages();
    }
    // Runs the action while the loan dialog opened by the page is up.
    static void WithOpenLoanDialog(std::function<void(CLoanDtlDlg&)> action) {
        // The action is captured by value because it may be rescheduled several times after this
        // function has returned. Anything the action itself refers to must outlive the dialog.
        ScheduleInput(20, [action] {
            HWND top = ::GetAncestorFrame(::GetFocus());
            auto* d = dynamic_cast<CLoanDtlDlg*>(CWnd::FromHandlePermanent(top));
            if (d && ::IsWindowVisible(top))
                action(*d);
            else
                WithOpenLoanDialog(action);
        });
    }
    void SavePng(HWND window, const char* name) {
        // Paints before saving, so the picture shows the present state and not one from before a
        // pending repaint.
        PaintNow(window);
        EXPECT_TRUE(SaveWindowPng(window, Picture(name)));
    }

    // The texts and types are filled together by the hook, so the same index in both describes one
    // box. Tests clear the texts before the step they check.
    std::vector<std::string> boxes;
    std::vector<UINT> types;
    // The reply to Yes/No boxes only. It is read when a box appears, so a test can change it
    // between two steps.
    int answer = IDYES;
    // These pointers own nothing: the plan holds the home, the asset and the personal loan, and
    // the first two hold their own loans.
    CAsset* home = nullptr;
    CAsset* asset = nullptr;
    CLoan* mortgage = nullptr;
    CLoan* boatLoan = nullptr;
    CLoan* personal = nullptr;
    // Set by each test from OpenPage, and set again after LeavePage before it is used.
    CLiabilityDlg* page = nullptr;
    std::unique_ptr<CLoanDtlDlg> dialog;
};

TEST_F(LoansPages, RegisterShowsEachLoansTypeAndBalanceToday) {
    page = OpenPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetList().GetCount(), 3);
    // Cell columns as used in these tests: 1 is the name, 2 the start date, 3 the length in years,
    // 4 the balance and 5 the type.
    EXPECT_EQ(page->GetCellText(RowOf(mortgage), 5), "Home");
    EXPECT_EQ(page->GetCellText(RowOf(boatLoan), 5), "Asset");
    EXPECT_EQ(page->GetCellText(RowOf(personal), 5), "Personal");
    EXPECT_EQ(page->GetCellText(RowOf(personal), 3), "5");
    EXPECT_NE(page->GetCellText(RowOf(mortgage), 4), "250,000") << "the balance today, paid down since 2020";
    SavePng(page->m_hWnd, "8052.png");
    RECT r{};
    ::GetClientRect(page->GetList().m_hWnd, &r);
    // Counting black pixels shows that the rows were really drawn, which the cell texts alone
    // would not prove.
    EXPECT_GT(CountPixelsWhere(page->GetList().m_hWnd, r, [](COLORREF c) { return c == RGB(0, 0, 0); }), 100);
    EXPECT_FALSE(::IsWindowEnabled(Item(kRegImportButtonId))) << "no finance program";
}

TEST_F(LoansPages, DeletingAMortgageAsksWithNoAsTheDefault) {
    page = OpenPage();
    ASSERT_NE(page, nullptr);
    ClickRow(RowOf(mortgage));
    answer = IDNO;
    Click(kRegDeleteButtonId);
    // After No there is exactly one box: the second question must not follow a refused first one.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], Message(6015));
    // The type is checked as well as the text, so that pressing Enter by habit does not delete the
    // mortgage.
    EXPECT_EQ(types[0] & MB_DEFMASK, static_cast<UINT>(MB_DEFBUTTON2));
    EXPECT_EQ(page->GetList().GetCount(), 3);
    answer = IDYES;
    boxes.clear();
    // The row is still selected after the refusal, so Delete works without another click. Yes now
    // answers both questions.
    Click(kRegDeleteButtonId);
    ASSERT_EQ(boxes.size(), 2u) << "then the base's Delete item?";
    EXPECT_EQ(page->GetList().GetCount(), 2);
}

TEST_F(LoansPages, ASpouseHomesMortgageIsNotListedInASinglePlan) {
    // The owner and the missing spouse are set before the page opens, so the list is built from
    // them. The mortgage stays in the plan; only the register leaves it out.
    home->SetKinds(EffKindsOwnerSpouse());
    doc.GetInfo().SetHasSpouse(0);
    page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(RowOf(mortgage), -1);
    EXPECT_EQ(page->GetList().GetCount(), 2);
}

TEST_F(LoansPages, ImportIsOfferedOnlyWithTheFinanceProgram) {
    const std::string profile = (folder / "tovanta.ini").string();
    for (const char* path : {"99999", "C:\\Tovanta\\tovanta.exe"}) {
        SCOPED_TRACE(path);
        {
            // The inner block closes the stream, so the profile is fully written before the
            // settings object is made from it.
            std::ofstream out(profile);
            out << "[Tovanta]\nExePath=" << path << "\n";
        }
        CProfileOutsideSettings settings("", profile);
        // The installed settings live only for one pass of the loop. The page is left first and
        // the previous settings are put back before the object goes out of scope.
        COutsideSettings* previous = InstallOutsideSettings(&settings);
        page = OpenPage();
        ASSERT_NE(page, nullptr);
        const bool installed = std::string(path) != "99999";
        EXPECT_EQ(::IsWindowEnabled(Item(kRegImportButtonId)) != 0, installed);
        EXPECT_EQ(Text(kRegisterInstructionsId),
                  installed ? "To enter a loan, click New.  To import from Tovanta, click Import.  To modify, select "
                              "the loan, then click Edit."
                            : "To enter a loan, click New.  To modify, select the loan, then click Edit.")
            << "the Import sentence only with the button working";
        LeavePage();
        InstallOutsideSettings(previous);
    }
}

TEST_F(LoansPages, AFutureLoansStartMovedRegrowsItsBalance) {
    // Starts as a loan opening in 1/2027, one year after the plan's January 2026, so that moving
    // it to 1/2028 adds a second year of growth.
    personal->SetStartDate(CSDate(2027, 1));
    personal->SetFutureLoan(1);
    personal->SetOpeningBalanceGrowth(30000.0, RateSpec::Fixed(0.1));
    personal->SetFutureGrowthRate(RateSpec::Fixed(0.1));
    page = OpenPage();
    ASSERT_NE(page, nullptr);
    ClickRow(RowOf(personal));
    TypeIn(2, "1/2028");
    Key(VK_TAB);
    // Two years at 10% make 30,000 into 33,000 and then 36,300. The balance is kept in whole
    // dollars, hence the rounding.
    EXPECT_DOUBLE_EQ(personal->GetCurrentBalance().Get(), std::round(30000.0 * 1.1 * 1.1));
    EXPECT_EQ(page->GetColumnText(4), "36,300");
}

TEST_F(LoansPages, AZeroRateLoanPaysStraightLine) {
    // With no interest the usual annuity formula would divide zero by zero. 12,000 over one year
    // of monthly payments must give 1,000 each.
    personal->SetInitialRate(0.0);
    personal->SetTermYears(1);
    personal->SetOpeningBalance(12000.0);
    OpenDialog(*personal);
    dialog->CalcPayment();
    EXPECT_DOUBLE_EQ(dialog->GetFields().payment, 1000.0);
    EXPECT_EQ(DlgText(kPayment), "1,000.00");
}

TEST_F(LoansPages, AnotherPeriodOpensWithMonthlySelected) {
    // Three payments a year has no entry in the period list, so it must open under the
    // other-period button, with the count showing 3 and the list resting on Monthly.
    personal->SetPaymentsPerYear(3);
    OpenDialog(*personal);
    ASSERT_TRUE(dialog->GoToEntry(1));
    PumpMessages();
    EXPECT_EQ(::IsDlgButtonChecked(dialog->m_hWnd, kOtherPeriod), BST_CHECKED);
    EXPECT_EQ(DlgText(kPeriodCount), "3");
    EXPECT_EQ(::SendMessage(DlgItem(kPeriodCombo), CB_GETCURSEL, 0, 0), kMonthlyIndex);
    SavePng(dialog->m_hWnd, "8019-payments-other.png");
}

TEST_F(LoansPages, TheOtherPeriodsSpinSetsThePaymentsAYear) {
    OpenDialog(*personal);
    ASSERT_TRUE(dialog->GoToEntry(1));
    PumpMessages();
    // Choosing the other period moves the focus to the count and disables the list, so the Up key
    // below reaches the count.
    ClickInDialog(kOtherPeriod);
    ASSERT_EQ(::GetFocus(), DlgItem(kPeriodCount));
    EXPECT_FALSE(::IsWindowEnabled(DlgItem(kPeriodCombo)));
    const double monthly = personal->GetPayment().Get();
    Key(VK_UP);
    // The count starts from the loan's own 12 payments a year, so one step up gives 13. More
    // payments a year make each one smaller.
    EXPECT_EQ(DlgText(kPeriodCount), "13");
    // The dialog edits a working copy. The payment there is recalculated at once, while the plan's
    // loan keeps its 12 payments.
    const CLoan& working = dialog->GetWorkingLoan();
    EXPECT_EQ(working.GetPaymentsPerYear(), 13);
    EXPECT_DOUBLE_EQ(working.GetPayment().Get(), StandardLoanPayment(working, 30000.0));
    EXPECT_LT(working.GetPayment().Get(), monthly);
    EXPECT_EQ(personal->GetPaymentsPerYear(), 12) << "the plan's loan only on OK";
}

TEST_F(LoansPages, TheTimingRadiosSwitchTheGrowthAndAFutureLoanOpensGrown) {
    OpenDialog(*personal);
    EXPECT_FALSE(::IsWindowVisible(DlgItem(kGrowth)));
    // The growth field is hidden for a current loan, so Future is clicked before anything is typed
    // into it.
    ClickInDialog(kFuture);
    EXPECT_TRUE(::IsWindowVisible(DlgItem(kGrowth)));
    TypeInDialog(kOpeningDate, "1/2027");
    TypeInDialog(kGrowth, "10");
    Done();
    ASSERT_FALSE(DialogOpen()) << (boxes.empty() ? "" : boxes.back());
    EXPECT_TRUE(personal->IsFutureLoan());
    // One year from January 2026 to 1/2027 at 10% takes 30,000 to 33,000, and the balance is then
    // dated the month the loan opens.
    EXPECT_DOUBLE_EQ(personal->GetCurrentBalance().Get(), 33000.0);
    EXPECT_EQ(personal->GetBalanceDate(), CSDate(2027, 1));

    // Opened again from the stored loan, which shows that the future timing was saved and not just
    // held by the first dialog.
    OpenDialog(*personal);
    EXPECT_TRUE(::IsWindowVisible(DlgItem(kGrowth)));
    ClickInDialog(kCurrent);
    EXPECT_FALSE(::IsWindowVisible(DlgItem(kGrowth)));
    EXPECT_EQ(dialog->GetFields().timing, 0);
}

TEST_F(LoansPages, APayoffBeforeTodayAsksOnceAndNoKeepsTheDialogOpen) {
    // Ended 12/2019 and paid off in 2015: one question covers both.
    auto old = NewLoan("Old", CSDate(2010, 1), EffKindsPersonalLoans(), 10000.0, 10);
    old->SetEarlyPayoff(1);
    old->SetPayoffDate(CSDate(2015, 1));
    old->SetEndDate(CSDate(2015, 1));
    CLoan& loan = *old;
    doc.GetLoanList().Add(std::move(old));
    // No comes first: it leaves the dialog open and the loan as it was, so the second pass meets
    // the same question and can answer Yes.
    for (const int reply : {IDNO, IDYES}) {
        SCOPED_TRACE(reply == IDNO ? "No" : "Yes");
        answer = reply;
        OpenDialog(loan);
        boxes.clear();
        Done();
        // Comparing the whole list, not just its last entry, is what proves the question is asked
        // only once.
        EXPECT_EQ(boxes, std::vector<std::string>{Message(6016)});
        EXPECT_EQ(DialogOpen(), reply == IDNO);
    }
}

TEST_F(LoansPages, WeeklyCompoundingStoresAtOnceAndRecalculates) {
    OpenDialog(*personal);
    SavePng(dialog->m_hWnd, "8019.png");
    // Read from the plan's loan, which the dialog does not change, so it remains the payment under
    // the old compounding.
    const double before = personal->GetPayment().Get();
    ::SendMessage(DlgItem(kCompounding), CB_SETCURSEL, 7, 0);
    // CB_SETCURSEL does not notify the parent window, so the selection change is sent by hand, as
    // a user's choice would send it.
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(kCompounding, CBN_SELCHANGE),
                        reinterpret_cast<LPARAM>(DlgItem(kCompounding)));
    PumpMessages();
    EXPECT_EQ(dialog->GetWorkingLoan().GetCompounding(), 52);
    EXPECT_NE(dialog->GetWorkingLoan().GetPayment().Get(), before);
    ASSERT_TRUE(dialog->GoToEntry(1));
    PumpMessages();
    SavePng(dialog->m_hWnd, "8019-payments.png");
    EXPECT_GT(Dark(dialog->m_hWnd, kPayment), 20) << "the payment drawn";
    for (const int id : {kNoPayoff, kPayoff, kOtherPeriod}) {
        RECT r{};
        ::GetClientRect(DlgItem(id), &r);
        // The point lies four pixels inside the right edge, past the label's text. The mask drops
        // the high byte so that only the colour is compared.
        EXPECT_NE(GetWindowPicturePixel(DlgItem(id), r.right - 4, r.bottom / 2) & 0xFFFFFF, RGB(192, 192, 192))
            << id << ": the dialog's background beside a radio button's label, no grey box";
    }
}

TEST_F(LoansPages, AFutureHomeLoanShowsItsTypeLine) {
    // The mortgage is made future before the dialog opens, since its type line and controls are
    // set up from the loan.
    mortgage->SetStartDate(CSDate(2027, 1));
    mortgage->SetFutureLoan(1);
    OpenDialog(*mortgage);
    EXPECT_EQ(DlgText(kTypeLine), " " + Message(6175) + " loan");
    EXPECT_EQ(DlgText(kOpeningLabel), Message(6011));
    // Unlike a personal loan, a home's future loan offers neither an editable opening date nor the
    // timing buttons.
    EXPECT_FALSE(::IsWindowEnabled(DlgItem(kOpeningDate)));
    EXPECT_FALSE(::IsWindowVisible(DlgItem(kCurrent)));
    SavePng(dialog->m_hWnd, "8019-future.png");
    EXPECT_GT(Dark(dialog->m_hWnd, kTypeLine), 20) << "the type line drawn";
    EXPECT_GT(Dark(dialog->m_hWnd, kOpeningLabel), 20);
}

TEST_F(LoansPages, OkRefusesAPaymentBelowTheStandard) {
    OpenDialog(*personal);
    ASSERT_TRUE(dialog->GoToEntry(1));
    PumpMessages();
    const double standard = StandardLoanPayment(*personal, 30000.0);
    // One cent under the standard payment is the smallest shortfall that two decimals can show, so
    // this tests the very edge of the rule.
    TypeInDialog(kPayment, FormatAmount(standard - 0.01, 2, true, true));
    boxes.clear();
    Done();
    EXPECT_TRUE(DialogOpen());
    ASSERT_FALSE(boxes.empty());
    // The refusal must quote the lowest payment accepted, formatted as in the field.
    EXPECT_NE(boxes.back().find(FormatAmount(standard, 2, true, true)), std::string::npos) << boxes.back();
}

TEST_F(LoansPages, NewThenCancelLeavesThePlanFile) {
    page = OpenPage();
    ASSERT_NE(page, nullptr);
    // The whole saved plan is compared, so anything New leaves behind after Cancel would show, not
    // only an extra loan.
    const std::vector<uint8_t> before = SaveBytes();
    CancelOpenLoanDialog();
    page->OnNew();
    PumpMessages();
    EXPECT_EQ(doc.GetLoanList().GetSize(), 3);
    EXPECT_TRUE(SaveBytes() == before);
}

TEST_F(LoansPages, AHolderLoansStartIsCheckedAgainstItsHolder) {
    struct Case {
        const char* name;
        bool assetLoan;
        bool future;
        const char* typed;
        UINT message;
        const char* shown;  // the "%1" of the message, shown again in the column
    };
    // The first two typed dates fall before the holder's purchase, 1/2020 for the home and 1/2022
    // for the boat. The third is refused although it is later. It must stay last, because it
    // changes the mortgage that the first case uses.
    const Case cases[] = {
        {"a mortgage before the home was bought", false, false, "6/2019", 6207, "1/2020"},
        {"an asset loan before the asset was bought", true, false, "6/2021", 6058, "1/2022"},
        {"a future mortgage moved", false, true, "1/2028", 6088, "1/2027"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLoan* loan = c.assetLoan ? boatLoan : mortgage;
        if (c.future) {
            loan->SetStartDate(CSDate(2027, 1));
            loan->SetFutureLoan(1);
        }
        // Read after the change to a future loan, so it is the date the refused edit must leave in
        // place.
        const CSDate start = loan->GetStartDate();
        page = OpenPage();
        ASSERT_NE(page, nullptr);
        ClickRow(RowOf(loan));
        // Cleared after the row is selected, so the first box recorded is the one caused by the
        // edit.
        boxes.clear();
        TypeIn(2, c.typed);
        Key(VK_TAB);
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes[0], FormatTemplate(Message(c.message), c.shown));
        EXPECT_EQ(page->GetColumnText(2), c.shown) << "the date shown again";
        EXPECT_EQ(loan->GetStartDate(), start);
        LeavePage();
    }
}

TEST_F(LoansPages, ATypeCellTellsItCannotBeChanged) {
    page = OpenPage();
    ASSERT_NE(page, nullptr);
    CFinObjRegCtl& list = page->GetList();
    RECT r{};
    list.SendMessage(LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r));
    ClickRow(2);
    int x = list.ItemArea().left;
    // The widths are counted from 0 while the cell texts are counted from 1, so skipping widths 0
    // to 3 reaches the fifth column, the type.
    for (int c = 0; c < 4; ++c) x += list.m_widths[c];
    DeliverClick(list.m_hWnd, x + list.m_widths[4] / 2, (r.top + r.bottom) / 2);
    PumpMessages();
    EXPECT_EQ(boxes, std::vector<std::string>{Message(6896)});
}

TEST_F(LoansPages, ANewLengthRecomputesPaymentAndBalance) {
    page = OpenPage();
    ASSERT_NE(page, nullptr);
    const double payment = personal->GetPayment().Get();
    ClickRow(RowOf(personal));
    TypeIn(3, "10");
    // The row is tabbed through to its end, as the new payment and balance are checked once it has
    // been left. The second part needs one Tab fewer, since it starts from the balance.
    Key(VK_TAB);
    Key(VK_TAB);
    Key(VK_TAB);
    EXPECT_EQ(personal->GetTermYears(), 10);
    EXPECT_LT(personal->GetPayment().Get(), payment);
    // Without a typed balance, the register takes the calculated one for the new length, rounded
    // to whole dollars.
    EXPECT_DOUBLE_EQ(personal->GetCurrentBalance().Get(), std::round(CalculatedLoanBalance(*personal)));

    // A balance typed with the length is kept.
    ClickRow(RowOf(personal));
    TypeIn(3, "8");
    TypeIn(4, "17,000");
    Key(VK_TAB);
    Key(VK_TAB);
    EXPECT_EQ(personal->GetTermYears(), 8);
    EXPECT_DOUBLE_EQ(personal->GetCurrentBalance().Get(), 17000.0);
}

TEST_F(LoansPages, ATermEndedBeforeTodayAsksAndNoKeepsTheLength) {
    page = OpenPage();
    ASSERT_NE(page, nullptr);
    ClickRow(RowOf(personal));
    // Ten years from 12/2015 end in 12/2025, one month before the plan's January 2026. That is
    // just enough to raise the question.
    TypeIn(2, "12/2015");
    TypeIn(3, "10");
    answer = IDNO;
    boxes.clear();
    // Clicking another row makes the register check the edited one. After No the focus is back in
    // the length column, not on the boat loan.
    ClickRow(RowOf(boatLoan));
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), Message(6016));
    EXPECT_EQ(::GetFocus(), Editor(3));
}

TEST_F(LoansPages, OkOnTheFirstEntryRecalculatesBeforeTheChecks) {
    // A payment that cannot be right is stored first. The payments entry is never visited, so only
    // a recalculation on OK can replace it.
    personal->SetPayment(9999.0);
    OpenDialog(*personal);
    TypeInDialog(kOpeningDate, "6/2024");
    Done();
    EXPECT_FALSE(DialogOpen()) << (boxes.empty() ? "" : boxes.back());
    EXPECT_EQ(personal->GetStartDate(), CSDate(2024, 6));
    EXPECT_DOUBLE_EQ(personal->GetPayment().Get(), StandardLoanPayment(*personal, 30000.0));
}

TEST_F(LoansPages, EditCancelGivesTheLoanBackAndOkKeepsItThroughASave) {
    page = OpenPage();
    ASSERT_NE(page, nullptr);
    // Cleared so that the check after Cancel can tell whether editing marked the plan as changed.
    doc.GetChanges().SetModified(false);
    const std::vector<uint8_t> before = SaveBytes();
    ClickRow(RowOf(personal));
    // Every field changed, each entry committed, the loan made future last.
    WithOpenLoanDialog([&loan = *personal](CLoanDtlDlg& d) {
        const auto set = [&d](int id, const char* text) { ::SetDlgItemText(d.m_hWnd, id, text); };
        const auto click = [&d](int id) {
            DeliverClick(::GetDlgItem(d.m_hWnd, id), 6, 6);
            PumpMessages();
        };
        set(kName, "Changed");
        set(kOpeningDate, "3/2024");
        set(kOriginal, "35,000");
        set(kTerm, "7");
        set(kRate, "6.5");
        // Moves the typed texts from the controls into the dialog's fields before the next step
        // uses them. Setting a control's text does not do this.
        d.UpdateData(TRUE);
        ::SendDlgItemMessage(d.m_hWnd, kCompounding, CB_SETCURSEL, 7, 0);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(kCompounding, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(::GetDlgItem(d.m_hWnd, kCompounding)));
        d.GoToEntry(1);
        // The button is chosen before the count is filled in, as a user would; the payoff button
        // and its date follow the same order.
        click(kOtherPeriod);
        set(kPeriodCount, "3");
        set(kPayment, "2,500.00");
        set(kBalance, "20,000.00");
        set(kBalanceDate, "6/2025");
        click(kPayoff);
        set(kPayoffDate, "1/2029");
        d.UpdateData(TRUE);
        // Timing, opening date and growth are on the first entry, so the dialog goes back there
        // for the last change.
        d.GoToEntry(0);
        click(kFuture);
        set(kOpeningDate, "1/2027");
        set(kGrowth, "10");
        d.UpdateData(TRUE);
        const LoanFields& f = d.GetFields();
        EXPECT_EQ(f.name, "Changed") << "the dialog's own loan edited";
        EXPECT_EQ(f.timing, 1);
        EXPECT_EQ(f.otherPerYear, 3);
        EXPECT_EQ(f.payoffKind, 1);
        EXPECT_EQ(loan.GetName(), "Car") << "the plan's loan untouched while the dialog is open";
        // Posted, not sent, so the dialog closes only after this action has returned and finished
        // using it.
        d.PostMessage(kDetailCancelMessage);
    });
    // The action queued above runs while this click is being handled; the checks below see the
    // plan after the dialog has closed.
    Click(kRegEditButtonId);
    EXPECT_EQ(personal->GetName(), "Car");
    EXPECT_EQ(personal->GetTermYears(), 5);
    EXPECT_FALSE(personal->IsFutureLoan());
    EXPECT_TRUE(SaveBytes() == before);
    EXPECT_FALSE(doc.GetChanges().GetModified());

    WithOpenLoanDialog([](CLoanDtlDlg& d) {
        ::SetDlgItemText(d.m_hWnd, kName, "Van");
        d.UpdateData(TRUE);
        d.PostMessage(kDetailDoneMessage);
    });
    Click(kRegEditButtonId);
    EXPECT_EQ(page->GetCellText(RowOf(personal), 1), "Van");
    LeavePage();
    // Loading replaces the plan's contents, so from here the loan is looked for by name and no
    // longer through the fixture's pointers.
    LoadBytes(SaveBytes());
    page = OpenPage();
    ASSERT_NE(page, nullptr);
    bool found = false;
    for (int r = 0; r < page->GetList().GetCount(); ++r) found = found || page->GetCellText(r, 1) == "Van";
    EXPECT_TRUE(found);
}

// A zero balance dated the month the loan opens is refused, also when one of
// the two dates names an event: the register compares the months they stand
// for in its own plan, whichever plan is current.
TEST_F(LoansPages, AZeroBalanceDatedTheOpeningMonthIsRefusedThroughTheRegistersEventDates) {
    // Turns the plan's start event into a real month through this plan's own event dates, so it
    // can be compared with a plain date.
    const CSDate planStart = CSDate::StartOfPlan().Resolve(&doc.GetEventDates());
    ASSERT_FALSE(planStart.IsUnsetOrInvalid());
    const CSDate elsewhere = planStart.MinusMonths(24);
    CMoxDoc other;
    other.InitEventDates();
    // Event numbers count from 1 and the table from 0. The other plan's start is put two years
    // earlier, so resolving through the wrong plan gives a different month.
    other.GetEventDates().At(CSDate::StartOfPlan().EventNumber() - 1).SetDate(elsewhere);
    // Declared after the other plan, so it is undone before that plan is destroyed.
    const ScopedCurrentPlan otherCurrent(&other);
    struct Case {
        CSDate opening;
        CSDate balanceDate;
        bool refused;
        const char* why;
    };
    // With the wrong plan's dates, the first two cases would be missed and the third wrongly
    // refused, so the three together catch a mix-up in either direction.
    const Case cases[] = {
        {CSDate::StartOfPlan(), planStart, true, "opens at the plan's start, the balance dated that month"},
        {planStart, CSDate::StartOfPlan(), true, "the event on the balance's side"},
        {CSDate::StartOfPlan(), elsewhere, false, "dated the month the other plan starts"},
    };
    page = OpenPage();
    ASSERT_NE(page, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        personal->SetStartDate(c.opening);
        personal->SetBalanceDate(c.balanceDate);
        // Selecting the row after the loan is changed starts the edit from the case's dates.
        ClickRow(RowOf(personal));
        boxes.clear();
        TypeIn(4, "0");
        Key(VK_TAB);
        // Counts only the message in question, as other boxes may appear for these dates.
        EXPECT_EQ(std::count(boxes.begin(), boxes.end(), Message(6014)), c.refused ? 1 : 0);
    }
}

}  // namespace loans_pages_test
