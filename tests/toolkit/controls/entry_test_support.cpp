/*
 * Gives the entry-field tests their surroundings: a window that records what its controls send it,
 * hooks that collect message boxes and beeps, and a fixture that fills in the toolkit's texts and
 * makes the shared pop-downs. WindowProc appends to seen, which Of filters by message and Commands
 * counts by notification code. The fixture's constructor runs before the members of a derived
 * fixture are built, so the pop-downs exist before such fields and outlast them.
 */
#include "tests/toolkit/controls/entry_test_support.h"

#include "core/text_string_table.h"
#include "platform/win/message_loop.h"
#include "toolkit/controls/toolkit_globals.h"

RecordingParent::RecordingParent(int width, int height, HWND parent) {
    const DWORD style = (parent ? WS_CHILD : WS_OVERLAPPED) | WS_VISIBLE | WS_CLIPCHILDREN;
    CreateEx(0, nullptr, "entry fields", style, 0, 0, width, height, parent, parent ? 77 : 0);
    if (!parent) SetActiveWindow(m_hWnd);
    // The desktop's own news of the activation comes now, not in the middle of a test.
    PumpMessages();
}

RecordingParent::~RecordingParent() {
    if (m_hWnd) DestroyWindow();
}

std::vector<RecordingParent::Message> RecordingParent::Of(UINT msg) const {
    std::vector<Message> out;
    for (const Message& m : seen) {
        if (m.msg == msg) out.push_back(m);
    }
    return out;
}

int RecordingParent::Commands(WORD code) const {
    int n = 0;
    for (const Message& m : Of(WM_COMMAND)) n += HIWORD(static_cast<DWORD>(m.wParam)) == code ? 1 : 0;
    return n;
}

LRESULT RecordingParent::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND || msg == WM_KEYDOWN || msg == WM_NCACTIVATE || msg == WM_CTLCOLORLISTBOX ||
        (msg >= WM_USER + 100 && msg <= WM_USER + 205)) {
        seen.push_back({m_hWnd, msg, wParam, lParam});
        // This command is recorded like the others but answered here, so that a test can choose
        // the parent's reply. The rest still go to the base class.
        if (msg == WM_COMMAND && HIWORD(static_cast<DWORD>(wParam)) == 0x8000) return rejectAnswer;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}

RecordedAlerts::RecordedAlerts() {
    // Answering IDOK at once keeps a test from waiting for a user. The hook replaced here is put
    // back by the destructor.
    m_oldBox = SetMessageBoxHook([this](const MessageBoxRequest& r) {
        boxes.push_back(r);
        return IDOK;
    });
    m_oldBeep = SetBeepHook([this](UINT type) { beeps.push_back(type); });
}

RecordedAlerts::~RecordedAlerts() {
    SetMessageBoxHook(m_oldBox);
    SetBeepHook(m_oldBeep);
}

EntryFieldTest::EntryFieldTest() {
    CStringTable& texts = ProgramStringTable();
    texts.Set(30020, "-");
    texts.Set(30102, "Enter");
    texts.Set(30400, "This field cannot be left blank.");
    texts.Set(30404, "Please enter an amount between '%s' and '%s'.");
    texts.Set(30405, "You cannot divide by zero.");
    texts.Set(30408, "Please enter a multiple of %1.");
    const char* const heads[] = {"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"};
    for (uint32_t i = 0; i < 7; ++i) texts.Set(30001 + i, heads[i]);
    const char* const months[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};
    for (uint32_t i = 0; i < 12; ++i) texts.Set(30008 + i, months[i]);
    // The texts are in place first, so they are there for the pop-downs from the start.
    ToolkitGlobals().CreatePopdowns();
}

EntryFieldTest::~EntryFieldTest() {
    // Messages still queued are delivered while the pop-downs exist, and the second pump clears
    // what their destruction leaves behind.
    PumpMessages();
    ToolkitGlobals().DestroyPopdowns();
    PumpMessages();
}
