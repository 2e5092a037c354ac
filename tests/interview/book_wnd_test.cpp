// The notebook on the sample couple (a Full Plan: every section but Web
// Links, no page built yet in this library, so each position is a worksheet's
// tab and page numbers), moved by its keys, by the bar's Next and Back
// requests and by clicks on its section tabs.

#include "interview/book_wnd.h"

#include <gtest/gtest.h>

#include <vector>

#include "interview/interview_messages.h"
#include "tests/interview/notebook_fixture.h"

namespace book_wnd_test {

enum class Step { CtrlUp, CtrlHome, CtrlEnd, CtrlPgDn, CtrlPgUp, CtrlTab, CtrlShiftTab, Next, Back, ClickPersonal };

struct KeyCase {
    std::vector<Step> steps;
    NotebookAt at;
    const char* why;
};

// Sections: 0 Introduction (tabs 2 Welcome, 3 Planning Steps, 4 Choosing a
// Plan), 1 Personal (1 About, 2 You with pages 68 and 69, 3 Spouse with 70
// and 71, 4 Children), 2 Income (2 About, 3 Salaries, 4 Special Income),
// 11 Action Plan (0 About with two pages ... 4 Print Plan with two pages).
using enum Step;
const std::vector<Step> kPersonalYouPage2 = {CtrlHome, CtrlPgDn, Next, Next};
std::vector<Step> Then(std::vector<Step> start, std::initializer_list<Step> more) {
    start.insert(start.end(), more);
    return start;
}

const KeyCase kKeys[] = {
    {{CtrlUp}, {-1, -1, 0}, "Ctrl+Up right after opening gives the front cover"},
    {{Back}, {-1, -1, 0}, "Back on the front cover stays"},
    {{CtrlTab}, {-1, -1, 0}, "Ctrl+Tab on a cover does nothing"},
    {{CtrlEnd, CtrlPgDn, Next}, {13, -1, 0}, "Next on the back cover stays"},
    {{CtrlEnd, CtrlPgDn, CtrlShiftTab}, {13, -1, 0}, "Ctrl+Shift+Tab on a cover does nothing"},
    {{CtrlHome}, {0, 2, 1}, "Ctrl+Home gives the Introduction at its first offered tab"},
    {{CtrlEnd}, {11, 0, 1}, "Ctrl+End gives the last offered section (Web Links is not offered)"},
    {{Next}, {0, 2, 1}, "the front cover opens on the Introduction"},
    {kPersonalYouPage2, {1, 2, 2}, "Next steps through pages and tabs"},
    {Then(kPersonalYouPage2, {CtrlPgDn, CtrlPgUp}), {1, 2, 2}, "reopened by Ctrl+PgUp"},
    {Then(kPersonalYouPage2, {CtrlPgUp, CtrlPgDn}), {1, 2, 2}, "reopened by Ctrl+PgDn"},
    {Then(kPersonalYouPage2, {CtrlPgDn, CtrlUp}), {1, 2, 2}, "reopened by Ctrl+Up"},
    {Then(kPersonalYouPage2, {CtrlPgDn, ClickPersonal}), {1, 2, 2}, "reopened by its tab"},
    {Then(kPersonalYouPage2, {CtrlPgDn}), {2, 2, 1}, "Ctrl+PgDn opens a section never shown at its first tab"},
    // Income left on Special Income, then entered from Personal's last page.
    {{CtrlHome, CtrlPgDn, CtrlPgDn, CtrlTab, CtrlTab, CtrlPgUp, CtrlTab, CtrlTab, CtrlTab, CtrlTab, CtrlTab, Next},
     {2, 2, 1},
     "Next enters the next section at its first offered tab"},
    {{CtrlHome, CtrlPgDn, CtrlPgDn, CtrlTab, CtrlTab, CtrlPgUp, CtrlTab, CtrlTab, CtrlTab, CtrlTab, CtrlTab, CtrlTab},
     {2, 2, 1},
     "Ctrl+Tab enters the next section at its first offered tab"},
    // Action Plan left on page 2 of Print Plan, then entered backwards.
    {{CtrlEnd, CtrlTab, CtrlTab, CtrlTab, CtrlTab, CtrlTab, CtrlTab}, {11, 4, 2}, "Ctrl+Tab steps through pages"},
    {{CtrlEnd, CtrlTab, CtrlTab, CtrlTab, CtrlTab, CtrlTab, CtrlTab, CtrlPgDn, Back},
     {11, 4, 1},
     "Back enters the previous section at page 1 of its last tab"},
    {{CtrlHome, CtrlPgDn, CtrlShiftTab}, {0, 4, 1}, "Ctrl+Shift+Tab enters the previous section at its last tab"},
    {{CtrlHome, CtrlPgDn, Back}, {0, 4, 1}, "Back from a section's first page"},
};

class BookKeys : public NotebookTest {
protected:
    void Do(Step step) {
        switch (step) {
        case CtrlUp: Key(VK_UP); break;
        case CtrlHome: Key(VK_HOME); break;
        case CtrlEnd: Key(VK_END); break;
        case CtrlPgDn: Key(VK_NEXT); break;
        case CtrlPgUp: Key(VK_PRIOR); break;
        case CtrlTab: Key(VK_TAB); break;
        case CtrlShiftTab: Key(VK_TAB, MK_CONTROL | MK_SHIFT); break;
        case Next: Post(kNextPageMessage); break;
        case Back: Post(kPrevPageMessage); break;
        case ClickPersonal: ClickSection(1); break;
        }
    }
    // What the bar's buttons post: to the worksheet, or on a cover (its
    // open and Back buttons) to the notebook.
    void Post(UINT message) {
        CWnd* target = book->GetWorksheet() ? static_cast<CWnd*>(book->GetWorksheet()) : book.get();
        target->PostMessage(message);
        PumpMessages();
    }
    void ClickSection(int section) {
        const RECT r = book->GetStrip()->GetTab(section)->m_rect;
        DeliverClick(book->m_hWnd, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        PumpMessages();
    }
};

TEST_F(BookKeys, MoveAsTheTableSays) {
    for (const KeyCase& c : kKeys) {
        SCOPED_TRACE(c.why);
        OpenNotebook();
        for (Step step : c.steps) Do(step);
        EXPECT_EQ(Where(), c.at);
        CloseNotebook();
    }
}

}  // namespace book_wnd_test

namespace book_wnd_test {

TEST_F(BookKeys, PaintsFrameTabsAndPage) {
    OpenNotebook();
    Key(VK_HOME);
    Key(VK_NEXT);
    PaintNow(frame.m_hWnd);
    EXPECT_TRUE(SaveWindowPng(book->m_hWnd, Picture("notebook_personal.png")));
}

}  // namespace book_wnd_test
