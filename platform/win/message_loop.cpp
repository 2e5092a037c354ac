// Send and post, the queue, the loop inside Qt's event loop, message filters,
// idle hooks, timers, and the catch at dispatch.

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <clocale>
#include <cstdio>
#include <deque>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/win/controls.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/qt/host_widget.h"
#include "platform/win/qt/window_system.h"

namespace winsys {
namespace {

// Messages that PostMessage, QueueInputMessage and timer timeouts leave for later. ProcessQueue
// takes them from the front, PeekMessage may take one from the middle, and KillTimer and
// DropQueuedMessages erase entries, so no iterator into the queue may be held across a dispatch.
std::deque<MSG> g_queue;
bool g_pumpScheduled = false;
DWORD g_lastMessageTime = 0;
std::map<int, MessageFilter> g_filters;
std::map<int, IdleHook> g_idleHooks;
// Filters and idle hooks draw ids from this one counter, so an id names at most one hook across
// both maps. Since ids grow and the maps are ordered, hooks run in the order they were added.
int g_nextHookId = 1;
long g_idleCount = 0;
bool g_inIdle = false;
QObject* g_pumpObject = nullptr;
RoutedKey* g_routedKey = nullptr;

void WriteDispatchError(const char* what) { std::fprintf(stderr, "window procedure failed: %s\n", what); }

DispatchErrorReporter& Reporter() {
    static DispatchErrorReporter reporter = WriteDispatchError;
    return reporter;
}

QElapsedTimer& Clock() {
    static QElapsedTimer clock;
    if (!clock.isValid()) clock.start();
    return clock;
}

struct Timer {
    QTimer* timer = nullptr;
    TIMERPROC proc = nullptr;
    // True while a tick of this timer sits in the queue; further timeouts are then skipped. Three
    // timeouts before the loop gets to dispatch leave one WM_TIMER, not three.
    bool waiting = false;
};
std::map<std::pair<HWND, UINT_PTR>, Timer> g_timers;
UINT_PTR g_nextTimerId = 0x7000;

void ProcessQueue();

// Asks Qt to run ProcessQueue from its event loop. However many messages are posted, one request
// is outstanding at a time. Before InitWindowSystem has made the pump object this does nothing,
// and the message just stays queued.
void SchedulePump() {
    if (g_pumpScheduled || !g_pumpObject) return;
    g_pumpScheduled = true;
    QMetaObject::invokeMethod(
        g_pumpObject,
        [] {
            // Cleared before the queue is processed, so that a message posted by a handler, or a
            // nested event loop started by one, can request a pump of its own.
            g_pumpScheduled = false;
            ProcessQueue();
        },
        Qt::QueuedConnection);
}

bool RunFilters(MSG& msg) {
    if (g_filters.empty()) return false;
    // Iterating over a copy lets a filter add or remove filters while it runs. One removed during
    // the round is still called in that round.
    auto copy = g_filters;
    for (auto& [id, filter] : copy) {
        try {
            if (filter(msg)) return true;
        } catch (const std::exception& e) {
            ReportException(e.what());
            // A filter that throws counts as having handled the message, so it goes no further.
            return true;
        } catch (...) {
            ReportException("unknown exception");
            return true;
        }
    }
    return false;
}

void DispatchQueued(MSG msg) {
    g_lastMessageTime = msg.time;
    g_idleCount = 0;
    if (msg.message == WM_QUIT && !msg.hwnd) {
        QCoreApplication::exit(static_cast<int>(msg.wParam));
        return;
    }
    if (msg.message == WM_TIMER) {
        // Off the queue: the timer may queue its next tick, whoever takes this one.
        auto t = g_timers.find({msg.hwnd, static_cast<UINT_PTR>(msg.wParam)});
        if (t != g_timers.end()) t->second.waiting = false;
    }
    if (RunFilters(msg)) return;
    if (!msg.hwnd) {
        // A thread timer's procedure is called by dispatching its tick.
        if (msg.message == WM_TIMER && msg.lParam) DispatchMessage(&msg);
        return;
    }
    if (Window* w = Lookup(msg.hwnd)) {
        if (Window* dialog = DialogOf(w);
            dialog && (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN || msg.message == WM_CHAR)) {
            if (DialogNavigate(Handle(dialog), msg)) return;
        }
    }
    DispatchMessage(&msg);
}

void ProcessQueue() {
    // A poll of the queue dispatches nothing; the loop goes on after it.
    if (TakingInInput()) return;
    // Only what is queued now: messages posted while dispatching wait for the
    // next round, so Qt's own events keep flowing.
    size_t count = g_queue.size();
    // With three messages queued and the first posting two more, three are dispatched and the two
    // wait for the pump scheduled below. The empty check is needed because a handler can shrink
    // the queue itself, by PeekMessage, KillTimer or a nested pump.
    while (count-- > 0 && !g_queue.empty()) {
        MSG msg = g_queue.front();
        g_queue.pop_front();
        DispatchQueued(msg);
    }
    if (!g_queue.empty()) SchedulePump();
}

void RunIdle() {
    // A hook that runs an event loop of its own would bring the dispatcher's signal back here;
    // g_inIdle stops that recursion.
    if (g_inIdle || g_idleHooks.empty() || !g_queue.empty() || TakingInInput()) return;
    g_inIdle = true;
    bool more = false;
    auto copy = g_idleHooks;
    for (auto& [id, hook] : copy) {
        try {
            if (hook(g_idleCount)) more = true;
        } catch (const std::exception& e) {
            ReportException(e.what());
        } catch (...) {
            ReportException("unknown exception");
        }
    }
    g_inIdle = false;
    if (more) {
        ++g_idleCount;
        // The empty call has no work of its own: it wakes Qt's loop, which then comes round to
        // aboutToBlock and so to RunIdle again, with the count one higher. Without it the loop
        // would sleep until the next event.
        QTimer::singleShot(0, g_pumpObject, [] {});
    } else {
        g_idleCount = 0;
    }
}

}  // namespace

LRESULT CallProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    try {
        return proc(hwnd, msg, wParam, lParam);
    } catch (const std::exception& e) {
        ReportException(e.what());
    } catch (...) {
        ReportException("unknown exception");
    }
    return 0;
}

// Called from catch blocks, so an exception thrown by the reporter itself is swallowed here rather
// than passed on into Qt's event loop.
void ReportException(const char* what) {
    try {
        if (Reporter()) Reporter()(what);
    } catch (...) {}
}

void ForgetWindowTimers(HWND hwnd) {
    for (auto it = g_timers.begin(); it != g_timers.end();) {
        if (it->first.first == hwnd) {
            delete it->second.timer;
            it = g_timers.erase(it);
        } else {
            ++it;
        }
    }
}

void DropQueuedMessages(HWND hwnd) {
    for (auto it = g_queue.begin(); it != g_queue.end();) {
        it = it->hwnd == hwnd ? g_queue.erase(it) : it + 1;
    }
}

void QueueInputMessage(const MSG& msg) {
    g_queue.push_back(msg);
    SchedulePump();
}

// Answers the key set before, so a caller can put it back when routing nests. The pointer is
// borrowed, and must be replaced before the key it points to goes away.
RoutedKey* SetRoutedKey(RoutedKey* key) { return std::exchange(g_routedKey, key); }

// Dispatches input at once, bypassing the queue. True means the message reached DispatchMessage;
// false means a filter or the dialog manager took it, or the window no longer exists.
bool RouteInputMessage(MSG& msg, bool withDialogManager) {
    g_idleCount = 0;
    g_lastMessageTime = msg.time;
    if (RunFilters(msg)) return false;
    // Looked up only after the filters, since one of them may have destroyed the window.
    if (!Lookup(msg.hwnd)) return false;
    if (withDialogManager) {
        if (Window* dialog = DialogOf(Lookup(msg.hwnd))) {
            if (DialogNavigate(Handle(dialog), msg)) return false;
        }
    }
    DispatchMessage(&msg);
    return true;
}

}  // namespace winsys

using namespace winsys;

void InitWindowSystem(int argc, char** argv) {
    static bool started = false;
    if (started) return;
    // Set before the work is done, so a call that comes back here during start-up returns at once.
    started = true;
    if (!QCoreApplication::instance()) {
        static int s_argc = 1;
        static char s_name[] = "mox";
        static char* s_argv[] = {s_name, nullptr};
        if (argc > 0 && argv) {
            // QApplication keeps a reference to argc, so it gets the static copy and not the
            // parameter, which ends with this call.
            s_argc = argc;
            new QApplication(s_argc, argv);
        } else {
            new QApplication(s_argc, s_argv);
        }
        // The application object sets the C library's whole locale from the
        // environment; numbers keep the C locale's point, so a conversion of
        // the C library missed somewhere cannot read "0.08" as 0. The user's
        // own conventions are read apart (ReadUserRegionalSettings).
        std::setlocale(LC_NUMERIC, "C");
    }
    Clock();
    g_pumpObject = new QObject(QCoreApplication::instance());
    if (auto* dispatcher = QAbstractEventDispatcher::instance()) {
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, g_pumpObject, [] { RunIdle(); });
    }
    RegisterStandardControls();
}

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = Lookup(hwnd);
    if (!w || !w->proc) return 0;
    return CallProc(w->proc, hwnd, msg, wParam, lParam);
}

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    InitWindowSystem();
    if (hwnd && !Lookup(hwnd)) return FALSE;
    MSG m;
    m.hwnd = hwnd;
    m.message = msg;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = GetTickCount();
    g_queue.push_back(m);
    SchedulePump();
    return TRUE;
}

BOOL PeekMessage(MSG* out, HWND hwnd, UINT first, UINT last, UINT remove) {
    TakeInDesktopInput();
    // A pump that fires while input is being taken in returns without dispatching, and its request
    // is used up. Asking again keeps the remaining messages from being stranded.
    if (!g_queue.empty()) SchedulePump();
    for (auto it = g_queue.begin(); it != g_queue.end(); ++it) {
        // A message for a child of the given window matches too.
        if (hwnd && it->hwnd != hwnd && !IsChild(hwnd, it->hwnd)) continue;
        if ((first || last) && (it->message < first || it->message > last)) continue;
        if (out) *out = *it;
        if (remove & PM_REMOVE) {
            if (it->message == WM_TIMER) {
                auto t = g_timers.find({it->hwnd, static_cast<UINT_PTR>(it->wParam)});
                if (t != g_timers.end()) t->second.waiting = false;
            }
            g_queue.erase(it);
        }
        return TRUE;
    }
    return FALSE;
}

LRESULT DispatchMessage(const MSG* msg) {
    if (!msg) return 0;
    if (msg->message == WM_TIMER) {
        auto t = g_timers.find({msg->hwnd, static_cast<UINT_PTR>(msg->wParam)});
        if (t == g_timers.end()) return 0;  // killed while waiting
        // Done before the procedure runs, because the procedure may kill the timer and leave the
        // iterator dangling.
        t->second.waiting = false;
        if (msg->lParam) {
            auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
            try {
                proc(msg->hwnd, WM_TIMER, static_cast<UINT_PTR>(msg->wParam), GetTickCount());
            } catch (const std::exception& e) {
                ReportException(e.what());
            } catch (...) {
                ReportException("unknown exception");
            }
            return 0;
        }
    }
    return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL TranslateMessage(const MSG* msg) {
    if (!msg) return FALSE;
    const bool keyDown = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
    // A key now being routed by the host is only marked as translated; queuing WM_CHAR here as
    // well would bypass the host's own handling.
    if (keyDown && g_routedKey && msg->message == g_routedKey->key.message && msg->wParam == g_routedKey->key.wParam &&
        msg->lParam == g_routedKey->key.lParam && msg->time == g_routedKey->key.time) {
        g_routedKey->translated = true;
        return TRUE;
    }
    if (msg->message != WM_KEYDOWN) return FALSE;
    UINT ch = 0;
    UINT vk = static_cast<UINT>(msg->wParam);
    bool shift = GetKeyState(VK_SHIFT) < 0;
    // Letters arrive as their capital codes: 65 without Shift becomes 65 - 65 + 97 = 97, "a".
    // Shifted digits yield no character.
    if (vk >= 'A' && vk <= 'Z')
        ch = shift ? vk : vk - 'A' + 'a';
    else if (vk >= '0' && vk <= '9' && !shift)
        ch = vk;
    else if (vk == VK_SPACE || vk == VK_RETURN || vk == VK_TAB || vk == VK_BACK || vk == VK_ESCAPE)
        ch = vk;
    if (!ch) return FALSE;
    return PostMessage(msg->hwnd, WM_CHAR, ch, msg->lParam);
}

void PumpMessages() {
    InitWindowSystem();
    // The limit ends the call even when handlers keep posting new messages. The second pass over
    // Qt's events catches those that post to an empty queue.
    for (int round = 0; round < 100; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        ProcessQueue();
        if (g_queue.empty()) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            if (g_queue.empty()) break;
        }
    }
}

UINT RegisterWindowMessage(const char* name) {
    static std::map<std::string, UINT> registered;
    if (!name || !*name) return 0;
    // The number comes from the map's size before insertion: the first name gets 0xC000, the
    // second 0xC001. For a known name emplace changes nothing and the old number is returned.
    const auto [it, added] = registered.emplace(name, 0xC000 + static_cast<UINT>(registered.size()));
    return it->second;
}

namespace {
QEventLoop* g_programLoop = nullptr;
int g_quitCode = 0;
bool g_quitPosted = false;
}  // namespace

int RunMessageLoop() {
    InitWindowSystem();
    QEventLoop loop;
    g_programLoop = &loop;
    // A quit posted before the loop starts is remembered: after PostQuitMessage(3) this returns 3
    // without running the loop.
    if (!g_quitPosted) loop.exec();
    g_programLoop = nullptr;
    g_quitPosted = false;
    return g_quitCode;
}

void PostQuitMessage(int exitCode) {
    g_quitCode = exitCode;
    g_quitPosted = true;
    if (g_programLoop) g_programLoop->exit(exitCode);
}

void PumpMessagesFor(int milliseconds) {
    InitWindowSystem();
    QEventLoop loop;
    QTimer::singleShot(std::max(0, milliseconds), &loop, &QEventLoop::quit);
    loop.exec();
    // Drains the ticks and messages still queued when the time ran out.
    PumpMessages();
}

int AddMessageFilter(MessageFilter filter) {
    int id = g_nextHookId++;
    g_filters[id] = std::move(filter);
    return id;
}

void RemoveMessageFilter(int id) { g_filters.erase(id); }

int AddIdleHook(IdleHook hook) {
    InitWindowSystem();
    int id = g_nextHookId++;
    g_idleHooks[id] = std::move(hook);
    return id;
}

void RemoveIdleHook(int id) { g_idleHooks.erase(id); }

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT milliseconds, TIMERPROC proc) {
    InitWindowSystem();
    if (hwnd && !Lookup(hwnd)) return 0;
    // A thread timer's id is ours to choose, unless it names one to restart.
    // A window's timer keeps the id it is given, 0 included.
    if (!hwnd && !(id && g_timers.count({nullptr, id}))) id = g_nextTimerId++;
    auto key = std::make_pair(hwnd, id);
    Timer& t = g_timers[key];
    if (!t.timer) {
        t.timer = new QTimer();
        // The timeout only queues a message, so a procedure that kills its own timer does not
        // delete the QTimer in the middle of its signal. The lambda captures the key and looks the
        // entry up again, picking up a procedure changed by a restart.
        QObject::connect(t.timer, &QTimer::timeout, [key] {
            auto it = g_timers.find(key);
            if (it == g_timers.end() || it->second.waiting) return;
            it->second.waiting = true;
            MSG m;
            m.hwnd = key.first;
            m.message = WM_TIMER;
            m.wParam = key.second;
            m.lParam = reinterpret_cast<LPARAM>(it->second.proc);
            m.time = GetTickCount();
            g_queue.push_back(m);
            SchedulePump();
        });
    }
    t.proc = proc;
    // Zero is raised to 1, because a zero interval makes Qt fire on every pass of its loop.
    t.timer->start(static_cast<int>(std::max<UINT>(milliseconds, 1)));
    // Success is a non-zero answer even for a window's timer 0, which still
    // ticks and is killed as 0.
    return hwnd ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    auto it = g_timers.find({hwnd, id});
    if (it == g_timers.end()) return FALSE;
    delete it->second.timer;
    g_timers.erase(it);
    // A tick left behind would be taken for one of a new timer set with the same window and id.
    for (auto q = g_queue.begin(); q != g_queue.end();) {
        q = (q->hwnd == hwnd && q->message == WM_TIMER && q->wParam == id) ? g_queue.erase(q) : q + 1;
    }
    return TRUE;
}

namespace {
std::optional<DWORD>& FixedTicks() {
    static std::optional<DWORD> ticks;
    return ticks;
}
}  // namespace

DWORD GetTickCount() { return FixedTicks() ? *FixedTicks() : static_cast<DWORD>(Clock().elapsed()); }

// The value is copied, so the pointer need not outlive the call. Message times follow it, while
// running timers keep to real time.
void SetTickCountForTest(const DWORD* ticks) {
    if (ticks) {
        FixedTicks() = *ticks;
    } else {
        FixedTicks().reset();
    }
}

DispatchErrorReporter SetDispatchErrorReporter(DispatchErrorReporter reporter) {
    if (!reporter) reporter = WriteDispatchError;
    return std::exchange(Reporter(), std::move(reporter));
}

void ReportDispatchError(const char* what) { ReportException(what); }
