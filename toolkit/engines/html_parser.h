#pragma once
// The HTML engine's parser: one pass over a page's text that tokenizes it,
// runs each known tag's program and lays the page out into the document's
// nodes as it reads. It reads outside input (pages from files and from the
// partner's library): every buffer and stack is bounded, and any text ends
// the parse in time and memory in proportion to its length.

#include <functional>
#include <string>
#include <string_view>

#include "platform/win/win_types.h"
#include "toolkit/engines/html_document.h"
#include "toolkit/engines/html_tags.h"

struct HtmlParseContext;

// Lays the document out over the rectangle's width on the context (node
// coordinates start at 0). True when the text was read to its end or to the
// closing BODY tag; false on a syntax error ("<" inside a tag name, ">"
// outside a tag: the nodes made so far stay), without a text or tag record,
// or for a rectangle without width. The document's old nodes are freed first.
bool HtmlParse(HDC hdc, const RECT* rect, HtmlDocument* document, HtmlTagRecord* tags);

// The interpreter's steps, as the parse calls them.
void HtmlApplyTag(HtmlParseContext* context, bool opening);
bool HtmlTagOp(HtmlParseContext* context, int opcode, int argument, bool opening);
HtmlNode* HtmlNewNode(HtmlParseContext* context);
void HtmlAddChar(HtmlParseContext* context, char c);
void HtmlParseAttributes(HtmlParseContext* context);
// Calls each with every NAME=VALUE pair of a tag's attribute text, in order:
// the name with its spaces taken out, the value up to the next space with
// its quotes taken out.
void HtmlForEachAttribute(std::string_view text,
                          const std::function<void(const std::string& name, const std::string& value)>& each);
void HtmlColorByName(HtmlParseContext* context, const char* value);
// The colour of a hexadecimal colour text ("#RRGGBB"): digits are read from
// the end, two by two, into blue, green and red; other characters are skipped.
COLORREF HtmlParseColor(const char* text);

// Parse errors, in the order the context records them (the last one stays).
constexpr int kHtmlErrorNone = 0;
constexpr int kHtmlErrorSyntax = 1;
constexpr int kHtmlErrorStackFull = 2;
constexpr int kHtmlErrorStackEmpty = 3;

// No page makes more nodes than this; beyond it characters are dropped as if
// memory had run out, so a hostile page cannot take memory without end.
constexpr int kHtmlMaxNodes = 200000;
