#pragma once
// CEntryField: what the date and rate fields share. The typed flag is set by
// every character the user types (without Ctrl) and cleared when code sets
// the text, so the parent hears C3DM_VALUECHANGED (1227) only of the user's
// changes. Leaving the field lets it rewrite its text; a text it cannot take
// is reported to the parent with WM_COMMAND code 0x8000 and a beep the
// parent may silence by answering -1.

#include <string>

#include "toolkit/controls/button_edit.h"

class CEntryField : public C3DBtnEdit {
    DECLARE_DYNAMIC(CEntryField)
public:
    BOOL m_typed = 0;  // the user typed since the text was last set by code

protected:
    // The field's text (at most 99 characters).
    std::string Text() const;
    // The focus left the field.
    virtual void OnLeaveField() = 0;
    // Code set the text (C3DM_SETTEXT).
    virtual void OnTextSetByCode() {}
    // Tells the parent of the unacceptable text, then beeps unless told not to.
    void RejectText();

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // The field's own EN_CHANGE, seen before its parent handles it.
    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void NotifyTypedChange() const;
};
