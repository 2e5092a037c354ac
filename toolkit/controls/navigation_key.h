#pragma once
// Routing of navigation keys from an in-place editor to its owner: what the
// toolkit's edits and combo boxes call for keys they do not handle.

#include "platform/win/win_types.h"

// The owner window of a control, else its parent.
HWND ControlOwner(HWND control);
// 1 when the key was taken: Tab, Enter, Esc, Page Up, Page Down, Up, Down and
// F1 go to the owner (C3DM_EDITORKEY, posted) or, when the control's text is
// invalid, to the owner's owner (C3DM_INVALIDKEY, sent); Ctrl+D and Ctrl+d are
// posted as they are; Ctrl+Enter counts as Enter; other Ctrl keys are not taken.
BOOL ForwardNavigationKey(HWND control, UINT key);
// Moves the focus from the focused window to the next tab stop of the
// control's parent, the previous one while Shift is held.
void MoveToNextTabStop(HWND control);
// Tab (or Enter taken as Tab) out of a field: an invalid field first reports
// invalidCode to its owner (C3DM_INVALIDKEY, sent), then the focus moves on
// either way. 0 means the field is valid.
void TabOutOfField(HWND control, WORD invalidCode);
// Tells the parent that an in-place editor got the focus (C3DM_EDITORFOCUS).
void NotifyEditorFocus(HWND control);
