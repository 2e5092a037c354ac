/*
 * Wraps an engine view in a window control that takes its pages from a string, a resource or a
 * file. Each loader makes a private, NUL-terminated copy and passes it to ShowDocument, which owns
 * the buffer the engine reads from. Until AttachEngine has bound a view to the window, messages go
 * to CWnd and options are ignored. After that, calls run through HtmlWithView, which makes m_view
 * current and stores back what is left, so m_view turns null once the engine frees the view.
 * Initialize must come before named resource pages are loaded, since it sets the module and type
 * they are looked up with.
 */
#include "toolkit/engines/html_view_control.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <fstream>
#include <new>
#include <set>
#include <utility>

#include "core/resource_name.h"
#include "platform/win/controls.h"
#include "platform/win/message_loop.h"
#include "platform/win/resources.h"
#include "platform/win/scroll_bar.h"
#include "platform/win/styles.h"
#include "toolkit/engines/html_resources.h"

IMPLEMENT_DYNCREATE(C3DHtmlView, CWnd)

namespace {

// Where every view finds its resource pages, for the whole run.
HINSTANCE g_resourceModule = nullptr;
std::string g_resourceType;

// A page longer than this is not read: the engine counts characters in an int.
constexpr std::size_t kMaxPageBytes = INT_MAX - 1;

// The source need not end in a NUL, as resource data may not; the extra byte is for the one added
// here. A failed allocation gives null instead of throwing.
std::unique_ptr<char[]> CopyText(const char* text, std::size_t length) {
    std::unique_ptr<char[]> copy(new (std::nothrow) char[length + 1]);
    if (!copy) return nullptr;
    std::memcpy(copy.get(), text, length);
    copy[length] = '\0';
    return copy;
}

// The link texts posted to parents. A posted text must stay readable until
// the parent has handled the message, however many pages are shown or views
// closed meanwhile: each distinct text is kept once, for the run.
const char* KeptLinkText(const char* text) {
    // Elements of a set never move, so a pointer from an earlier click holds while later texts are
    // added, and a repeated text yields the string already there.
    static std::set<std::string, std::less<>> kept;
    return kept.emplace(text).first->c_str();
}

}  // namespace

C3DHtmlView::C3DHtmlView(BOOL scrollBar, LONG_PTR eraseBackground)
    : m_scrollBar(scrollBar), m_eraseBackground(eraseBackground) {}

// The window has to go here and not in the base destructor: during this body WindowProc is still
// this class's override, and m_document, which the engine's page points into, is destroyed only
// afterwards.
C3DHtmlView::~C3DHtmlView() {
    // Destroyed while still bound, so that the engine frees its view.
    if (m_hWnd && ::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
}

HINSTANCE C3DHtmlView::ResourceModule() { return g_resourceModule; }

void C3DHtmlView::Initialize(HINSTANCE module, const char* resourceType) {
    g_resourceModule = module;
    // The type is copied, so the caller's string need not last; null becomes an empty string
    // because a std::string cannot be built from null.
    g_resourceType = resourceType ? resourceType : "";
    HtmlLoadResources();
    HtmlSetImageModule(module);
}

void C3DHtmlView::Terminate() { HtmlEngineTerm(); }

BOOL C3DHtmlView::CreateView(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return Create(WC_STATIC, "", style, rect, parent, id);
}

void C3DHtmlView::AttachEngine() {
    if (m_attached || !m_hWnd) return;
    if (m_scrollBar) {
        HWND bar = CreateWindowEx(0, WC_SCROLLBAR, "", WS_CHILD | WS_VISIBLE | SBS_VERT | SBS_RIGHTALIGN, 0, 0, 0, 0,
                                  m_hWnd, kHtmlScrollBarId, nullptr, nullptr);
        if (bar) {
            SetScrollRange(bar, SB_CTL, 0, 100, FALSE);
            SetScrollPos(bar, SB_CTL, 0, FALSE);
        }
    }
    HtmlViewState* const before = HtmlGetCurrentView();
    HtmlSetCurrentView(nullptr);
    // The engine finds the window by parent and control id, so the id must be unique among its
    // siblings or another child could be adopted.
    if (HtmlCreateView(::GetParent(m_hWnd), GetDlgCtrlID())) m_view = HtmlGetCurrentView();
    HtmlSetCurrentView(before);
    HtmlWithView(&m_view, [&] {
        HtmlSetOption(m_hWnd, kHtmlOptionEraseBackground, m_eraseBackground);
        HtmlSetLinkCallback(m_hWnd, &C3DHtmlView::LinkCallback, 0);
    });
    // Set last, so that messages arriving during the setup still go to CWnd::WindowProc. A second
    // call then returns at the top.
    m_attached = TRUE;
}

BOOL C3DHtmlView::SetDocumentText(const char* text) {
    const std::size_t length = text ? std::strlen(text) : 0;
    if (length == 0) return ShowDocument(nullptr, 0);
    // An overlong text is cut at the limit, not refused. If the copy fails, the page already shown
    // stays.
    std::unique_ptr<char[]> copy = CopyText(text, std::min(length, kMaxPageBytes));
    return copy ? ShowDocument(std::move(copy), std::min(length, kMaxPageBytes)) : FALSE;
}

BOOL C3DHtmlView::ShowDocument(std::unique_ptr<char[]> text, std::size_t length) {
    // The old buffer lives until this function returns, because the engine's current page still
    // points into it until HtmlSetText has replaced that page.
    const std::unique_ptr<char[]> old = std::exchange(m_document, std::move(text));
    m_documentLength = m_document ? length : 0;
    if (m_attached) {
        HtmlWithView(&m_view,
                     [&] { HtmlSetText(m_hWnd, m_document.get(), static_cast<int>(m_documentLength), nullptr); });
    }
    return TRUE;
}

// A name with ".HTM" anywhere in it, in any case, is a file: "page.html" and "Page.Htm" are,
// "START" is a resource. The name is read as a string, so an integer resource id must go to
// LoadResourceDocument instead.
BOOL C3DHtmlView::LoadDocument(const char* name) {
    if (!name) return FALSE;
    std::string upper = name;
    // Going through unsigned char matters: toupper is undefined for the negative values that
    // accented characters can have in a plain char.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper.find(".HTM") != std::string::npos) return LoadFileDocument(name);
    return LoadResourceDocument(g_resourceModule, name, g_resourceType.c_str());
}

BOOL C3DHtmlView::LoadResourceDocument(HINSTANCE module, const char* name, const char* type) {
    if (!name || !type) return FALSE;
    // An integer id is not a readable pointer, so it skips the quoting; the empty string then
    // makes FindResource take the name as given.
    const std::string quoted = IS_INTRESOURCE(name) ? std::string() : QuoteResourceName(name);
    HRSRC found = FindResource(module, quoted.empty() ? name : quoted.c_str(), type);
    if (!found) return FALSE;
    HGLOBAL loaded = LoadResource(module, found);
    const auto* data = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
    BOOL result = FALSE;
    if (data) {
        // The text runs to the end of the resource or its first NUL.
        const std::size_t size = std::min<std::size_t>(SizeofResource(module, found), kMaxPageBytes);
        const std::size_t length = static_cast<std::size_t>(std::find(data, data + size, '\0') - data);
        if (length == 0) {
            result = ShowDocument(nullptr, 0);
        } else if (std::unique_ptr<char[]> copy = CopyText(data, length)) {
            result = ShowDocument(std::move(copy), length);
        }
    }
    if (loaded) FreeResource(loaded);
    return result;
}

BOOL C3DHtmlView::LoadFileDocument(const char* path) {
    if (!path) return FALSE;
    std::string file = path;
    std::replace(file.begin(), file.end(), '\\', '/');  // a folder separator, as the page's author meant
    std::ifstream in(file, std::ios::binary);
    if (!in) return FALSE;
    in.seekg(0, std::ios::end);
    const std::streamoff end = in.tellg();
    // The sign is tested first because a failed tellg gives -1, which as a size would be huge. An
    // empty file is refused and the old page stays, whereas an empty text or resource clears the
    // page.
    if (end <= 0 || static_cast<std::size_t>(end) > kMaxPageBytes) return FALSE;
    const auto length = static_cast<std::size_t>(end);
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[length + 1]);
    if (!buffer) return FALSE;
    in.seekg(0, std::ios::beg);
    in.read(buffer.get(), static_cast<std::streamsize>(length));
    // The read may deliver less than the measured size, so the terminator and the length follow
    // what really arrived. NULs inside the file are kept; the tokenizer skips them.
    const auto read = static_cast<std::size_t>(in.gcount());
    if (read == 0) return FALSE;
    buffer[read] = '\0';
    return ShowDocument(std::move(buffer), read);
}

void C3DHtmlView::SetOption(int option, LONG_PTR value) {
    if (!m_attached) return;
    HtmlWithView(&m_view, [&] { HtmlSetOption(m_hWnd, option, value); });
}

BOOL C3DHtmlView::ScrollToAnchor(const char* name) {
    if (!m_attached) return FALSE;
    return HtmlWithView(&m_view, [&]() -> BOOL {
        HtmlViewState* view = HtmlGetCurrentView();
        const HtmlNode* anchor = view ? HtmlFindAnchor(view->document, name) : nullptr;
        if (!anchor) return FALSE;
        RECT text{};
        HtmlGetViewRect(m_hWnd, kHtmlTextRect, &text);
        // The furthest useful offset puts the page's end at the bottom of the text area. A page
        // 1000 high in an area of 300 gives 700: an anchor at 850 scrolls to 700, one at 120 to
        // 120. The floor of 0 serves short pages and keeps the clamp's bounds in order.
        const int last = std::max(0, HtmlDocumentHeight(view->document) - static_cast<int>(text.bottom - text.top));
        HtmlUpdateScrollBar(m_hWnd, std::clamp(static_cast<int>(anchor->rect.top), 0, last), TRUE);
        return TRUE;
    });
}

void C3DHtmlView::PushHistory(const char* text) {
    if (text && *text) m_history.emplace_back(text);
}

// The latest entry comes back first; with no history the caller's string is left unchanged.
BOOL C3DHtmlView::PopHistory(std::string& text) {
    if (m_history.empty()) return FALSE;
    text = std::move(m_history.back());
    m_history.pop_back();
    return TRUE;
}

LRESULT C3DHtmlView::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!m_attached) return CWnd::WindowProc(msg, wParam, lParam);
    // HtmlWithView writes to m_view after the message has been handled, so this object must not be
    // deleted from inside one.
    return HtmlWithView(&m_view, [&] { return HtmlWndProc(m_hWnd, msg, wParam, lParam); });
}

LONG C3DHtmlView::LinkCallback(HWND window, int event, const void* record, LONG_PTR) {
    HWND parent = ::GetParent(window);
    if (event == kHtmlEventButtonDown) {
        const char* target = static_cast<const HtmlMouseEvent*>(record)->linkTarget;
        // Only a parent that has a permanent CWnd object is told. The message is posted, so the
        // parent may change the page or close the view outside the engine's mouse handling; a null
        // text means the click was not on a link.
        if (parent && CWnd::FromHandlePermanent(parent)) {
            ::PostMessage(parent, kHtmlLinkClickedMessage, 0,
                          reinterpret_cast<LPARAM>(target ? KeptLinkText(target) : nullptr));
        }
        return 1;  // over plain text too: the engine does nothing more
    }
    if (event == kHtmlEventBodyBackground) {
        const auto* name = static_cast<const char*>(record);
        if (!name || !parent) return 0;
        // Sent, not posted: the engine needs the answer at once, and the name lives only during
        // this call.
        return ::SendMessage(parent, kHtmlBackgroundMessage, 0, reinterpret_cast<LPARAM>(name)) ? 1 : 0;
    }
    return 0;
}
