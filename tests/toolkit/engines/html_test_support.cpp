#include "tests/toolkit/engines/html_test_support.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/win/device_context.h"
#include "platform/win/global_memory.h"
#include "toolkit/controls/global_block.h"
#include "toolkit/controls/selected_object.h"
#include "toolkit/controls/text_style.h"
#include "toolkit/engines/html_parser.h"

namespace {

void Collect(const HtmlNodeList& list, std::vector<const HtmlNode*>* out) {
    for (const HtmlNode* n = list.first; n; n = n->next) {
        out->push_back(n);
        if (n->cell) Collect(n->cell->nodes, out);
    }
}

// A memory context measures as the screen does: 96 pixels per inch.
HDC MeasuringContext() {
    static HDC dc = CreateCompatibleDC(nullptr);
    return dc;
}

}  // namespace

ParsedPage::ParsedPage(std::string page, int width) : blocksBefore(GlobalBlockCount()), text(std::move(page)) {
    document = HtmlNewDocument(text.c_str(), static_cast<int>(text.size()), nullptr);
    tags = HtmlCopyTagTable();
    const RECT r{0, 0, width, 1000};
    result = HtmlParse(MeasuringContext(), &r, document, tags);
}

ParsedPage::~ParsedPage() {
    HtmlFreeDocument(document);
    FreeGlobalBlock(tags);
    EXPECT_EQ(GlobalBlockCount(), blocksBefore) << "records the page did not free";
}

std::vector<const HtmlNode*> ParsedPage::Nodes() const {
    std::vector<const HtmlNode*> out;
    Collect(document->nodes, &out);
    return out;
}

std::vector<const HtmlNode*> ParsedPage::NodesOfType(int type) const {
    std::vector<const HtmlNode*> out;
    for (const HtmlNode* n : Nodes()) {
        if (n->type == type) out.push_back(n);
    }
    return out;
}

std::string ParsedPage::Shown() const {
    std::string shown;
    for (const HtmlNode* n : NodesOfType(kHtmlNodeText)) {
        if (n->text.chars) shown += n->text.chars;
    }
    return shown;
}

const HtmlNode* ParsedPage::Run(const std::string& wanted) const {
    for (const HtmlNode* n : NodesOfType(kHtmlNodeText)) {
        if (n->text.chars && wanted == n->text.chars) return n;
    }
    return nullptr;
}

std::string ParsedPage::Dump() const {
    std::ostringstream out;
    for (const HtmlNode* n : Nodes()) {
        out << "type " << n->type << " flags " << n->flags << " style " << n->style << " colour " << n->color
            << " line " << n->line << " [" << n->rect.left << "," << n->rect.top << " " << n->rect.right << ","
            << n->rect.bottom << "] \"" << (n->text.chars ? n->text.chars : "") << "\"\n";
    }
    return out.str();
}

int StyleHeight(DWORD style) { return GetStyleFontMetric(HtmlStyleCode(style), kMetricHeight); }

int TextWidth(DWORD style, const std::string& text) {
    HDC dc = MeasuringContext();
    const CSelectedObject font(dc, GetStyleFontHandle(HtmlStyleCode(style)));
    SIZE size;
    GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}
