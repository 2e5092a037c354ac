#pragma once
// CAutoSubClass: turns a dialog's standard controls into toolkit controls.
// Each child is looked up first in the dialog's own control map, then in the
// id map, then by its window class name through the kind table and the kind
// map; a row with a class creates that control over the child's window, and a
// row without one leaves the child a standard control. Every attached control
// gets message 4806 to finish its set-up. The dialog lets go of them all at its
// WM_NCDESTROY (Unsubclass).

#include <vector>

#include "platform/base/runtime_class.h"
#include "platform/win/window.h"

class CWnd;

// Rows {key, run-time class}, ended by the key kControlMapEnd. A null class
// marks the key as handled without subclassing.
struct ControlClassEntry {
    LONG key;
    const CRuntimeClass* runtimeClass;
};
constexpr LONG kControlMapEnd = -24;

// Sent to a control right after it was attached.
constexpr UINT kControlAttachedMessage = 4806;

// Control kinds of the kind table and the kind map.
enum ControlKind : LONG {
    kKindNone = 0,
    kKindPushButton = 1,
    kKindListBox = 2,
    kKindEdit = 3,
    kKindComboBox = 4,
    kKindStatic = 5,
    kKindCheckBox = 6,
    kKindRadioButton = 7,
    kKindGroupBox = 8,
};

// The kind of a window class name (any case) and its include/exclude mask bit;
// buttons are refined by the low word of their style. kKindNone for others.
LONG ControlKindOf(const char* className, DWORD style, WORD* mask);

class CAutoSubClass : public CObject {
    DECLARE_DYNCREATE(CAutoSubClass)
public:
    CAutoSubClass() = default;
    CAutoSubClass(const CAutoSubClass&) = delete;
    CAutoSubClass& operator=(const CAutoSubClass&) = delete;
    // Lets go of the controls still attached.
    ~CAutoSubClass() override;

    // The kind map (default: the toolkit's controls) and the id map (none).
    virtual const ControlClassEntry* GetKindMap();
    virtual const ControlClassEntry* GetIdMap() { return nullptr; }

    // Every child of the dialog, in z-order, by the dialog's map (may be
    // null), the id map, then the class name.
    void SubclassControls(CWnd* dialog, const ControlClassEntry* dialogMap);
    // Gives every control that still has its window the procedure it had,
    // deletes the objects and empties the arrays.
    void Unsubclass();
    // Makes a control of the class over the child; false when the class makes
    // no window object or the child is taken already.
    BOOL Attach(HWND child, const CRuntimeClass* runtimeClass, LONG kind);

    int GetAttachedCount() const { return static_cast<int>(m_controls.size()); }
    CWnd* GetAttached(int i) const { return m_controls[i]; }

    WORD m_includeMask = 0xFFFF;
    WORD m_excludeMask = 0;

private:
    std::vector<CWnd*> m_controls;  // owned
    std::vector<WNDPROC> m_procs;   // the procedures they replaced
};
