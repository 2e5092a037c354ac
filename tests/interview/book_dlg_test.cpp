// The page base's commit road and Enter key, on a test page that stands in
// for the first person's page of the Personal section: the first person's
// name (an edit), a check box, a combo box and an up-down field, with the
// page's bar below them.

#include "interview/book_dlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "interview/book_bar.h"
#include "interview/enter_key_option_dialog.h"
#include "interview/page_tables.h"
#include "platform/win/framework/data_exchange.h"
#include "shell/mox_auto_subclass.h"
#include "tests/interview/notebook_fixture.h"
#include "toolkit/controls/amount_exchange.h"
#include "toolkit/controls/button_styles.h"
#include "toolkit/controls/up_down_edit.h"

// The page the Personal section's You tab names; only this test links a
// class of that name.
class CYouInfoDlgC : public CBookDlg {
    // Lets the notebook make the page from its runtime class alone, through the default
    // constructor; GoToPage is given only that class and a variant.
    DECLARE_DYNCREATE(CYouInfoDlgC)
public:
    // The name is read from the plan here, before there is a window, so the first load of the
    // fields shows it. GetPlan must therefore already work during construction.
    CYouInfoDlgC() : CBookDlg(kTestPageTemplate, nullptr), m_name(GetPlan()->GetInfo().GetYourName()) { ++made; }

    CAutoSubClass* GetAutoSubClass() override { return &m_subclass; }
    const ControlClassEntry* GetControlClassMap() override {
        static const ControlClassEntry map[] = {{kYears, RUNTIME_CLASS(C3DUpDownEdit)}, {kControlMapEnd, nullptr}};
        return map;
    }
    // The choices go in before the base class initialises the page, because a selection set on an
    // empty combo box does not take.
    BOOL OnInitDialog() override {
        for (const char* item : {"Ontario", "Quebec", "Manitoba"})
            ::SendMessage(::GetDlgItem(m_hWnd, kProvince), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        return CBookDlg::OnInitDialog();
    }
    // Runs in both directions: loading fills the controls from the members, saving reads them
    // back. The counter goes up before any field is read, so it counts saves begun, including one
    // that a field's check then stops.
    void DoDataExchange(CDataExchange* dx) override {
        if (dx->m_bSaveAndValidate) ++saves;
        DDX_Text(dx, kName, m_name);
        DDX_Check(dx, kSmoker, m_smoker);
        HWND combo = dx->PrepareCtrl(kProvince);
        // CB_GETCURSEL gives -1 when no item is selected, as with typed text that is not in the
        // list, and CB_SETCURSEL given -1 clears the selection, so that state survives a save and
        // a load.
        if (dx->m_bSaveAndValidate)
            m_province = static_cast<int>(::SendMessage(combo, CB_GETCURSEL, 0, 0));
        else
            ::SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(m_province), 0);
        DDX_Short(dx, kYears, m_years);
        // Stands after the last field, so an exchange broken off by a failing check leaves the
        // plan's name as it was.
        if (dx->m_bSaveAndValidate) GetPlan()->GetInfo().SetYourName(m_name);
    }

    static constexpr int kName = 1001;
    static constexpr int kSmoker = 1002;
    static constexpr int kProvince = 1003;
    static constexpr int kYears = 1004;
    static inline int made = 0;
    static inline int saves = 0;

private:
    CMoxAutoSubClass m_subclass;
    std::string m_name;
    int m_smoker = 0;
    int m_province = 0;
    int16_t m_years = 5;
};
IMPLEMENT_DYNCREATE(CYouInfoDlgC, CBookDlg)

namespace book_dlg_test {

// Opens the notebook on the test page for each test, then clears the plan's modified flag and the
// save counter, so whatever opening the page did is not counted.
class CommitRoad : public NotebookTest {
protected:
    void SetUp() override {
        NotebookTest::SetUp();
        OpenNotebook();
        ASSERT_TRUE(book->GoToPage(RUNTIME_CLASS(CYouInfoDlgC), PageVariant(1)));
        PumpMessages();
        page = dynamic_cast<CYouInfoDlgC*>(book->GetCurrentPageDlg());
        ASSERT_NE(page, nullptr);
        doc.GetChanges().SetModified(false);
        CYouInfoDlgC::saves = 0;
    }
    HWND Item(int id) const { return ::GetDlgItem(page->m_hWnd, id); }
    // Replaces the field's text by selecting it all, deleting it and typing, and leaves the focus
    // in the field; committing is up to whatever the test does next.
    void Type(int id, const std::string& text) {
        ::SetFocus(Item(id));
        ::SendMessage(Item(id), EM_SETSEL, 0, -1);
        DeliverKey(Item(id), VK_DELETE, "");
        DeliverText(Item(id), text);
        PumpMessages();
    }
    // Pumping after the key lets posted messages run, so a commit that is posted rather than made
    // at once has happened before the test looks.
    void Press(int id, UINT key) {
        DeliverKey(Item(id), key, "");
        PumpMessages();
    }
    void Click(HWND control) {
        RECT r;
        ::GetClientRect(control, &r);
        DeliverClick(control, r.right / 2, r.bottom / 2);
        PumpMessages();
    }
    int FocusId() const { return ::GetDlgCtrlID(::GetFocus()); }

    CYouInfoDlgC* page = nullptr;
};

TEST_F(CommitRoad, LeavingAFieldCommitsOnlyWhatChanged) {
    ::SetFocus(Item(CYouInfoDlgC::kName));
    Press(CYouInfoDlgC::kName, VK_TAB);
    EXPECT_EQ(FocusId(), CYouInfoDlgC::kSmoker);
    EXPECT_EQ(CYouInfoDlgC::saves, 0) << "Tab out of an unchanged field posts nothing";
    EXPECT_FALSE(doc.GetChanges().GetModified());

    Type(CYouInfoDlgC::kName, "Alexandra");
    EXPECT_EQ(CYouInfoDlgC::saves, 0) << "typing alone commits nothing";
    Press(CYouInfoDlgC::kName, VK_TAB);
    EXPECT_EQ(CYouInfoDlgC::saves, 1);
    EXPECT_EQ(doc.GetInfo().GetYourName(), "Alexandra") << "committed through the person's setter";
    EXPECT_TRUE(doc.GetChanges().GetModified());
}

TEST_F(CommitRoad, ACheckBoxCommitsOnTheClickAComboBoxOnItsChoiceOrFocusLoss) {
    Click(Item(CYouInfoDlgC::kSmoker));
    EXPECT_EQ(CYouInfoDlgC::saves, 1) << "the click commits";

    HWND combo = Item(CYouInfoDlgC::kProvince);
    // The first child of a combo box that can be typed in is its edit control, and that is the
    // window that holds the focus and takes the keys.
    HWND comboEdit = ::GetWindow(combo, GW_CHILD);
    ASSERT_NE(comboEdit, nullptr);
    ::SetFocus(comboEdit);
    DeliverText(comboEdit, "Nova");
    PumpMessages();
    EXPECT_EQ(CYouInfoDlgC::saves, 1) << "typing in a combo box commits nothing";
    // The Down key moves the selection without opening the list, so this commit comes from the
    // choice while the focus stays put.
    DeliverKey(comboEdit, VK_DOWN, "");
    PumpMessages();
    EXPECT_EQ(CYouInfoDlgC::saves, 2) << "a change of selection commits";
    // Typed first so that the text has changed again since the last commit when Tab takes the
    // focus away.
    DeliverText(comboEdit, "x");
    DeliverKey(comboEdit, VK_TAB, "");
    PumpMessages();
    EXPECT_EQ(CYouInfoDlgC::saves, 3) << "the focus leaving commits";
}

TEST_F(CommitRoad, AFieldThatFailsItsCheckKeepsTheUserOnIt) {
    const NotebookAt here = Where();
    // Far above 32767, the most the field's 16-bit member can hold.
    Type(CYouInfoDlgC::kYears, "1234567");
    CWnd* next = page->GetBar()->FindControl(RUNTIME_CLASS(C3DBtnNext));
    ASSERT_NE(next, nullptr);
    Click(next->m_hWnd);
    // Comparing the whole list demands exactly one message, so a second warning from the same
    // click would fail the test.
    EXPECT_EQ(boxes, std::vector<std::string>{Message(6358)}) << "told once";
    EXPECT_EQ(Where(), here) << "Next";
    EXPECT_EQ(FocusId(), CYouInfoDlgC::kYears);

    // Only the record of messages is cleared. The bad number stays in the field, so each further
    // way of leaving meets the same failing check.
    boxes.clear();
    Key(VK_NEXT);
    EXPECT_EQ(boxes, std::vector<std::string>{Message(6358)});
    EXPECT_EQ(Where(), here) << "Ctrl+PgDn";
    EXPECT_EQ(FocusId(), CYouInfoDlgC::kYears);

    boxes.clear();
    // The tabs are areas of the notebook's own window, so the click goes to that window at the
    // middle of the tab's rectangle.
    const RECT tab = book->GetStrip()->GetTab(2)->m_rect;
    DeliverClick(book->m_hWnd, (tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
    PumpMessages();
    EXPECT_EQ(boxes, std::vector<std::string>{Message(6358)});
    EXPECT_EQ(Where(), here) << "a section tab";
    EXPECT_EQ(FocusId(), CYouInfoDlgC::kYears);
}

TEST_F(CommitRoad, APageOfANotebookNotActivePostsNothing) {
    // With no active view the notebook is not the active one, and the same typing and Tab that
    // commit in the first test must leave the plan alone.
    frame.SetActiveView(nullptr);
    Type(CYouInfoDlgC::kName, "Alexandra");
    Press(CYouInfoDlgC::kName, VK_TAB);
    EXPECT_EQ(CYouInfoDlgC::saves, 0);
    EXPECT_FALSE(doc.GetChanges().GetModified());
}

}  // namespace book_dlg_test

namespace book_dlg_test {

// What the user clicks in the Enter-key question (the question comes while
// a key is handled, so the answer is given by the mouse), and what follows.
struct EnterCase {
    int clicks[2];  // controls clicked, 0 for none
    int recorded;   // "EnterAsTab" afterwards
    const char* why;
};
const EnterCase kEnterCases[] = {
    {{kEnterAsTabRadioId, IDOK}, 1, "OK with the second choice: Enter moves to the next field"},
    {{IDCANCEL, 0}, 0, "Cancel records standard Enter"},
};

TEST_F(CommitRoad, EnterAsksOnceThenFollowsTheAnswer) {
    for (const EnterCase& c : kEnterCases) {
        SCOPED_TRACE(c.why);
        // 2 stands for a question not yet answered; the answer replaces it with 1 for Enter as Tab
        // or 0 for standard Enter.
        app->GetProgramProfile().SetEnterAsTab(2);
        CloseNotebook();
        OpenNotebook();
        ASSERT_TRUE(book->GoToPage(RUNTIME_CLASS(CYouInfoDlgC), PageVariant(1)));
        // Closing the notebook ended the page SetUp found, so the pointer has to be fetched again
        // before Item or Press uses it.
        page = dynamic_cast<CYouInfoDlgC*>(book->GetCurrentPageDlg());
        ASSERT_NE(page, nullptr);
        const NotebookAt here = Where();
        int asked = 0;
        int focusedRadio = 0;
        std::string mendedText;
        // Runs from scheduled input while the key press below is still waiting on the question.
        // Until the active window has the question's radio button it schedules itself again in 10
        // ms; it is a named std::function so that it can pass itself on.
        std::function<void()> answer = [&] {
            HWND question = GetActiveWindow();
            if (!::GetDlgItem(question, kStandardEnterRadioId)) {
                ScheduleInput(10, answer);  // not up yet
                return;
            }
            ++asked;
            // The focus and the text are read before the clicks, which move the focus and close
            // the question.
            focusedRadio = ::GetDlgCtrlID(::GetFocus());
            mendedText = GetWindowTextString(::GetDlgItem(question, 11027));
            PaintNow(question);
            EXPECT_TRUE(SaveWindowPng(question, Picture("3057.png")));
            for (int id : c.clicks)
                if (id) DeliverClick(::GetDlgItem(question, id), 5, 5);
        };
        ScheduleInput(10, answer);
        ::SetFocus(Item(CYouInfoDlgC::kName));
        Press(CYouInfoDlgC::kName, VK_RETURN);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(focusedRadio, kStandardEnterRadioId) << "the checked choice has the focus";
        EXPECT_NE(mendedText.find("Preferences from the Options menu"), std::string::npos) << mendedText;
        EXPECT_EQ(app->GetProgramProfile().GetEnterAsTab(), c.recorded);
        EXPECT_EQ(Where(), here) << "the Enter that asked goes no further";

        ::SetFocus(Item(CYouInfoDlgC::kName));
        // The second Enter must act on the recorded answer: with 1 the focus goes from the name to
        // the check box, with 0 the notebook goes from page 1 of the tab to page 2.
        Press(CYouInfoDlgC::kName, VK_RETURN);
        EXPECT_EQ(asked, 1) << "asked once";
        if (c.recorded == 1) {
            EXPECT_EQ(FocusId(), CYouInfoDlgC::kSmoker) << "Enter moved to the next field";
        } else {
            EXPECT_EQ(Where(), (NotebookAt{here.section, here.tab, here.page + 1})) << "Enter pressed Next";
        }
    }
}

}  // namespace book_dlg_test
