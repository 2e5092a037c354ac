// HTML pages from arbitrary text, as files and the partner's library hand
// them over: the entity and colour readers, then the parser with its
// attribute reader at several line widths down to one pixel, each layout
// drawn into a memory context. Any text must end the parse with its stacks,
// buffers and coordinates in bounds, and every record freed with the view.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/win/device_context.h"
#include "platform/win/gdi_objects.h"
#include "platform/win/global_memory.h"
#include "platform/win/message_loop.h"
#include "platform/win/resources.h"
#include "toolkit/controls/global_block.h"
#include "toolkit/controls/toolkit_resources.h"
#include "toolkit/engines/html_parser.h"
#include "toolkit/engines/html_resources.h"
#include "toolkit/engines/html_view.h"

namespace {

constexpr int kWidths[] = {320, 41, 1};

// Reads and draws the page at every width, on a view of its own.
void ReadAndDraw(const std::string& text, HDC dc) {
    auto* view = static_cast<HtmlViewState*>(AllocGlobalBlock(sizeof(HtmlViewState)));
    view->tags = HtmlCopyTagTable();
    view->document = HtmlNewDocument(text.data(), static_cast<int>(text.size()), nullptr);
    view->options[kHtmlOptionBackColor] = RGB(255, 255, 255);
    HtmlViewState* const before = HtmlGetCurrentView();
    HtmlSetCurrentView(view);
    for (const int width : kWidths) {
        const RECT r{0, 0, width, 200};
        HtmlParse(dc, &r, view->document, view->tags);
        HtmlDrawPage(view, dc, RECT{10, 0, 10 + width, 200});
    }
    HtmlDestroyCurrentView();
    HtmlSetCurrentView(before);
}

// The bullets a page may choose come from the program's module; the pages
// are drawn on one memory bitmap kept for the process. A first page with
// every kind of node makes what the toolkit keeps once made.
HDC Prepare() {
    static const HDC dc = [] {
        InitWindowSystem();
        SetProgramModule(CreateToolkitResourceModule("html-fuzz"));
        HtmlLoadResources();
        HDC made = CreateCompatibleDC(nullptr);
        SelectObject(made, CreateBitmap(340, 200, 1, 32, nullptr));
        ReadAndDraw("<BODY><H1>a</H1><UL><LI TYPE=GREEN>b</UL><HR><IMG SRC=x><TABLE><TR><TD>c</TD></TABLE>", made);
        return made;
    }();
    return dc;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const HDC dc = Prepare();
    const std::size_t blocks = GlobalBlockCount();
    const std::string text(reinterpret_cast<const char*>(data), size);
    HtmlEntityText(text.c_str(), true);
    HtmlEntityText(text.c_str(), false);
    HtmlParseColor(text.c_str());
    ReadAndDraw(text, dc);
    // Records the engine lost would stay reachable through their handles.
    if (GlobalBlockCount() != blocks) {
        std::fprintf(stderr, "html_parse_fuzz: %zu global blocks not freed\n", GlobalBlockCount() - blocks);
        std::abort();
    }
    return 0;
}
