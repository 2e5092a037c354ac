#pragma once
// A register page and its detail dialog, the dialog made modeless over the
// main frame and driven as the user would: its fields typed into, its
// buttons and the bar's clicked.

#include <memory>
#include <string>

#include "interview/detail_dlg.h"
#include "interview/entry_popdowns.h"
#include "tests/pages/register_page_fixture.h"

class DetailPageTest : public RegisterPageTest {
protected:
    void SetUp() override {
        RegisterPageTest::SetUp();
        ASSERT_TRUE(CreateEntryPopdowns());
    }
    void TearDown() override {
        if (dialog && dialog->m_hWnd) dialog->DestroyWindow();
        dialog.reset();
        RegisterPageTest::TearDown();
        DestroyEntryPopdowns();
    }
    // The dialog made on the item (null: a new one) and shown.
    template <typename Dialog, typename Item>
    Dialog* OpenDialog(Item* item, UINT templateId) {
        auto made = std::make_unique<Dialog>(item, &frame);
        Dialog* raw = made.get();
        dialog = std::move(made);
        EXPECT_TRUE(raw->Create(templateId, &frame));
        PumpMessages();
        return raw;
    }
    HWND DlgItem(int id) const { return ::GetDlgItem(dialog->m_hWnd, id); }
    std::string DlgText(int id) const { return ::GetWindowTextString(DlgItem(id)); }
    void DlgType(int id, const std::string& text) {
        ::SetFocus(DlgItem(id));
        PumpMessages();
        ::SendMessage(DlgItem(id), EM_SETSEL, 0, -1);
        DeliverKey(DlgItem(id), VK_DELETE, "");
        DeliverText(DlgItem(id), text);
        PumpMessages();
    }
    void DlgClick(int id) {
        ClickHeld(DlgItem(id));
        PumpMessages();
    }
    bool DlgOpen() const { return dialog && dialog->m_hWnd && ::IsWindow(dialog->m_hWnd); }
    bool DlgEnabled(int id) const { return ::IsWindowEnabled(DlgItem(id)) != FALSE; }
    void SaveDialog(const std::string& name) {
        PaintNow(dialog->m_hWnd);
        EXPECT_TRUE(SaveWindowPng(dialog->m_hWnd, Picture(name)));
    }

    std::unique_ptr<CDetailDlg> dialog;
};
