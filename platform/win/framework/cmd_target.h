#pragma once
// CCmdTarget: an object that commands (menu items, buttons, accelerators)
// are routed to, and CCmdUI, the enabling query a command's user interface
// asks before it is shown. A class handles its commands by overriding
// OnCmdMsg and passing what it does not know to its base; frames, views and
// documents chain to each other there (view, document, frame, application).

#include "platform/base/runtime_class.h"
#include "platform/win/win_types.h"

class CCmdTarget;

// Notification code of a command: 0, which is also BN_CLICKED, so a button's
// click is its command.
constexpr int CN_COMMAND = 0;

// The enabling query of one command. A handler that answers the query calls
// Enable (and SetCheck); DoUpdate asks a target: a target that takes the
// query without calling Enable leaves the command enabled, and a command that
// nobody handles is disabled.
class CCmdUI {
public:
    explicit CCmdUI(UINT id) : m_nID(id) {}

    virtual ~CCmdUI() = default;
    virtual void Enable(BOOL on = TRUE);
    virtual void SetCheck(int check = 1);

    // Routes the query through target; true when a handler answered it.
    bool DoUpdate(CCmdTarget* target, bool disableIfNoHandler = true);

    UINT m_nID;
    BOOL m_bEnabled = FALSE;
    int m_nCheck = 0;
    bool m_bEnableChanged = false;
};

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;

    // Handles command id (code CN_COMMAND) or, with a query, answers whether
    // it is enabled. True when this target (or one it routes to) handled it.
    virtual BOOL OnCmdMsg(UINT id, int code, CCmdUI* query);
};
