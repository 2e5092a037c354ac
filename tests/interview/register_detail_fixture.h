#pragma once
// What the register detail dialog tests share: the notebook tests' plan,
// program and main frame, questions answered Yes (the rest OK), and the
// user's steps on a dialog made modeless: typing into a register's column,
// keys, clicks on buttons, cells and lists.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interview/fo_reg_dtl_dlg.h"
#include "tests/interview/notebook_fixture.h"

class RegisterDetailTest : public NotebookTest {
protected:
    void SetUp() override {
        NotebookTest::SetUp();
        SetMessageBoxHook([this](const MessageBoxRequest& r) {
            boxes.push_back(r.text);
            return (r.type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
        });
        OpenNotebook();
    }

    // Made with the main frame as its parent.
    void Open(CFORegDtlDlg& dialog) {
        ASSERT_TRUE(dialog.Create(kTestRegisterDetailTemplate, &frame));
        PumpMessages();
    }
    static HWND Editor(CFORegDtlDlg& dialog, int n, int column) {
        return dialog.GetColumnControl(n, column)->GetSafeHwnd();
    }
    // Replaces the text of a column's control as the user would.
    void Type(CFORegDtlDlg& dialog, int n, int column, const std::string& text) {
        HWND editor = Editor(dialog, n, column);
        ::SetFocus(editor);
        ::SendMessage(editor, EM_SETSEL, 0, -1);
        DeliverKey(editor, VK_DELETE, "");
        if (!text.empty()) DeliverText(editor, text);
        PumpMessages();
    }
    void Press(UINT key) {
        DeliverKey(::GetFocus(), key, "");
        PumpMessages();
    }
    void ClickItem(CFORegDtlDlg& dialog, int id) { ClickHeld(::GetDlgItem(dialog.m_hWnd, id)); }
    // A click in the middle of a cell (row from 0, column from 1).
    void ClickCell(CFORegDtlDlg& dialog, int n, int row, int column) {
        CFinObjRegCtl& list = dialog.GetRegister(n);
        RECT r{0, 0, 0, 0};
        list.SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
        int x = list.ItemArea().left;
        for (int c = 0; c < column - 1; ++c) x += list.m_widths[c];
        DeliverClick(list.m_hWnd, x + list.m_widths[column - 1] / 2, (r.top + r.bottom) / 2);
        PumpMessages();
    }
    // A click in the middle of a register's list.
    void ClickList(CFORegDtlDlg& dialog, int n) {
        RECT r;
        dialog.GetRegister(n).GetClientRect(&r);
        DeliverClick(dialog.GetRegister(n).m_hWnd, r.right / 2, r.bottom / 2);
        PumpMessages();
    }
    int FocusColumn(CFORegDtlDlg& dialog, int n) const {
        for (int c = 1; c <= dialog.GetColumns(n).GetColumnCount(); ++c) {
            if (::GetFocus() == Editor(dialog, n, c)) return c;
        }
        return 0;
    }
};
