#pragma once
// C3DEdit: the edit box every entry field of the planner becomes. It asks for
// every key, moves the focus itself on Tab (and on Enter when Enter acts as
// Tab), hands Esc and Enter to its owner, and answers the toolkit's control
// messages so that a list can use it as a column's drawer and editor.

#include <string>

#include "platform/win/framework/control_windows.h"
#include "toolkit/controls/control_messages.h"

// The window classes the edits and combo boxes attach to.
const char* EditWndClassName();
const char* ComboWndClassName();

// Draws the record's text into its cell, 3 pixels in from the left and 4 from
// the right, on one line, vertically centred; the rectangle is left shrunk.
LRESULT DrawValueInCell(CellRecord* record);

class C3DEdit : public CEdit {
    DECLARE_DYNCREATE(C3DEdit)
public:
    C3DEdit() = default;

    // Whether a text is acceptable.
    virtual BOOL Validate(const std::string& text);
    // The record's number as the control shows numbers; the base leaves the text.
    virtual BOOL FormatValue(ValueRecord* record);
    virtual void SetText(const char* text);
    virtual void GetText(char* buffer, int size);
    // Tells the user why the text is refused (string 30400, blank field).
    virtual void ShowInvalidMessage();

    WORD m_frame = 1;          // draw the sunken frame around it after painting
    BOOL m_validateEmpty = 1;  // 0: an empty text is invalid without asking Validate
    BOOL m_editorMode = 0;     // an in-place editor of a list
    BOOL m_enterAsTab = 0;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // The toolkit's control messages; false for another message.
    BOOL OnControlMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
    LRESULT OnKey(WPARAM key, LPARAM lParam);
    // C3DM_VALIDATE's answer.
    BOOL IsTextValid();
    // Tells the parent of a rejected character (WM_COMMAND, code 0x8000) and
    // beeps with the given sound unless it answers -1.
    void RejectTypedKey(UINT beep);
};

// Invalidates the parent's area of a window's rectangle grown on every side.
void InvalidateParentAround(HWND hwnd, int grow, BOOL erase);
