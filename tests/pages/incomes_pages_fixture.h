#pragma once
// The incomes' register pages in the notebook on the sample couple, with
// their detail dialogs run modally: the steps given are delivered to the
// dialog once it shows, which must end it (Done or Cancel).

#include <functional>
#include <string>

#include "interview/detail_bar.h"
#include "interview/fo_reg_dlg.h"
#include "tests/pages/people_pages_fixture.h"

class IncomesPagesTest : public PeoplePagesTest {
protected:
    void SetUp() override {
        PeoplePagesTest::SetUp();
        // Delete asks; the answer is the test's.
        SetMessageBoxHook([this](const MessageBoxRequest& r) {
            boxes.push_back(r.text);
            return (r.type & MB_TYPEMASK) == MB_YESNO ? answer : IDOK;
        });
    }
    // Clicks the page's button; the dialog's steps run once it shows.
    template <typename Dialog>
    void RunDialog(int button, std::function<void(Dialog&)> steps) {
        ran = false;
        WhenShown<Dialog>(steps, 200);
        Click(button);
        PumpMessages();
        EXPECT_TRUE(ran);
    }
    template <typename Dialog>
    void WhenShown(std::function<void(Dialog&)> steps, int tries) {
        ScheduleInput(10, [this, steps, tries] {
            auto* dialog = dynamic_cast<Dialog*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
            if (dialog && ::IsWindowVisible(dialog->m_hWnd)) {
                modal = dialog->m_hWnd;
                ran = true;
                steps(*dialog);
            } else if (tries > 0) {
                WhenShown<Dialog>(steps, tries - 1);
            } else {
                ADD_FAILURE() << "the detail dialog never showed";
                if (dialog) ::EndDialog(dialog->m_hWnd, IDCANCEL);
            }
        });
    }
    // In the modal dialog.
    HWND In(int id) const { return ::GetDlgItem(modal, id); }
    std::string TextIn(int id) const { return ::GetWindowTextString(In(id)); }
    void TypeIn(int id, const std::string& text) {
        ::SetFocus(In(id));
        PumpMessages();
        ::SendMessage(In(id), EM_SETSEL, 0, -1);
        DeliverKey(In(id), VK_DELETE, "");
        if (!text.empty()) DeliverText(In(id), text);
        PumpMessages();
    }
    void ClickIn(int id) {
        RECT r;
        ::GetClientRect(In(id), &r);
        DeliverClick(In(id), 6, r.bottom / 2);
        PumpMessages();
    }
    void Done() {
        ::PostMessage(modal, kDetailDoneMessage, 0, 0);
        PumpMessages();
    }
    void Cancel() {
        ::PostMessage(modal, kDetailCancelMessage, 0, 0);
        PumpMessages();
    }
    bool ModalOpen() const { return modal && ::IsWindow(modal) && ::IsWindowVisible(modal); }
    // The dialog painted and saved for review; the field's middle shows
    // the white of a field moved into the display frame.
    void SaveDialog(const std::string& name, int field) {
        PumpMessages();
        CWnd::FromHandle(modal)->Invalidate(TRUE);
        PaintNow(modal);
        EXPECT_TRUE(SaveWindowPng(modal, Picture(name)));
        RECT r;
        ::GetWindowRect(In(field), &r);
        POINT middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ::ScreenToClient(modal, &middle);
        EXPECT_EQ(GetWindowPicturePixel(modal, middle.x, middle.y) & 0xFFFFFF, 0xFFFFFFu) << name;
    }
    bool EnabledIn(int id) const { return ::IsWindowEnabled(In(id)) != 0; }

    // The page's picture at a control's left edge plus dx, halfway down.
    static COLORREF PagePixel(HWND page, HWND control, int dx) {
        RECT r;
        ::GetWindowRect(control, &r);
        POINT at{r.left + dx, (r.top + r.bottom) / 2};
        ::ScreenToClient(page, &at);
        return GetWindowPicturePixel(page, at.x, at.y) & 0xFFFFFF;
    }
    // The current page painted and saved for review; the field's left part
    // shows white where the template (or an entry moved in) puts it.
    void SavePage(const std::string& name, int field) {
        CBookDlg* page = book->GetCurrentPageDlg();
        page->Invalidate(TRUE);
        PaintNow(page->m_hWnd);
        EXPECT_TRUE(SaveWindowPng(page->m_hWnd, Picture(name)));
        EXPECT_EQ(PagePixel(page->m_hWnd, Item(field), 3), 0xFFFFFFu) << name;
    }
    // The page's register list, a row's cell.
    static std::string Cell(CFORegDlg& page, int row, int column) { return page.GetCellText(row, column); }

    int answer = IDYES;
    HWND modal = nullptr;
    bool ran = false;
};
