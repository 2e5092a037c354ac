#pragma once
// The state of one parse, shared by the tokenizer, the interpreter, the text
// flow and the attribute reader. Seven stacks of at most 100 entries: a push
// onto a full stack is refused and a pop from an empty one does nothing, both
// noted as the context's error.

#include <cstdint>

#include "toolkit/controls/selected_object.h"
#include "toolkit/engines/html_parser.h"

constexpr int kHtmlStackSize = 100;
constexpr int kHtmlTagNameLimit = 20;  // a longer name matches no tag

// Tokenizer states.
constexpr int kHtmlBeforeFirstTag = 0;
constexpr int kHtmlInText = 1;
constexpr int kHtmlInTagName = 2;
constexpr int kHtmlInAttributes = 3;
constexpr int kHtmlInClosingName = 4;
constexpr int kHtmlInEntity = 5;

// Alignment of the lines ended from now on.
constexpr int kHtmlAlignLeft = 0;
constexpr int kHtmlAlignCenter = 1;
constexpr int kHtmlAlignRight = 2;

struct HtmlIntStack {
    int count;
    std::int32_t entries[kHtmlStackSize];
};

// A link, preformatted block or table cell that nodes are made inside, and
// the tag row whose program opened it (its closing closes it again).
struct HtmlContainer {
    HtmlNode* node;
    int row;
};

struct HtmlContainerStack {
    int count;
    HtmlContainer entries[kHtmlStackSize];
};

struct HtmlTableStack {
    int count;
    HtmlTable* entries[kHtmlStackSize];
};

struct HtmlParseContext {
    int nodeCount;
    BOOL inBody;
    HtmlDocument* document;
    HtmlTagRecord* tags;
    HDC dc;
    int availableWidth;  // the line length, pixels
    int line;
    int state;
    int error;
    HtmlIntStack styles;
    HtmlIntStack indents;
    HtmlIntStack colors;
    HtmlIntStack lists;
    HtmlContainerStack containers;
    HtmlIntStack tagIds;
    HtmlTableStack tables;
    HtmlNode* node;  // the current node; none between tags
    int tagId;       // of the tag being applied, -1 for a name not in the table
    int tagRow;      // its row in the tag record
    char tagName[kHtmlTagNameLimit + 1];
    int tagNameLength;
    char entity[kHtmlEntityNameSize + 1];
    int entityLength;
    int align;
    int pendingX;  // offsets for the next node (SPACER)
    int pendingY;
    int charHeights[64];  // by toolkit font index, 0 until measured
    // The font of the last node measured stays selected in dc for the nodes
    // after it that have none of their own.
    CSelectedObject* font;
};

bool HtmlPush(HtmlParseContext* context, HtmlIntStack* stack, std::int32_t value);
void HtmlPop(HtmlParseContext* context, HtmlIntStack* stack);
std::int32_t HtmlTop(const HtmlIntStack& stack, std::int32_t otherwise);

// The list new nodes join: the innermost open cell's while the top container
// lies in a cell and a table is open, else the document's.
HtmlNodeList* HtmlCurrentList(HtmlParseContext* context);
// Finishes the current line: text runs stand on a common bottom and the line
// moves by the alignment's share of its slack; the line number goes up.
void HtmlEndLine(HtmlParseContext* context);
// The character height of a style word's font.
int HtmlStyleHeight(HtmlParseContext* context, DWORD style);
// The width of text in a node's font on the parse's context.
int HtmlTextWidth(HtmlParseContext* context, const HtmlNode* node, const char* text, int length);
