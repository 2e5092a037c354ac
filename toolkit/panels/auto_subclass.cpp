/*
 * Swaps the standard child windows of a dialog for toolkit control objects and later hands the
 * windows back. SubclassControls picks a run-time class for each child and passes it to Attach,
 * which creates the object, subclasses the window and records both the object and the procedure it
 * replaced. These go into two arrays that share one index, and Unsubclass walks them together to
 * undo the work.
 */
#include "toolkit/panels/auto_subclass.h"

#include <strings.h>
#include <array>
#include <string>

#include "platform/win/framework/wnd.h"
#include "platform/win/message_loop.h"
#include "platform/win/styles.h"
#include "toolkit/controls/check_box.h"
#include "toolkit/controls/combo_3d.h"
#include "toolkit/controls/edit_3d.h"
#include "toolkit/controls/frame_3d.h"
#include "toolkit/controls/list_box_3d.h"
#include "toolkit/controls/picture_button.h"
#include "toolkit/controls/radio_button.h"
#include "toolkit/controls/static_3d.h"

IMPLEMENT_DYNCREATE(CAutoSubClass, CObject)

namespace {

struct KindRow {
    const char* className;
    WORD mask;
    LONG kind;
};

constexpr std::array<KindRow, 5> kKindTable{{
    {"BUTTON", 0x1, kKindPushButton},
    {"LISTBOX", 0x2, kKindListBox},
    {"EDIT", 0x4, kKindEdit},
    {"COMBOBOX", 0x8, kKindComboBox},
    {"STATIC", 0x10, kKindStatic},
}};

// The whole low word of the style decides: a check box with further style
// bits (say, text on the left) stays a push button.
LONG ButtonKind(DWORD style) {
    // Window styles such as WS_VISIBLE sit in the high word and drop out here: 0x50010003 gives 3,
    // a check box, while 0x50010023 gives 0x23 and falls to the default.
    switch (LOWORD(style)) {
    case 2:
    case 3: return kKindCheckBox;
    case 4:
    case 9: return kKindRadioButton;
    case 7: return kKindGroupBox;
    default: return kKindPushButton;
    }
}

// The row of a map for the key: {found, class}.
bool FindRow(const ControlClassEntry* map, LONG key, const CRuntimeClass** out) {
    if (!map) return false;
    // The end key is tested before the match, so a map without its kControlMapEnd row would be
    // read past its end. On a hit the class written out may be null.
    for (; map->key != kControlMapEnd; ++map) {
        if (map->key == key) {
            *out = map->runtimeClass;
            return true;
        }
    }
    return false;
}

}  // namespace

LONG ControlKindOf(const char* className, DWORD style, WORD* mask) {
    for (const KindRow& row : kKindTable) {
        if (strcasecmp(row.className, className) != 0) continue;
        *mask = row.mask;
        // Check boxes, radio buttons and group boxes all keep the mask 0x1 of the BUTTON row, so
        // the masks can't tell them apart.
        return row.kind == kKindPushButton ? ButtonKind(style) : row.kind;
    }
    *mask = 0;
    return kKindNone;
}

CAutoSubClass::~CAutoSubClass() { Unsubclass(); }

const ControlClassEntry* CAutoSubClass::GetKindMap() {
    static const ControlClassEntry map[] = {
        {kKindPushButton, RUNTIME_CLASS(C3DPicBtn)},
        {kKindListBox, RUNTIME_CLASS(C3DListBox)},
        {kKindEdit, RUNTIME_CLASS(C3DEdit)},
        {kKindComboBox, RUNTIME_CLASS(C3DCombo)},
        {kKindStatic, RUNTIME_CLASS(C3DStatic)},
        {kKindCheckBox, RUNTIME_CLASS(C3DCheckBox)},
        {kKindRadioButton, RUNTIME_CLASS(C3DRadioBtn)},
        {kKindGroupBox, RUNTIME_CLASS(C3DFrame)},
        {kControlMapEnd, nullptr},
    };
    return map;
}

void CAutoSubClass::SubclassControls(CWnd* dialog, const ControlClassEntry* dialogMap) {
    if (!dialog || !dialog->m_hWnd) return;
    // The children are listed before the first one is attached, because attaching sends messages
    // whose handlers could disturb a walk along live siblings.
    std::vector<HWND> children;
    for (HWND child = GetWindow(dialog->m_hWnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    for (HWND child : children) {
        const LONG id = GetDlgCtrlID(child);
        const CRuntimeClass* runtimeClass = nullptr;
        if (FindRow(dialogMap, id, &runtimeClass) || FindRow(GetIdMap(), id, &runtimeClass)) {
            // A match by id skips the masks and passes kKindNone, so a static control found this
            // way doesn't get SetFormatFromStyle.
            if (runtimeClass) Attach(child, runtimeClass, kKindNone);
            continue;
        }
        std::string name = GetClassNameText(child);
        if (name.size() > 30) name.resize(30);
        WORD mask = 0;
        const LONG kind = ControlKindOf(name.c_str(), static_cast<DWORD>(GetWindowLongPtr(child, GWL_STYLE)), &mask);
        // Exclusion wins over inclusion: with the masks 0xFFFF and 0x10, everything but STATIC is
        // taken.
        if (kind == kKindNone || !(mask & m_includeMask) || (mask & m_excludeMask)) continue;
        if (FindRow(GetKindMap(), kind, &runtimeClass) && runtimeClass) Attach(child, runtimeClass, kind);
    }
}

BOOL CAutoSubClass::Attach(HWND child, const CRuntimeClass* runtimeClass, LONG kind) {
    // The derivation test makes the cast to CWnd below valid. A window that already has a
    // permanent object is refused, so a second pass over the same dialog doesn't attach it twice.
    if (!runtimeClass->IsDerivedFrom(RUNTIME_CLASS(CWnd)) || CWnd::FromHandlePermanent(child)) return FALSE;
    CObject* made = runtimeClass->CreateObject();
    if (!made) return FALSE;
    auto* control = static_cast<CWnd*>(made);
    // Has to be read before SubclassWindow puts the new procedure in place.
    const WNDPROC before = GetWindowProc(child);
    if (!control->SubclassWindow(child)) {
        delete control;
        return FALSE;
    }
    m_controls.push_back(control);
    m_procs.push_back(before);
    ::SendMessage(child, kControlAttachedMessage, 0, 0);
    if (kind == kKindStatic) {
        if (auto* label = dynamic_cast<C3DStatic*>(control)) label->SetFormatFromStyle();
    }
    return TRUE;
}

void CAutoSubClass::Unsubclass() {
    for (size_t i = 0; i < m_controls.size(); ++i) {
        CWnd* control = m_controls[i];
        // A window that is already gone needs no procedure back, but its object is still deleted.
        if (control->m_hWnd && IsWindow(control->m_hWnd)) {
            HWND window = control->UnsubclassWindow();
            SubclassWindowProc(window, m_procs[i]);
        }
        delete control;
    }
    m_controls.clear();
    m_procs.clear();
}
