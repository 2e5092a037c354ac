#include "interview/fin_obj_reg_ctl.h"

#include <vector>

#include "core/eff_gen.h"
#include "document/moxdoc.h"
#include "interview/model/register_order.h"
#include "interview/plan_window.h"
#include "platform/win/message_loop.h"
#include "platform/win/window.h"
#include "shell/display_palette.h"

IMPLEMENT_DYNCREATE(CFinObjRegCtl, C3DRegListBox)

namespace {

constexpr int kRowColor = 3;
constexpr int kSecondColor = 9;

}  // namespace

CFinObjRegCtl::CFinObjRegCtl() {
    m_backColor = GetStyleColor(kRowColor);
    m_highlightColor = GetStyleColor(kSecondColor);
    m_palette = GetAppPalette();
    // A row the list appends itself (the blank row) has no object.
    m_newRowData = 0;
}

void CFinObjRegCtl::SetSource(CGenPtrA* source, int16_t sortKey, const CFlagSet& kinds) {
    m_source = source;
    m_sortKey = sortKey;
    m_kinds = kinds;
}

void CFinObjRegCtl::FillRows() {
    RemoveAllRows(FALSE);
    if (!m_source) return;
    CWnd* owner = GetOwner();
    HWND target = owner ? owner->GetSafeHwnd() : ::GetParent(m_hWnd);
    for (int i = 0; i < m_source->GetSize(); ++i) {
        auto* object = dynamic_cast<CEffGen*>(m_source->GetAt(i));
        if (!object || !object->MatchesKinds(m_kinds)) continue;
        if (!target || !::SendMessage(target, kRegAcceptObject, m_ownerTag, reinterpret_cast<LPARAM>(object))) continue;
        const int row = FindInsertRow(*object);
        if (row < 0) {
            AddRow(reinterpret_cast<UINT_PTR>(object), nullptr);
        } else {
            InsertRow(row, reinterpret_cast<UINT_PTR>(object), nullptr);
        }
    }
}

int CFinObjRegCtl::FindInsertRow(const CEffGen& object) {
    std::vector<const CEffGen*> rows;
    for (int row = 0; row < GetCount(); ++row) rows.push_back(GetRowObject(row));
    return FindRegisterInsertIndex(m_sortKey, object, rows);
}

int CFinObjRegCtl::CompareRows(const CEffGen& a, const CEffGen& b) const {
    return CompareRegisterObjects(m_sortKey, a, b);
}

CEffGen* CFinObjRegCtl::GetRowObject(int row) {
    if (row < 0 || row >= GetCount()) return nullptr;
    return reinterpret_cast<CEffGen*>(GetRowData(row));
}

void CFinObjRegCtl::RemoveRowAndObject(int row, BOOL recalc) {
    if (row == -1) row = GetCurSel();
    if (row < 0 || row >= GetCount()) return;
    if (CEffGen* object = GetRowObject(row); object && m_source)
        RemoveRegisterObject(*m_source, *object, recalc, FindWindowPlan(m_hWnd));
    if (row == GetCurSel()) m_rowModified = 0;
    RemoveRow(row);
}

void RemoveRegisterObject(CGenPtrA& array, const CEffGen& object, BOOL recalc, CMoxDoc* doc) {
    const int index = array.Find(&object);
    if (index >= 0) array.RemoveAt(index);
    if (!doc) return;
    // The recalculation bit is added to the others: a pending insurance-needs
    // computation (16) must not be lost with the removal.
    doc->SetDirty(kDirtyRecalc);
    doc->GetChanges().SetModified(true);
    doc->GetChanges().SetMaySwitchToRapidoPlan(false);
    if (recalc) doc->Recalc(nullptr, false, true);
}

int CFinObjRegCtl::ColumnOfWindow(HWND hwnd, int columnCount) const {
    for (; hwnd && hwnd != m_hWnd; hwnd = ::GetParent(hwnd)) {
        for (int c = 1; c <= columnCount; ++c) {
            const CWnd* control = GetColumnObject(c);
            if (control && control->m_hWnd == hwnd) return c;
        }
    }
    return 0;
}

void CFinObjRegCtl::PostNextCell(int column, UINT key) {
    HWND editor = GetColumnObject(column)->m_hWnd;
    PostMessage(kRegNextCell, MakeRegNextCell(static_cast<UINT>(::GetDlgCtrlID(editor)), key),
                reinterpret_cast<LPARAM>(editor));
}

bool CFinObjRegCtl::IsPressOffCell(const MSG& msg, int column) {
    if (msg.hwnd != m_hWnd && !::IsChild(m_hWnd, msg.hwnd)) return false;
    POINT p{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
    ::MapWindowPoints(msg.hwnd, m_hWnd, &p, 1);
    return ItemFromPoint(p) != GetCurSel() || ColumnFromX(p.x - ItemArea().left) + 1 != column;
}
