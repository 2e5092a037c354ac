/*
 * Allocates, grows and releases the records that hold a page: character buffers, node lists and
 * the document owning them. Records arrive zeroed from AllocGlobalBlock, so a new one already has
 * null pointers and an empty list, and freeing a half-filled one needs no special case. Release
 * runs from the document to its list, to each node and, through a cell, into the list nested
 * there. The coordinate helpers clamp positions to a fixed range.
 */
#include "toolkit/engines/html_document.h"

#include <cstring>

#include "platform/win/gdi_objects.h"
#include "platform/win/global_memory.h"
#include "toolkit/controls/global_block.h"

namespace {

// A node's text stays far below this; longer input is refused, not wrapped.
constexpr int kMaxChars = 1 << 28;

// Frees what the node owns before the node itself, since the pointers are read from it. The bullet
// bitmap is left alone because the node doesn't own it.
void FreeNode(HtmlNode* node) {
    HtmlFreeChars(&node->text);
    HtmlFreeChars(&node->attributes);
    if (node->image) GlobalFree(node->image);
    FreeGlobalBlock(node->imageName);
    FreeGlobalBlock(node->linkTarget);
    if (node->table) {
        FreeGlobalBlock(node->table->columns);
        FreeGlobalBlock(node->table);
    }
    if (node->cell) {
        // Recurses into FreeNode for the cell's own nodes, one level per nested cell. The cell's
        // table pointer is only a reference; the table goes with its own node.
        HtmlFreeNodeList(&node->cell->nodes);
        FreeGlobalBlock(node->cell);
    }
    FreeGlobalBlock(node);
}

}  // namespace

bool HtmlAppendChars(HtmlChars* chars, const char* bytes, int count) {
    if (count <= 0) return true;
    // Subtracting on the right keeps the test free of overflow, which adding count to length first
    // would not.
    if (chars->length > kMaxChars - count) return false;
    const int needed = chars->length + count + 1;
    if (needed > chars->capacity) {
        // Grows by half again (at least 20 bytes), so a long run of text
        // costs a few copies, not one per character.
        int capacity = chars->capacity + (chars->capacity / 2 > 20 ? chars->capacity / 2 : 20);
        // An empty buffer grows to 20 bytes, one of 100 to 150. If 100 characters go into an empty
        // buffer, 20 is too small and the needed 101 is taken.
        if (capacity < needed) capacity = needed;
        auto* grown = static_cast<char*>(AllocGlobalBlock(static_cast<std::size_t>(capacity)));
        if (!grown) return false;
        if (chars->chars) std::memcpy(grown, chars->chars, static_cast<std::size_t>(chars->length));
        // The old buffer goes only after the new one is filled, so a failed allocation leaves the
        // text intact. The bytes to append must not point into this buffer.
        FreeGlobalBlock(chars->chars);
        chars->chars = grown;
        chars->capacity = capacity;
    }
    std::memcpy(chars->chars + chars->length, bytes, static_cast<std::size_t>(count));
    chars->length += count;
    chars->chars[chars->length] = '\0';
    return true;
}

void HtmlTruncateChars(HtmlChars* chars, int length) {
    if (!chars->chars || length < 0 || length >= chars->length) return;
    chars->length = length;
    chars->chars[length] = '\0';
}

void HtmlFreeChars(HtmlChars* chars) {
    FreeGlobalBlock(chars->chars);
    *chars = HtmlChars{};
}

char* HtmlCopyString(const char* text, std::size_t length) {
    if (!text) return nullptr;
    // The extra byte stays zero from the allocation and terminates the copy.
    auto* copy = static_cast<char*>(AllocGlobalBlock(length + 1));
    if (copy) std::memcpy(copy, text, length);
    return copy;
}

HtmlNode* HtmlAppendNode(HtmlNodeList* list) {
    auto* node = static_cast<HtmlNode*>(AllocGlobalBlock(sizeof(HtmlNode)));
    if (!node) return nullptr;
    node->prev = list->last;
    if (list->last)
        list->last->next = node;
    else
        list->first = node;
    list->last = node;
    return node;
}

void HtmlFreeNodeList(HtmlNodeList* list) {
    HtmlNode* node = list->first;
    while (node) {
        // Read before the node is freed, as the link lives inside it.
        HtmlNode* next = node->next;
        FreeNode(node);
        node = next;
    }
    *list = HtmlNodeList{};
}

HtmlDocument* HtmlNewDocument(const char* text, int length, const char* baseFolder) {
    auto* document = static_cast<HtmlDocument*>(AllocGlobalBlock(sizeof(HtmlDocument)));
    if (!document) return nullptr;
    document->text = text;
    // A null text or negative length becomes an empty page.
    document->textLength = length > 0 && text ? length : 0;
    const std::size_t folderLength = baseFolder ? std::strlen(baseFolder) : 0;
    // An empty folder counts as separated, so it stays empty instead of turning into a lone
    // backslash.
    const bool separated =
        folderLength == 0 || baseFolder[folderLength - 1] == '\\' || baseFolder[folderLength - 1] == '/';
    // Room for a possible separator and the terminator: a folder of 8 characters gets 10 bytes,
    // with the backslash at index 8 and zero at 9.
    document->baseFolder = static_cast<char*>(AllocGlobalBlock(folderLength + 2));
    if (!document->baseFolder) {
        FreeGlobalBlock(document);
        return nullptr;
    }
    if (folderLength) std::memcpy(document->baseFolder, baseFolder, folderLength);
    if (!separated) document->baseFolder[folderLength] = '\\';
    return document;
}

void HtmlFreeDocument(HtmlDocument* document) {
    if (!document) return;
    HtmlFreeNodeList(&document->nodes);
    FreeGlobalBlock(document->baseFolder);
    FreeGlobalBlock(document->background);
    FreeGlobalBlock(document);
}

int HtmlDocumentHeight(const HtmlDocument* document) {
    return document && document->nodes.last ? document->nodes.last->rect.bottom : 0;
}

// Adds in 64 bits, then clamps: 268435000 plus 1000 gives 268435456, the limit.
int HtmlAddCoordinate(int a, std::int64_t b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > kHtmlMaxCoordinate) return kHtmlMaxCoordinate;
    if (sum < -kHtmlMaxCoordinate) return -kHtmlMaxCoordinate;
    return static_cast<int>(sum);
}

// Edges are clamped one by one, so a rectangle pushed against the limit loses width or height
// instead of wrapping.
void HtmlMoveRect(RECT* r, std::int64_t dx, std::int64_t dy) {
    r->left = HtmlAddCoordinate(r->left, dx);
    r->right = HtmlAddCoordinate(r->right, dx);
    r->top = HtmlAddCoordinate(r->top, dy);
    r->bottom = HtmlAddCoordinate(r->bottom, dy);
}
