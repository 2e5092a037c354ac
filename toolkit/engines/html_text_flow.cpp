// The text flow: a node takes its place after the last node of its line or
// at the left indent of a new line, and characters fill a text run until it
// reaches the end of the line, where the line breaks at the last space and
// the rest of the text goes on in a new run on the next line.

#include <algorithm>
#include <string>

#include "platform/win/device_context.h"
#include "toolkit/controls/selected_object.h"
#include "toolkit/controls/text_style.h"
#include "toolkit/engines/html_parse_context.h"

namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Where the text's last character starts: a UTF-8 sequence is one character.
int LastCharacterStart(const char* text, int length) {
    int i = length - 1;
    while (i > 0 && IsContinuationByte(text[i]) && length - i < 4) --i;
    return i;
}

// Whether the text stops inside a UTF-8 sequence, more of it still to come.
bool EndsInsideCharacter(const char* text, int length) {
    const int start = LastCharacterStart(text, length);
    const auto lead = static_cast<unsigned char>(text[start]);
    const int expected = (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    return length - start < expected;
}

int Height(const HtmlNode* n) { return n->rect.bottom - n->rect.top; }

// The tallest node of the list's current line. The list remembers the answer
// up to its last node, so a line of many nodes is looked along only once.
int LineTallest(HtmlNodeList* list, int line) {
    int tallest = 0;
    for (HtmlNode* n = list->last; n && n->line == line; n = n->prev) {
        if (n == list->tallyNode && list->tallyLine == line) {
            tallest = std::max(tallest, list->tallyHeight);
            break;
        }
        tallest = std::max(tallest, Height(n));
    }
    list->tallyNode = list->last;
    list->tallyLine = line;
    list->tallyHeight = tallest;
    return tallest;
}

bool IsTextHolder(const HtmlNode* n) { return n->type == kHtmlNodeText || n->type == kHtmlNodeImage; }

// Adds one character to the current run. When the line is full and breaks,
// the characters that go on to the next line are handed back in `moved`.
void AddToRun(HtmlParseContext* c, char ch, std::string* moved) {
    HtmlNode* node = c->node;
    if (!HtmlAppendChars(&node->text, &ch, 1)) return;
    const char* text = node->text.chars;
    const int length = node->text.length;
    if (EndsInsideCharacter(text, length)) return;  // measured once the character is whole
    const int start = LastCharacterStart(text, length);
    const std::int64_t available = c->availableWidth;
    const int left = node->rect.left;
    // Far from the line's end (or past it, where nothing breaks) the new
    // character's width is added; near it the whole run is measured again.
    const bool nearEnd = (static_cast<std::int64_t>(left) + node->textWidth) * 10 >= available * 8;
    node->textWidth = nearEnd && left < available
                          ? HtmlTextWidth(c, node, text, length)
                          : HtmlAddCoordinate(node->textWidth, HtmlTextWidth(c, node, text + start, length - start));
    if (node->textWidth < available - left) {
        node->rect.right = HtmlAddCoordinate(left, node->textWidth);
        return;
    }
    if (left >= available) return;  // a run that starts past the line's end cannot break
    int lastSpace = -1;
    for (int i = length - 1; i >= 0 && lastSpace < 0; --i) {
        if (text[i] == ' ') lastSpace = i;
    }
    int keep;  // characters the run keeps
    int from;  // where the moved characters start
    if (lastSpace >= 0) {
        keep = lastSpace;
        from = lastSpace + 1;
    } else if (left != HtmlTop(c->indents, 0)) {
        keep = 0;
        from = 0;
    } else if (start == 0) {
        // One character wider than the whole line stays where it is.
        node->rect.right = HtmlAddCoordinate(left, node->textWidth);
        return;
    } else {
        // A word wider than the whole line breaks before its character that
        // no longer fits; everything before it fitted.
        keep = start;
        from = start;
    }
    moved->assign(text + from, static_cast<std::size_t>(length - from));
    HtmlTruncateChars(&node->text, keep);
    node->textWidth = keep ? HtmlTextWidth(c, node, node->text.chars, keep) : 0;
    node->rect.right = HtmlAddCoordinate(left, node->textWidth);
    HtmlEndLine(c);
    HtmlNewNode(c);
}

}  // namespace

int HtmlTextWidth(HtmlParseContext* c, const HtmlNode* node, const char* text, int length) {
    if (length <= 0) return 0;
    c->font->Select(node->font);
    SIZE size;
    if (!GetTextExtentPoint32(c->dc, text, length, &size)) return 0;
    return size.cx;
}

HtmlNode* HtmlNewNode(HtmlParseContext* c) {
    c->node = nullptr;
    if (c->nodeCount >= kHtmlMaxNodes) return nullptr;
    const int top = c->containers.count - 1;
    const WORD flags =
        top >= 0 ? c->containers.entries[top].node->flags & (kHtmlFlagLink | kHtmlFlagPre | kHtmlFlagInCell) : 0;
    HtmlNodeList* list = HtmlCurrentList(c);
    HtmlNode* before = list->last;
    const int tallest = before && before->line == c->line ? LineTallest(list, c->line) : 0;
    HtmlNode* node = HtmlAppendNode(list);
    if (!node) return nullptr;
    ++c->nodeCount;
    node->flags = flags;
    node->style = static_cast<DWORD>(HtmlTop(c->styles, 0));
    node->font = GetStyleFontHandle(HtmlStyleCode(node->style));
    node->color = static_cast<COLORREF>(HtmlTop(c->colors, 0));
    node->line = c->line;
    int left = 0;
    int nodeTop = 0;
    if (before && before->line == c->line) {
        left = before->rect.right;
        nodeTop = before->rect.top;
    } else if (before) {
        left = HtmlTop(c->indents, 0);
        nodeTop = HtmlAddCoordinate(before->rect.bottom, 1);
    }
    const int height = std::max(HtmlStyleHeight(c, node->style), tallest);
    node->rect = RECT{left, nodeTop, left, HtmlAddCoordinate(nodeTop, height)};
    c->node = node;
    return node;
}

void HtmlAddChar(HtmlParseContext* c, char ch) {
    if (!c->node) HtmlTagOp(c, 15, 0, true);
    if (!c->node) return;
    if (c->state == kHtmlInAttributes) {
        HtmlAppendChars(&c->node->attributes, &ch, 1);
        return;
    }
    if (!IsTextHolder(c->node)) {
        // Rules, tables, cells and bullets show no text of their own: it
        // starts a run after them, below a rule.
        if (c->node->type == kHtmlNodeRule) HtmlEndLine(c);
        HtmlTagOp(c, 15, 0, true);
        if (!c->node) return;
    }
    // Characters a line break moves on are added again one by one, in this
    // loop rather than by calling back in, however many lines a word spans.
    std::string waiting(1, ch);
    std::size_t at = 0;
    while (at < waiting.size() && c->node) {
        std::string moved;
        AddToRun(c, waiting[at++], &moved);
        if (!moved.empty()) {
            waiting = moved + waiting.substr(at);
            at = 0;
        }
    }
}
