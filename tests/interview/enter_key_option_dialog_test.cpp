// The Enter-key question run by itself: its radio group as the dialog
// manager runs it (the checked choice focused before the dialog shows, the
// arrow keys moving and checking), what OK and Cancel record, its picture.

#include "interview/enter_key_option_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/interview/notebook_fixture.h"

namespace enter_key_option_dialog_test {

// Records the clicks the dialog hears.
class CWatchedQuestion : public CEnterKeyOptionDlg {
public:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_COMMAND && HIWORD(static_cast<DWORD>(wParam)) == BN_CLICKED)
            clicked.push_back(LOWORD(static_cast<DWORD>(wParam)));
        return CEnterKeyOptionDlg::WindowProc(msg, wParam, lParam);
    }
    std::vector<int> clicked;
};

// Keys for the modal question once it has the focus.
void WhenFocused(std::function<void(HWND)> keys) {
    ScheduleInput(10, [keys] {
        HWND focus = GetFocus();
        if (focus && ::GetDlgItem(::GetParent(focus), kStandardEnterRadioId))
            keys(focus);
        else
            WhenFocused(keys);
    });
}

using EnterKeyQuestion = NotebookTest;

TEST_F(EnterKeyQuestion, ArrowsChooseAndOkRecords) {
    app->GetProgramProfile().SetEnterAsTab(2);
    CWatchedQuestion question;
    int firstFocus = 0, afterDown = 0;
    UINT standardChecked = 0, tabChecked = 0;
    WhenFocused([&](HWND focus) {
        firstFocus = ::GetDlgCtrlID(focus);
        DeliverKey(focus, VK_DOWN, "");
        // The click the arrow made reaches the dialog before OK.
        ScheduleInput(10, [&] {
            HWND dialog = ::GetParent(::GetFocus());
            afterDown = ::GetDlgCtrlID(::GetFocus());
            standardChecked = IsDlgButtonChecked(dialog, kStandardEnterRadioId);
            tabChecked = IsDlgButtonChecked(dialog, kEnterAsTabRadioId);
            DeliverKey(::GetFocus(), VK_RETURN, "\r");
        });
    });
    EXPECT_EQ(question.DoModal(), IDOK);
    EXPECT_EQ(firstFocus, kStandardEnterRadioId) << "the checked choice has the focus";
    EXPECT_EQ(afterDown, kEnterAsTabRadioId);
    EXPECT_EQ(tabChecked, static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(standardChecked, static_cast<UINT>(BST_UNCHECKED)) << "the rest of the group unchecked";
    EXPECT_EQ(question.clicked.front(), kEnterAsTabRadioId) << "the dialog hears the click";
    EXPECT_EQ(app->GetProgramProfile().GetEnterAsTab(), 1);
}

TEST_F(EnterKeyQuestion, OkAloneAndCancelRecordStandardEnter) {
    for (UINT key : {VK_RETURN, VK_ESCAPE}) {
        app->GetProgramProfile().SetEnterAsTab(2);
        CEnterKeyOptionDlg question;
        WhenFocused([key](HWND focus) { DeliverKey(focus, key, key == VK_RETURN ? "\r" : ""); });
        question.DoModal();
        EXPECT_EQ(app->GetProgramProfile().GetEnterAsTab(), 0) << "never left at 2 (ask)";
    }
}

}  // namespace enter_key_option_dialog_test
