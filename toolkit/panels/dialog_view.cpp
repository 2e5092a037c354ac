/*
 * Keeps one page fitted to a view and ties the page's window to the view's life. A page may arrive
 * before or after the initial update; m_initialUpdateDone decides whether SetDialog or
 * OnInitialUpdate places it. Later updates and size changes are passed to the page only while it
 * has a window.
 */
#include "toolkit/panels/dialog_view.h"

#include "platform/win/device_context.h"
#include "platform/win/framework/dc.h"
#include "platform/win/gdi_objects.h"
#include "platform/win/input.h"
#include "platform/win/paint.h"
#include "platform/win/window.h"

IMPLEMENT_DYNAMIC(CDialogView, CCoreView)

CDialogView::CDialogView() = default;
CDialogView::~CDialogView() = default;

void CDialogView::PlaceDialog() {
    RECT client;
    GetClientRect(&client);
    // The page's rectangle is inclusive.
    if (!m_dialog->PlaceAt(RECT{client.left, client.top, client.right - 1, client.bottom - 1}, this)) return;
    m_dialog->ShowWindow(SW_SHOW);
    const std::string caption = m_dialog->GetWindowText();
    SetWindowText(caption.c_str());
}

void CDialogView::SetDialog(std::unique_ptr<CDialogSieve> dialog) {
    m_dialog = std::move(dialog);
    if (!m_initialUpdateDone || !m_dialog) return;
    OnUpdate(nullptr, 0, nullptr);
    PlaceDialog();
}

void CDialogView::OnInitialUpdate() {
    if (m_dialog) {
        OnUpdate(nullptr, 0, nullptr);
        PlaceDialog();
    }
    m_initialUpdateDone = 1;
}

void CDialogView::OnUpdate(CView*, LPARAM hint, CObject* object) {
    if (m_dialog && m_dialog->GetSafeHwnd())
        m_dialog->RefreshPage(0, static_cast<int>(hint), reinterpret_cast<LPARAM>(object));
    Invalidate(TRUE);
}

BOOL CDialogView::SaveFocus() {
    const HWND focus = ::GetFocus();
    // Only focus on a control inside the page is remembered; otherwise m_savedFocus keeps its
    // value.
    if (!focus || !m_dialog || !m_dialog->GetSafeHwnd() || !::IsChild(m_dialog->GetSafeHwnd(), focus)) return FALSE;
    m_savedFocus = focus;
    return TRUE;
}

void CDialogView::OnPaint() {
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    FillRect(dc.m_hDC, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

void CDialogView::OnSize(UINT type, int cx, int cy) {
    CCoreView::OnSize(type, cx, cy);
    // cx and cy are sizes already, so the inclusive-edge adjustment of PlaceDialog is not needed.
    if (m_dialog && m_dialog->GetSafeHwnd())
        m_dialog->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

void CDialogView::OnClose() {
    if (!m_dialog || !m_dialog->GetSafeHwnd() || m_dialog->CommitAndDestroy()) DestroyWindow();
}

void CDialogView::OnDestroy() {
    if (m_dialog) {
        // After a normal close the page's window is already gone and this is skipped. Otherwise
        // the page gets a last chance to save, and its refusal cannot stop the destruction.
        if (m_dialog->GetSafeHwnd()) m_dialog->CommitAndDestroy();
        m_dialog.reset();
    }
    CCoreView::OnDestroy();
}
