#pragma once
// C3DHtmlView: the control that shows HTML pages (the legal pages, the
// interview's explanation panels, the workbook topics). It is a "STATIC"
// child to which one view of the HTML engine is attached; from then on every
// message of the window goes to the engine with this view made current. It
// loads pages from files and from resources of a configured module, keeps a
// history of followed links, and tells its parent of clicked links (message
// 1394, posted) and of a page's background picture (1395, sent).

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/framework/wnd.h"
#include "toolkit/engines/html_view.h"

// To the parent: a link was clicked (posted; lParam the link's target, or
// null over plain text); the page names a background picture (sent; lParam
// the name).
constexpr UINT kHtmlLinkClickedMessage = WM_USER + 370;
constexpr UINT kHtmlBackgroundMessage = WM_USER + 371;

class C3DHtmlView : public CWnd {
    DECLARE_DYNCREATE(C3DHtmlView)
public:
    // Creation by name makes a view with a scroll bar that erases its background.
    C3DHtmlView() : C3DHtmlView(TRUE, 1) {}
    C3DHtmlView(BOOL scrollBar, LONG_PTR eraseBackground);
    // Destroys the window (the engine frees its view with it).
    ~C3DHtmlView() override;

    // For every view of the run: the module and resource type of resource
    // pages (and IMG pictures); the engine's cursor and bullets.
    static void Initialize(HINSTANCE module, const char* resourceType);
    static void Terminate();
    // The module resource pages are read from (null before Initialize).
    static HINSTANCE ResourceModule();

    // A "STATIC" child with no title.
    BOOL CreateView(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Once: the engine's scroll bar (when asked for) and its view over this
    // window, with the erase option and the link callback.
    void AttachEngine();
    // A copy of the text becomes the page (none for an empty or null text),
    // shown once the engine is attached. False, the page kept, when the copy
    // cannot be made.
    BOOL SetDocumentText(const char* text);
    // A name holding ".HTM" (in any case) is a file, any other a resource of
    // the configured module and type.
    BOOL LoadDocument(const char* name);
    // A name (not an id) is looked up in double quotes. False, the page kept,
    // when it is missing.
    BOOL LoadResourceDocument(HINSTANCE module, const char* name, const char* type);
    // False, the page kept, when the file cannot be read or is empty.
    BOOL LoadFileDocument(const char* path);
    // Nothing before the engine is attached.
    void SetOption(int option, LONG_PTR value);
    // Scrolls the page so that the named anchor (<A NAME=...>) stands at the
    // top, or as near it as the page's length allows; false, the page left
    // where it was, when the page has no such anchor.
    BOOL ScrollToAnchor(const char* name);
    // The links followed, for a Back command: empty texts are not kept.
    void PushHistory(const char* text);
    // False, the string untouched, when the history is empty.
    BOOL PopHistory(std::string& text);

    const char* GetDocumentText() const { return m_document.get(); }
    HtmlViewState* GetViewState() const { return m_view; }
    BOOL IsAttached() const { return m_attached; }

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    // The text becomes the page; the engine is shown it before the old one goes.
    BOOL ShowDocument(std::unique_ptr<char[]> text, std::size_t length);
    static LONG LinkCallback(HWND window, int event, const void* record, LONG_PTR user);

    std::unique_ptr<char[]> m_document;
    std::size_t m_documentLength = 0;
    HtmlViewState* m_view = nullptr;
    BOOL m_attached = FALSE;
    BOOL m_scrollBar;
    LONG_PTR m_eraseBackground;
    std::vector<std::string> m_history;
};
