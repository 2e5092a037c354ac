// The interpreter: a known tag's program of (opcode, argument) pairs runs
// when the tag opens and again, with the closing flag, when it closes. The
// opcodes push and pop the style stacks, make and shape nodes, end lines,
// and open tables and cells.

#include <algorithm>
#include <cstring>
#include <iterator>

#include "toolkit/controls/global_block.h"
#include "toolkit/controls/text_style.h"
#include "toolkit/engines/html_parse_context.h"

namespace {

// Opcodes of the tag programs.
enum Opcode {
    kBody = 1,          // in-body flag on / off
    kPushIndentBy = 2,  // indent by widest characters of a style / pop
    kPopIndent = 3,     // - / pop
    kList = 4,          // push / pop list nesting
    kEndLineOpening = 5,
    kEndLineClosing = 6,
    kColor = 7,
    kStyle = 8,
    kBullet = 9,
    kImage = 10,
    kLink = 11,
    kRule = 12,
    kTextRun = 13,
    kCloseAtOnce = 14,
    kNewNode = 15,
    kNoNode = 16,
    kHalfLineSpace = 17,
    kSpace = 18,
    kIndentToNode = 19,
    kIndentZero = 20,
    kPre = 21,
    kAlignLeft = 22,
    kAlignCenter = 23,
    kAlignRight = 24,
    kTable = 25,
    kRow = 26,
    kCell = 27,
};

constexpr int kSpaceHeight = 2;  // pixels of a paragraph's vertical space

int FindRow(const HtmlTagRecord* tags, const char* name) {
    const int count = std::min(tags->tagCount, kHtmlTagCount);
    for (int i = 0; i < count; ++i) {
        if (HtmlSameName(tags->rows[i].name, name)) return i;
    }
    return -1;
}

// Runs row's program with the flag, as the tag's own opening or closing does.
void RunTag(HtmlParseContext* c, int row, bool opening) {
    const HtmlTagRow& tag = c->tags->rows[row];
    c->tagId = tag.id;
    c->tagRow = row;
    HtmlTagOp(c, kNoNode, 0, opening);
    if (opening)
        HtmlPush(c, &c->tagIds, tag.id);
    else
        HtmlPop(c, &c->tagIds);
    for (int i = 0; i < kHtmlProgramSize && tag.program[i].opcode != 0; ++i) {
        HtmlTagOp(c, tag.program[i].opcode, tag.program[i].argument, opening);
    }
}

void PushContainer(HtmlParseContext* c, HtmlNode* node) {
    if (c->containers.count >= kHtmlStackSize) {
        c->error = kHtmlErrorStackFull;
        return;
    }
    c->containers.entries[c->containers.count++] = HtmlContainer{node, c->tagRow};
}

void PopContainer(HtmlParseContext* c) {
    if (c->containers.count == 0) {
        c->error = kHtmlErrorStackEmpty;
        return;
    }
    --c->containers.count;
}

// Opening, the current node becomes a link or preformatted block that later
// nodes are made inside; closing, the innermost one ends.
void Container(HtmlParseContext* c, WORD flag, bool opening) {
    if (!opening) {
        PopContainer(c);
    } else if (c->node) {
        c->node->flags |= flag;
        PushContainer(c, c->node);
    }
}

// A vertical space of the height on a line of its own, with no node current after.
void VerticalSpace(HtmlParseContext* c, int height) {
    HtmlEndLine(c);
    if (HtmlNode* node = HtmlNewNode(c)) {
        node->type = kHtmlNodeSpace;
        node->rect.bottom = HtmlAddCoordinate(node->rect.top, height);
    }
    HtmlEndLine(c);
    c->node = nullptr;
}

void OpenTable(HtmlParseContext* c) {
    HtmlNode* node = c->node;
    if (!node) return;
    auto* table = static_cast<HtmlTable*>(AllocGlobalBlock(sizeof(HtmlTable)));
    if (!table) return;
    // A table inside another gets no width of its own.
    if (c->tables.count == 0) {
        table->outerWidth = c->availableWidth;
        table->width = c->availableWidth;
    }
    table->remaining = table->width;
    table->row = -1;
    table->column = -1;
    node->type = kHtmlNodeTable;
    node->table = table;
    if (c->tables.count >= kHtmlStackSize) {
        c->error = kHtmlErrorStackFull;
        return;
    }
    c->tables.entries[c->tables.count++] = table;
}

bool GrowColumns(HtmlTable* table) {
    if (table->columnCount < table->columnCapacity) return true;
    if (table->columnCapacity >= kHtmlMaxNodes) return false;
    const int capacity = table->columnCapacity ? table->columnCapacity * 2 : 8;
    auto* grown = static_cast<HtmlColumn*>(AllocGlobalBlock(sizeof(HtmlColumn) * static_cast<std::size_t>(capacity)));
    if (!grown) return false;
    if (table->columns) {
        std::memcpy(grown, table->columns, sizeof(HtmlColumn) * static_cast<std::size_t>(table->columnCount));
    }
    FreeGlobalBlock(table->columns);
    table->columns = grown;
    table->columnCapacity = capacity;
    return true;
}

void OpenCell(HtmlParseContext* c) {
    HtmlNode* node = c->node;
    if (!node || c->tables.count == 0) return;
    HtmlTable* table = c->tables.entries[c->tables.count - 1];
    ++table->column;
    if (table->column >= table->columnCount) {
        if (!GrowColumns(table)) {
            // The table has no columns and the cell is not made.
            FreeGlobalBlock(table->columns);
            table->columns = nullptr;
            table->columnCount = 0;
            table->columnCapacity = 0;
            return;
        }
        table->columns[table->columnCount++] = HtmlColumn{0, 0};
    }
    auto* cell = static_cast<HtmlCell*>(AllocGlobalBlock(sizeof(HtmlCell)));
    if (!cell) return;
    const int width = table->columns[table->column].width;
    cell->row = table->row;
    cell->column = table->column;
    cell->rect = RECT{node->rect.left, node->rect.top, HtmlAddCoordinate(node->rect.left, width), node->rect.top};
    cell->table = table;
    c->line = 0;
    c->availableWidth = width - table->spacing;
    node->type = kHtmlNodeCell;
    node->cell = cell;
    node->flags |= kHtmlFlagInCell;
    PushContainer(c, node);
}

// Moves a closed cell's nodes, and the nodes of cells inside it, by the offset.
void MoveNodes(HtmlNodeList* list, int dx, int dy) {
    for (HtmlNode* n = list->first; n; n = n->next) {
        HtmlMoveRect(&n->rect, dx, dy);
        if (n->cell) {
            HtmlMoveRect(&n->cell->rect, dx, dy);
            MoveNodes(&n->cell->nodes, dx, dy);
        }
    }
}

void CloseCell(HtmlParseContext* c) {
    int at = c->containers.count - 1;
    while (at >= 0 && !c->containers.entries[at].node->cell) --at;
    if (at < 0) return;  // no cell is open: a stray closing changes nothing
    // Links and preformatted blocks opened inside the cell close first, as
    // their own closing tags would.
    while (c->containers.count - 1 > at) {
        const int before = c->containers.count;
        const int savedId = c->tagId;
        const int savedRow = c->tagRow;
        const int row = c->containers.entries[before - 1].row;
        if (row >= 0 && row < kHtmlTagCount) RunTag(c, row, false);
        c->tagId = savedId;
        c->tagRow = savedRow;
        if (c->containers.count >= before) c->containers.count = before - 1;
    }
    HtmlNode* node = c->containers.entries[at].node;
    HtmlCell* cell = node->cell;
    MoveNodes(&cell->nodes, cell->rect.left, cell->rect.top);
    for (HtmlNode* n = cell->nodes.first; n; n = n->next)
        cell->rect.bottom = std::max(cell->rect.bottom, n->rect.bottom);
    PopContainer(c);
    node->rect.bottom = std::max(node->rect.bottom, cell->rect.bottom);
    node->rect.right = std::max(node->rect.right, cell->rect.right);
    c->availableWidth = cell->table->outerWidth;
    c->line = node->line;
}

}  // namespace

bool HtmlPush(HtmlParseContext* c, HtmlIntStack* stack, std::int32_t value) {
    if (stack->count >= kHtmlStackSize) {
        c->error = kHtmlErrorStackFull;
        return false;
    }
    stack->entries[stack->count++] = value;
    return true;
}

void HtmlPop(HtmlParseContext* c, HtmlIntStack* stack) {
    if (stack->count == 0) {
        c->error = kHtmlErrorStackEmpty;
        return;
    }
    --stack->count;
}

std::int32_t HtmlTop(const HtmlIntStack& stack, std::int32_t otherwise) {
    return stack.count > 0 ? stack.entries[stack.count - 1] : otherwise;
}

HtmlNodeList* HtmlCurrentList(HtmlParseContext* c) {
    const int top = c->containers.count - 1;
    if (top >= 0 && (c->containers.entries[top].node->flags & kHtmlFlagInCell) && c->tables.count > 0) {
        for (int i = top; i >= 0; --i) {
            if (HtmlCell* cell = c->containers.entries[i].node->cell) return &cell->nodes;
        }
    }
    return &c->document->nodes;
}

int HtmlStyleHeight(HtmlParseContext* c, DWORD style) {
    const std::uint32_t code = HtmlStyleCode(style);
    const int index = StyleCodeToFontIndex(code);
    if (index < 0 || index >= static_cast<int>(std::size(c->charHeights)))
        return GetStyleFontMetric(code, kMetricHeight);
    int& height = c->charHeights[index];
    if (height == 0) height = GetStyleFontMetric(code, kMetricHeight);
    return height;
}

void HtmlEndLine(HtmlParseContext* c) {
    HtmlNodeList* list = HtmlCurrentList(c);
    HtmlNode* last = list->last;
    if (last && last->line == c->line) {
        const std::int64_t slack = static_cast<std::int64_t>(c->availableWidth) - last->rect.right;
        const std::int64_t shift = c->align == kHtmlAlignCenter ? slack / 2 : c->align == kHtmlAlignRight ? slack : 0;
        for (HtmlNode* n = last; n && n->line == c->line; n = n->prev) {
            if (n->type == kHtmlNodeText) {
                n->rect.top = std::max<LONG>(0, HtmlAddCoordinate(n->rect.bottom, -HtmlStyleHeight(c, n->style)));
            }
            if (shift) HtmlMoveRect(&n->rect, shift, 0);
        }
    }
    // Heights on the line changed: what the list knew of it no longer holds.
    list->tallyNode = nullptr;
    ++c->line;
}

void HtmlApplyTag(HtmlParseContext* c, bool opening) {
    const int row = FindRow(c->tags, c->tagName);
    if (row < 0) {
        c->tagId = -1;
        return;
    }
    RunTag(c, row, opening);
}

namespace {

// The opcodes that push on or pop the context's stacks: indents, list
// levels, colours and styles. False for another opcode.
bool StackOp(HtmlParseContext* c, int opcode, int a, bool opening) {
    HtmlNode* node = c->node;
    switch (opcode) {
    case kPushIndentBy:
        if (opening) {
            const int widest = GetStyleFontMetric(HtmlStyleCode(static_cast<DWORD>(a) & 0xFFFF), kMetricMaxWidth);
            const std::int64_t steps = (static_cast<std::uint32_t>(a) >> 16) + 1;
            HtmlPush(c, &c->indents, HtmlAddCoordinate(HtmlTop(c->indents, 0), widest * steps));
        } else {
            HtmlPop(c, &c->indents);
        }
        break;
    case kPopIndent:
        if (!opening) HtmlPop(c, &c->indents);
        break;
    case kIndentToNode:
        if (opening)
            HtmlPush(c, &c->indents, node ? node->rect.right : HtmlTop(c->indents, 0));
        else
            HtmlPop(c, &c->indents);
        break;
    case kIndentZero: HtmlPush(c, &c->indents, 0); break;
    case kList:
        if (opening)
            HtmlPush(c, &c->lists, HtmlTop(c->lists, 0) + 1);
        else
            HtmlPop(c, &c->lists);
        break;
    case kColor:
        if (opening)
            HtmlPush(c, &c->colors, a);
        else
            HtmlPop(c, &c->colors);
        if (node) node->color = static_cast<COLORREF>(a);
        break;
    case kStyle:
        if (opening)
            HtmlPush(c, &c->styles, (a & 0xFF) ? a : (HtmlTop(c->styles, 0) | a));
        else
            HtmlPop(c, &c->styles);
        break;
    default: return false;
    }
    return true;
}

// The opcodes that make a node, drop the current one or give it its kind
// and size. False for another opcode.
bool NodeOp(HtmlParseContext* c, int opcode, bool opening) {
    HtmlNode* node = c->node;
    switch (opcode) {
    case kNewNode:
        if (opening) {
            c->node = nullptr;
            if (HtmlNode* made = HtmlNewNode(c)) HtmlMoveRect(&made->rect, c->pendingX, c->pendingY);
            c->pendingX = 0;
            c->pendingY = 0;
        }
        break;
    case kNoNode: c->node = nullptr; break;
    case kBullet:
        if (node) {
            node->type = kHtmlNodeBullet;
            node->rect.right = HtmlAddCoordinate(node->rect.left, c->tags->bulletWidth);
            // Without a picture the bullet keeps the line's height.
            if (c->tags->bulletHeight >= 0)
                node->rect.bottom = HtmlAddCoordinate(node->rect.top, c->tags->bulletHeight);
        }
        break;
    case kImage:
        if (opening && node) node->type = kHtmlNodeImage;
        break;
    case kRule:
        if (opening && node) {
            node->type = kHtmlNodeRule;
            node->rect.right = HtmlAddCoordinate(node->rect.left, c->availableWidth);
            node->rect.bottom = HtmlAddCoordinate(node->rect.top, 1);
        }
        break;
    case kTextRun:
        if (node) node->type = kHtmlNodeText;
        break;
    case kLink: Container(c, kHtmlFlagLink, opening); break;
    case kPre: Container(c, kHtmlFlagPre, opening); break;
    default: return false;
    }
    return true;
}

// The opcodes of the flow: the body, line ends, vertical space, alignment
// and a tag that closes itself. False for another opcode.
bool FlowOp(HtmlParseContext* c, int opcode, int a, bool opening) {
    switch (opcode) {
    case kBody: c->inBody = opening; break;
    case kEndLineOpening:
        if (opening) HtmlEndLine(c);
        break;
    case kEndLineClosing:
        if (!opening) HtmlEndLine(c);
        break;
    case kHalfLineSpace: VerticalSpace(c, HtmlStyleHeight(c, kHtmlSizeBody) / 2); break;
    case kSpace: VerticalSpace(c, kSpaceHeight); break;
    case kAlignLeft: c->align = kHtmlAlignLeft; break;
    case kAlignCenter: c->align = kHtmlAlignCenter; break;
    case kAlignRight: c->align = kHtmlAlignRight; break;
    case kCloseAtOnce:
        // The tag closes itself: its closing program runs at once.
        if (opening && a == HtmlTop(c->tagIds, -1)) RunTag(c, c->tagRow, false);
        break;
    default: return false;
    }
    return true;
}

// The opcodes of tables, rows and cells. False for another opcode.
bool TableOp(HtmlParseContext* c, int opcode, bool opening) {
    switch (opcode) {
    case kTable:
        if (opening) {
            OpenTable(c);
        } else if (c->tables.count > 0) {
            --c->tables.count;
        } else {
            c->error = kHtmlErrorStackEmpty;
        }
        break;
    case kRow:
        if (opening && c->tables.count > 0) {
            HtmlTable* table = c->tables.entries[c->tables.count - 1];
            ++table->row;
            table->column = -1;
        }
        break;
    case kCell:
        if (opening)
            OpenCell(c);
        else
            CloseCell(c);
        break;
    default: return false;
    }
    return true;
}

}  // namespace

// An unknown opcode does nothing; every opcode lets the tag's program go on.
bool HtmlTagOp(HtmlParseContext* c, int opcode, int a, bool opening) {
    if (!StackOp(c, opcode, a, opening) && !NodeOp(c, opcode, opening) && !FlowOp(c, opcode, a, opening))
        TableOp(c, opcode, opening);
    return true;
}
