#pragma once
// C3DCombo: the toolkit's combo box. It remembers the selection and, for an
// editable combo, the text it had when its list dropped, so that Esc puts
// them back; it sizes its drop-down list itself (a given number of items, or
// half the screen); it moves the focus itself on Tab; and it answers the
// toolkit's control messages.

#include <string>

#include "platform/win/framework/control_windows.h"
#include "toolkit/controls/control_messages.h"

class C3DCombo : public CComboBox {
    DECLARE_DYNCREATE(C3DCombo)
public:
    // The number as "%.0f".
    virtual BOOL FormatValue(ValueRecord* record);
    // With the list dropped: the selection and text of the drop-down moment
    // back, the list closed, CBN_CLOSEUP to the owner.
    void CancelDropdown();

    WORD m_frame = 1;
    BOOL m_allowEmpty = 1;  // 0: valid only with a text
    BOOL m_editorMode = 0;
    BOOL m_enterAsTab = 0;
    int m_currentSelection = 0;
    int m_dropSelection = -1;
    int m_lastWidth = 0;
    std::string m_dropText;
    int m_visibleItems = 0;  // 0: half the screen
    int m_itemCount = -1;    // item count when the list was last sized
    BOOL m_sizeList = 1;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlType) override;

private:
    BOOL OnControlMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
    LRESULT OnKey(WPARAM key, LPARAM lParam);
    void SizeList(HWND list);
    void SendToOwner(WORD code);
};
