// HTML pages from arbitrary text, as files and the partner's library hand
// them over: the entity and colour readers, then the parser with its
// attribute reader at several line widths down to one pixel, each layout
// drawn into a memory context. Any text must end the parse with its stacks,
// buffers and coordinates in bounds, and every record freed with the view.
// Drawing costs most of the time: html_parse_only_fuzz runs the parser alone.

#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/fuzz/html_fuzz.h"
#include "toolkit/controls/global_block.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    HtmlFuzzOneInput("html_parse_fuzz", data, size, ReadAndDraw);
    return 0;
}
