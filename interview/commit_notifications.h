#pragma once
// Which notifications of a control commit its value: the commit road that
// the notebook's pages and the detail dialogs share. A field commits when
// the user leaves it (but not into its own pop-down) or its pop-down writes
// a choice into it, a list or combo box when its choice changes or it loses
// the focus, a button when clicked.

#include "platform/win/win_types.h"

class CWnd;

enum class CommitOn {
    Nothing,        // no commit
    Request,        // a commit request posted to the dialog
    ButtonClicked,  // a plain push button clicked (not a field's own small button)
};

CommitOn CommitOnNotification(CWnd* control, UINT code);
