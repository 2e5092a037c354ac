#pragma once
// A register page in the notebook, typed into as the user would: a column's
// text replaced, keys to the focus, a row clicked. The page is the one the
// test opened last (Register()).

#include <string>

#include "interview/fo_reg_dlg.h"
#include "tests/pages/people_pages_fixture.h"

class RegisterPageTest : public PeoplePagesTest {
protected:
    void SetUp() override {
        PeoplePagesTest::SetUp();
        // Delete asks; the answer is the test's (Yes unless told).
        SetMessageBoxHook([this](const MessageBoxRequest& r) {
            boxes.push_back(r.text);
            return (r.type & MB_TYPEMASK) == MB_YESNO ? answer : IDOK;
        });
    }
    virtual CFORegDlg* Register() = 0;

    HWND Editor(int column) { return Register()->GetColumnControl(column)->GetSafeHwnd(); }
    // Replaces a column's text as the user would.
    void TypeIn(int column, const std::string& text) {
        ::SetFocus(Editor(column));
        PumpMessages();
        ::SendMessage(Editor(column), EM_SETSEL, 0, -1);
        DeliverKey(Editor(column), VK_DELETE, "");
        if (!text.empty()) DeliverText(Editor(column), text);
        PumpMessages();
    }
    void Key(UINT key) {
        DeliverKey(::GetFocus(), key, "");
        PumpMessages();
    }
    void ClickRow(int row) {
        CFinObjRegCtl& list = Register()->GetList();
        RECT r{};
        list.SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
        DeliverClick(list.m_hWnd, list.ItemArea().left + list.m_widths[0] / 2, (r.top + r.bottom) / 2);
        PumpMessages();
    }
    int Rows() { return Register()->GetList().GetCount(); }
    // The first row whose first column reads so; -1 when none.
    int FindRow(const std::string& text) {
        for (int row = 0; row < Rows(); ++row)
            if (Register()->GetCellText(row, 1) == text) return row;
        return -1;
    }

    int answer = IDYES;
};
