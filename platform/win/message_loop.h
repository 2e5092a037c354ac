#pragma once
// Messages, the queue and the loop. SendMessage calls the window procedure at
// once; PostMessage queues, and queued messages are dispatched in the order
// they were posted by the loop, which runs inside Qt's event loop. Idle hooks
// run when the queue and Qt's events are drained. No exception leaves a
// window procedure: the dispatcher catches it, reports it once and answers 0.

#include <functional>

#include "platform/win/messages.h"
#include "platform/win/win_types.h"

// Starts the window system (creates the application object when there is
// none yet). Safe to call more than once; the window calls start it too.
void InitWindowSystem(int argc = 0, char** argv = nullptr);

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// False for a window that does not exist. A null window posts a thread
// message, which the loop hands to the thread-message hooks.
BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Takes a message off the queue (PM_REMOVE) or looks at it (PM_NOREMOVE);
// filters by window (null: any) and message range (0, 0: any). It first takes
// in the input the desktop has for the program: a procedure that polls the
// queue sees mouse messages arrive in it; keys, posted messages, painting and
// idle processing wait until the procedure returns to the loop.
constexpr UINT PM_NOREMOVE = 0;
constexpr UINT PM_REMOVE = 1;
BOOL PeekMessage(MSG* out, HWND hwnd, UINT first, UINT last, UINT remove);
LRESULT DispatchMessage(const MSG* msg);
// WM_KEYDOWN of a key that makes a character queues WM_CHAR; the host does
// this itself for input from Qt, so this exists for messages made by hand.
BOOL TranslateMessage(const MSG* msg);

// A message number of its own for a name, the same for the same name
// (0xC000 to 0xFFFF); 0 for an empty name.
UINT RegisterWindowMessage(const char* name);

// The program's loop: runs until PostQuitMessage and answers its code.
int RunMessageLoop();
// Ends RunMessageLoop once the message being handled is done.
void PostQuitMessage(int exitCode);

// Runs until the queue and Qt's waiting events are drained (tests, modal steps).
void PumpMessages();
// Runs the loop for at least the given time, for timers in tests.
void PumpMessagesFor(int milliseconds);

// Hooks consulted before a queued or input message is dispatched: true means
// the hook handled it. The dialog manager and the framework's
// PreTranslateMessage stand here. Returns an id for RemoveMessageFilter.
using MessageFilter = std::function<bool(MSG&)>;
int AddMessageFilter(MessageFilter filter);
void RemoveMessageFilter(int id);

// Idle processing: called with a count that starts at 0 after each burst of
// input or messages and grows while any hook asks for more (returns true).
using IdleHook = std::function<bool(long count)>;
int AddIdleHook(IdleHook hook);
void RemoveIdleHook(int id);

// Timers: WM_TIMER (wParam the id, lParam the procedure) arrives through the
// queue, at most one waiting per timer. A procedure, when given, is called
// instead of the window procedure. Setting an existing id restarts it. A
// window's timer keeps its id, 0 included (the answer is then 1, non-zero for
// success); a thread timer gets a new id unless it names one to restart.
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT milliseconds, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);

// Milliseconds since the window system started.
DWORD GetTickCount();
// Tests fix the tick count (null: the clock's again).
void SetTickCountForTest(const DWORD* ticks);

// How an exception caught at dispatch is reported: the default writes it to
// standard error; the program tells the user too. Tests replace it to see
// that it happened. An empty reporter brings back the default; the answer
// is the reporter replaced.
using DispatchErrorReporter = std::function<void(const char* what)>;
DispatchErrorReporter SetDispatchErrorReporter(DispatchErrorReporter reporter);
// Reports as the dispatcher does, for a handler that catches a failure
// itself to put its window back in order.
void ReportDispatchError(const char* what);
