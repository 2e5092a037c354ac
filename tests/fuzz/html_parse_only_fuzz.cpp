// The HTML parser alone, from arbitrary text: the entity and colour readers,
// then the parser with its attribute reader at a page's width and at one
// pixel, nothing drawn. html_parse_fuzz also draws each layout at three
// widths, which costs most of its time; this target is the one to run for
// millions of inputs.

#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/fuzz/html_fuzz.h"
#include "toolkit/engines/html_document.h"

namespace {

constexpr int kWidths[] = {320, 1};

// A fresh document and tag table for each page, so that no input depends on
// the one before it.
void Parse(const std::string& text, HDC dc) {
    HtmlTagRecord* tags = HtmlCopyTagTable();
    HtmlDocument* document = HtmlNewDocument(text.data(), static_cast<int>(text.size()), nullptr);
    for (const int width : kWidths) {
        const RECT r{0, 0, width, 200};
        HtmlParse(dc, &r, document, tags);
    }
    HtmlFreeDocument(document);
    FreeGlobalBlock(tags);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    HtmlFuzzOneInput("html_parse_only_fuzz", data, size, Parse);
    return 0;
}
