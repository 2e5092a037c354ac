// The pop-ups of a modal detail dialog's fields, opened from the register by
// their drop buttons: the rate grid, the date calendar, its event list and a
// drop-down list. While one is open, Return, Esc and the arrows act on it
// alone, also when the desktop leaves its keyboard focus on the dialog's
// frame; it takes the mouse through the desktop's own input path although
// the dialog is modal; and it never outlives the field it writes to. On a
// page, an event of the date calendar is taken by a click and Enter, or by a
// double click.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/kind_sets.h"
#include "interview/date_calendar.h"
#include "interview/detail_bar.h"
#include "interview/entry_popdowns.h"
#include "interview/rate_calendar.h"
#include "pages/liability_page.h"
#include "pages/loan_detail_dlg.h"
#include "pages/salaries_page.h"
#include "pages/salary_detail_dlg.h"
#include "plan/loan.h"
#include "tests/pages/incomes_pages_fixture.h"
#include "toolkit/controls/button_edit.h"

namespace detail_dialog_popups_test {

using Salary = CSalaryDtlDlg;

class DetailPopups : public IncomesPagesTest {
protected:
    void SetUp() override {
        IncomesPagesTest::SetUp();
        ASSERT_TRUE(CreateEntryPopdowns());
    }
    void TearDown() override {
        IncomesPagesTest::TearDown();
        DestroyEntryPopdowns();
    }
    CJobsDlg* OpenJobs() { return static_cast<CJobsDlg*>(Open(RUNTIME_CLASS(CJobsDlg), 0)); }
    // The register's button opens the dialog; the steps run in it, and a
    // dialog they left open on a failure is cancelled.
    template <typename Dialog>
    void InDialog(int button, std::function<void(Dialog&)> steps) {
        RunDialog<Dialog>(button, [&](Dialog& dialog) {
            steps(dialog);
            if (ModalOpen()) Cancel();
        });
    }

    // The field's pop-up, opened as the user does: a click on its drop button.
    static CGridPopdown* OpenPopup(HWND field) {
        auto* edit = dynamic_cast<C3DBtnEdit*>(CWnd::FromHandlePermanent(field));
        if (!edit) return nullptr;
        PumpMessages();  // what the dialog posted while it opened comes first
        RECT r;
        edit->Button().GetClientRect(&r);
        DeliverClick(edit->Button().m_hWnd, r.right / 2, r.bottom / 2);
        PumpMessages();
        for (CGridPopdown* popup : {static_cast<CGridPopdown*>(EntryPopdowns().RateCalendar()),
                                    static_cast<CGridPopdown*>(EntryPopdowns().DateCalendar(false)),
                                    static_cast<CGridPopdown*>(EntryPopdowns().DateCalendar(true))}) {
            if (popup && popup->m_owner == edit && popup->IsWindowVisible()) return popup;
        }
        return nullptr;
    }
    // A key where the desktop leaves it while a pop-up of the modal dialog is
    // open: at the dialog's frame.
    void KeyAtDialog(UINT key) {
        DeliverKey(modal, key, "");
        PumpMessages();
    }
    static POINT Middle(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
    static RECT ListRow(HWND list, int row) {
        RECT r{};
        ::SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
        return r;
    }
    static std::string ListText(HWND list, int row) {
        char text[128] = {};
        ::SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
        return text;
    }
    // Clicks a cell through the desktop and waits out the pause that shows
    // it chosen, until the pop-up takes it (a few seconds at most).
    static void ClickCell(CGridPopdown& popup, int cell) {
        const POINT p = Middle(popup.CellRect(cell));
        DeliverDesktopClick(popup.m_hWnd, p.x, p.y);
        PumpMessagesFor(static_cast<int>(CGridPopdown::kClickPause));
        for (int i = 0; i < 100 && popup.IsWindowVisible(); ++i) PumpMessagesFor(50);
    }
};

// One pop-up kind and the keys of one case: what the field shows after them.
struct KeyCase {
    const char* name;
    int field;
    bool toList;  // Tab into the event list first
    UINT last;    // VK_RETURN or VK_ESCAPE
};

TEST_F(DetailPopups, ReturnEscAndArrowsActOnTheOpenPopupAloneAndTheDialogKeepsItsEdits) {
    ASSERT_NE(OpenJobs(), nullptr);
    const KeyCase cases[] = {
        {"rate grid, Return", Salary::kRate, false, VK_RETURN},
        {"rate grid, Esc", Salary::kRate, false, VK_ESCAPE},
        {"date calendar, Return", Salary::kStart, false, VK_RETURN},
        {"date calendar, Esc", Salary::kStart, false, VK_ESCAPE},
        {"event list, Return", Salary::kEnd, true, VK_RETURN},
        {"event list, Esc", Salary::kEnd, true, VK_ESCAPE},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        InDialog<Salary>(kRegNewButtonId, [&](Salary&) {
            TypeIn(Salary::kName, "Consulting");
            const std::string before = TextIn(c.field);
            CGridPopdown* popup = OpenPopup(In(c.field));
            ASSERT_NE(popup, nullptr);
            if (c.toList) KeyAtDialog(VK_TAB);
            // Right moves the grid a cell; in the list Down moves to the next entry.
            KeyAtDialog(c.toList ? VK_DOWN : VK_RIGHT);
            std::string shown;
            if (c.toList) {
                auto* dates = static_cast<C3DPopdownDateCalndr*>(popup);
                ASSERT_EQ(dates->m_list.SendMessage(LB_GETCURSEL), 1) << "Down moved the highlight";
                shown = ListText(dates->m_list.m_hWnd, 1);
            }
            KeyAtDialog(c.last);
            EXPECT_FALSE(popup->IsWindowVisible());
            ASSERT_TRUE(ModalOpen()) << "the key reached the dialog under the pop-up";
            if (c.last == VK_ESCAPE) {
                EXPECT_EQ(TextIn(c.field), before) << "Esc puts the field back";
            } else {
                EXPECT_NE(TextIn(c.field), before) << "the arrow moved the pop-up's choice";
                if (c.toList) {
                    EXPECT_EQ(TextIn(c.field), shown);
                }
            }
            EXPECT_EQ(TextIn(Salary::kName), "Consulting") << "the dialog's edits stay";
            Done();
        });
        EXPECT_FALSE(ModalOpen());
    }
}

TEST_F(DetailPopups, TheFieldTakesWhatTheKeysChose) {
    ASSERT_NE(OpenJobs(), nullptr);
    InDialog<Salary>(kRegNewButtonId, [&](Salary&) {
        TypeIn(Salary::kRate, "2");
        CGridPopdown* popup = OpenPopup(In(Salary::kRate));
        ASSERT_NE(popup, nullptr);
        KeyAtDialog(VK_RIGHT);
        KeyAtDialog(VK_RIGHT);
        KeyAtDialog(VK_RETURN);
        EXPECT_EQ(TextIn(Salary::kRate), "3.0% per year");
        ASSERT_NE(OpenPopup(In(Salary::kStart)), nullptr);
        KeyAtDialog(VK_LEFT);
        KeyAtDialog(VK_RETURN);
        EXPECT_EQ(TextIn(Salary::kStart), "12/2025") << "one month before January 2026";
        Done();
    });
}

TEST_F(DetailPopups, APopupOpenWhenItsDialogClosesGoesWithItsField) {
    ASSERT_NE(OpenJobs(), nullptr);
    for (int field : {Salary::kRate, Salary::kEnd}) {
        CGridPopdown* popup = nullptr;
        InDialog<Salary>(kRegNewButtonId, [&](Salary&) {
            popup = OpenPopup(In(field));
            ASSERT_NE(popup, nullptr);
            // The dialog ends under the open pop-up, and its fields go.
            Done();
        });
        ASSERT_NE(popup, nullptr);
        PumpMessagesFor(50);
        EXPECT_FALSE(popup->IsWindowVisible()) << field;
        EXPECT_EQ(popup->m_owner, nullptr) << field;
    }
}

// The program ends inside the dialog's loop with a picker open, as it does
// when the desktop's connection is lost: the exit handlers take down the
// pop-ups, which must not reach what was taken down before them.
TEST_F(DetailPopups, AnExitWithAPickerOpenTakesThePopupsDownCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            OpenJobs();
            InDialog<Salary>(kRegNewButtonId, [&](Salary&) {
                if (OpenPopup(In(Salary::kEnd))) std::exit(0);
            });
            std::exit(2);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(DetailPopups, PopupsOfAModalDialogTakeTheMouse) {
    ASSERT_NE(OpenJobs(), nullptr);
    InDialog<Salary>(kRegNewButtonId, [&](Salary&) {
        TypeIn(Salary::kRate, "2");
        CGridPopdown* rates = OpenPopup(In(Salary::kRate));
        ASSERT_NE(rates, nullptr);
        SaveWindowPng(rates->m_hWnd, Picture("detail_rate_popup.png"));
        ClickCell(*rates, 5);
        EXPECT_EQ(TextIn(Salary::kRate), "4.5% per year") << "the clicked cell of the page from 2.0%";
        EXPECT_TRUE(ModalOpen());

        auto* dates = static_cast<C3DPopdownDateCalndr*>(OpenPopup(In(Salary::kStart)));
        ASSERT_NE(dates, nullptr);
        ClickCell(*dates, 2);
        EXPECT_EQ(TextIn(Salary::kStart), "3/2026") << "March of the page's year";

        auto* events = static_cast<C3DPopdownDateCalndr*>(OpenPopup(In(Salary::kEnd)));
        ASSERT_NE(events, nullptr);
        SaveWindowPng(events->m_hWnd, Picture("detail_event_popup.png"));
        const HWND list = events->m_list.m_hWnd;
        ASSERT_GE(::SendMessage(list, LB_GETCOUNT, 0, 0), 2);
        const std::string second = ListText(list, 1);
        const POINT row = Middle(ListRow(list, 1));
        DeliverDesktopClick(list, row.x, row.y, 2);
        PumpMessages();
        EXPECT_FALSE(events->IsWindowVisible()) << "a double click takes the entry";
        EXPECT_EQ(TextIn(Salary::kEnd), second);
        EXPECT_TRUE(ModalOpen());
        Done();
    });
}

TEST_F(DetailPopups, ADroppedListOfAModalDialogTakesItsKeys) {
    auto car =
        std::make_unique<CLoan>("Car", CSDate(2024, 1), CSDate(2029, 1), nullptr, nullptr, EffKindsPersonalLoans());
    car->SetTermYears(5);
    car->SetOpeningBalance(30000.0);
    car->SetInitialRate(0.05);
    car->CalcPayment();
    doc.GetLoanList().Add(std::move(car));
    ASSERT_NE(Open(RUNTIME_CLASS(CLiabilityDlg), 0), nullptr);
    InDialog<CLoanDtlDlg>(kRegEditButtonId, [&](CLoanDtlDlg&) {
        const HWND combo = In(loan_dlg::kCompounding);
        ASSERT_NE(combo, nullptr);
        const auto selected = [&] { return ::SendMessage(combo, CB_GETCURSEL, 0, 0); };
        const LRESULT first = selected();
        RECT r;
        ::GetClientRect(combo, &r);
        DeliverDesktopClick(combo, r.right - 6, r.bottom / 2);
        PumpMessages();
        ASSERT_TRUE(::SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
        KeyAtDialog(VK_ESCAPE);
        EXPECT_FALSE(::SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
        ASSERT_TRUE(ModalOpen()) << "Esc closed the list only";
        EXPECT_EQ(selected(), first);

        DeliverDesktopClick(combo, r.right - 6, r.bottom / 2);
        PumpMessages();
        KeyAtDialog(first > 0 ? VK_UP : VK_DOWN);
        KeyAtDialog(VK_RETURN);
        ASSERT_TRUE(ModalOpen()) << "Return closed the list only";
        const LRESULT moved = selected();
        EXPECT_NE(moved, first);

        Cancel();
    });
}

TEST_F(DetailPopups, AnEventOfTheCalendarOnAPageIsTakenByAClickAndEnterOrADoubleClick) {
    CJobsDlg* page = OpenJobs();
    ASSERT_NE(page, nullptr);
    const HWND end = page->GetColumnControl(3)->m_hWnd;
    for (int clicks : {1, 2}) {
        auto* events = static_cast<C3DPopdownDateCalndr*>(OpenPopup(end));
        ASSERT_NE(events, nullptr);
        const HWND list = events->m_list.m_hWnd;
        const int last = static_cast<int>(::SendMessage(list, LB_GETCOUNT, 0, 0)) - clicks;
        ASSERT_GE(last, 1);
        const std::string chosen = ListText(list, last);
        const POINT row = Middle(ListRow(list, last));
        DeliverDesktopClick(list, row.x, row.y, clicks);
        PumpMessages();
        if (clicks == 1) {
            EXPECT_TRUE(events->IsWindowVisible()) << "one click selects";
            DeliverKey(::GetFocus(), VK_RETURN, "");
            PumpMessages();
        }
        EXPECT_FALSE(events->IsWindowVisible());
        EXPECT_EQ(::GetWindowTextString(end), chosen) << clicks << " clicks";
    }
}

}  // namespace detail_dialog_popups_test
