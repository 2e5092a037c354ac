// The tokenizer: one pass over the page, character by character, through six
// states (before the first tag, text, tag name, attributes, closing tag name,
// entity). Text counts only once BODY has opened; the parse ends at the end
// of the text, at the closing BODY tag, or at a syntax error.

#include "platform/win/device_context.h"
#include "platform/win/input.h"
#include "toolkit/controls/global_block.h"
#include "toolkit/controls/selected_object.h"
#include "toolkit/engines/html_parse_context.h"

namespace {

void AddText(HtmlParseContext* c, const char* text) {
    for (; *text; ++text) HtmlAddChar(c, *text);
}

void AddIfInBody(HtmlParseContext* c, char ch) {
    if (c->inBody) HtmlAddChar(c, ch);
}

// A line break in running text is one space, unless the run already ends in
// one; in a preformatted block a carriage return starts a new line.
void LineBreak(HtmlParseContext* c, char ch) {
    HtmlNode* node = c->node;
    if (node && (node->flags & kHtmlFlagPre) && ch == '\r') {
        HtmlTagOp(c, 6, 0, false);
        HtmlNewNode(c);
        return;
    }
    if (c->state == kHtmlInAttributes) {
        // Attributes written on several lines stay apart.
        if (node && node->attributes.length > 0) HtmlAppendChars(&node->attributes, " ", 1);
        return;
    }
    const HtmlNode* looked = node ? node : c->document->nodes.last;
    if (looked && looked->type == kHtmlNodeText && looked->text.length > 0 &&
        looked->text.chars[looked->text.length - 1] != ' ' && looked->line == c->line) {
        AddIfInBody(c, ' ');
    }
}

void EndTagName(HtmlParseContext* c) {
    HtmlApplyTag(c, true);
    c->state = kHtmlInAttributes;
}

void NameCharacter(HtmlParseContext* c, char ch) {
    if (c->tagNameLength >= kHtmlTagNameLimit) {
        c->tagName[0] = '*';  // too long for any tag
        return;
    }
    c->tagName[c->tagNameLength++] = ch;
    c->tagName[c->tagNameLength] = '\0';
}

void EntityCharacter(HtmlParseContext* c, char ch) {
    if (c->entityLength >= kHtmlEntityNameSize) {
        c->state = kHtmlInText;  // no entity is that long: dropped
        return;
    }
    c->entity[c->entityLength++] = ch;
    c->entity[c->entityLength] = '\0';
    if (HtmlEntityText(c->entity, true)) return;
    // No entity begins so: the ampersand and the name were text.
    c->state = kHtmlInText;
    AddIfInBody(c, '&');
    for (int i = 0; i < c->entityLength; ++i) AddIfInBody(c, c->entity[i]);
}

void Ordinary(HtmlParseContext* c, char ch) {
    switch (c->state) {
    case kHtmlInText:
    case kHtmlInAttributes: AddIfInBody(c, ch); break;
    case kHtmlInTagName:
    case kHtmlInClosingName: NameCharacter(c, ch); break;
    case kHtmlInEntity: EntityCharacter(c, ch); break;
    default: break;  // before the first tag
    }
}

enum class Step { Go, End, Error };

// The tag ends at ">": its attributes are read, or it is applied.
Step EndTag(HtmlParseContext* c) {
    const int state = c->state;
    c->state = kHtmlInText;
    if (state == kHtmlInAttributes) {
        HtmlParseAttributes(c);
    } else if (state == kHtmlInTagName) {
        HtmlApplyTag(c, true);
    } else if (state == kHtmlInClosingName) {
        HtmlApplyTag(c, false);
        if (c->tagId == kHtmlTagBody) return Step::End;
    } else {
        return Step::Error;
    }
    return Step::Go;
}

Step Read(HtmlParseContext* c, char ch) {
    switch (ch) {
    case '\0': return Step::Go;
    case '\n':
    case '\r':
        if (c->state == kHtmlInTagName)
            EndTagName(c);
        else
            LineBreak(c, ch);
        return Step::Go;
    case ' ':
        if (c->state == kHtmlInTagName)
            EndTagName(c);
        else
            Ordinary(c, ch);
        return Step::Go;
    case '&':
        if (c->state == kHtmlInText) {
            c->state = kHtmlInEntity;
            c->entityLength = 0;
            c->entity[0] = '\0';
        } else {
            Ordinary(c, ch);
        }
        return Step::Go;
    case '/':
        if (c->state == kHtmlInTagName)
            c->state = kHtmlInClosingName;
        else
            Ordinary(c, ch);
        return Step::Go;
    case ';':
        if (c->state == kHtmlInEntity) {
            c->state = kHtmlInText;
            if (const char* text = HtmlEntityText(c->entity, false); text && c->inBody) AddText(c, text);
        } else {
            Ordinary(c, ch);
        }
        return Step::Go;
    case '<':
        if (c->state == kHtmlInTagName) return Step::Error;
        c->tagNameLength = 0;
        c->tagName[0] = '\0';
        c->state = kHtmlInTagName;
        return Step::Go;
    case '>': return EndTag(c);
    default: Ordinary(c, ch); return Step::Go;
    }
}

}  // namespace

bool HtmlParse(HDC hdc, const RECT* rect, HtmlDocument* document, HtmlTagRecord* tags) {
    if (!document || !document->text || !tags) return false;
    HtmlFreeNodeList(&document->nodes);
    if (!rect || rect->right <= rect->left) return false;
    auto* c = static_cast<HtmlParseContext*>(AllocGlobalBlock(sizeof(HtmlParseContext)));
    if (!c) return false;
    c->document = document;
    c->tags = tags;
    c->dc = hdc;
    c->availableWidth = rect->right - rect->left;
    c->tagId = -1;
    c->tagRow = -1;
    HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    Step step = Step::Go;
    {
        // The parse only selects fonts to measure text: the holder puts the
        // context's own back.
        CSelectedObject font(hdc, nullptr);
        c->font = &font;
        for (int i = 0; i < document->textLength && step == Step::Go; ++i) step = Read(c, document->text[i]);
        c->font = nullptr;
    }
    if (step == Step::Error) c->error = kHtmlErrorSyntax;
    SetCursor(previous);
    FreeGlobalBlock(c);
    return step != Step::Error;
}
