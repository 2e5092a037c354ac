#pragma once
// The HTML engine's records: a document over a page's text and the nodes the
// interpreter lays out while it reads the page. Nodes are positioned pieces
// (text runs, spaces, images, bullets, rules, tables and table cells) in a
// list; a table cell holds the nodes inside it in a list of its own. Every
// record lives in zeroed global memory (AllocGlobalBlock) and is freed with
// the list that holds it.

#include <cstdint>

#include "platform/win/win_types.h"

// Node types.
constexpr int kHtmlNodeText = 0;
constexpr int kHtmlNodeSpace = 1;  // vertical space
constexpr int kHtmlNodeImage = 2;
constexpr int kHtmlNodeBullet = 3;
constexpr int kHtmlNodeRule = 4;
constexpr int kHtmlNodeTable = 5;
constexpr int kHtmlNodeCell = 6;

// Node flags.
constexpr WORD kHtmlFlagLink = 0x1;
constexpr WORD kHtmlFlagPre = 0x2;
constexpr WORD kHtmlFlagInCell = 0x4;

// Characters a node collects (its text or its tag's attribute text), kept
// with a terminator after them.
struct HtmlChars {
    char* chars;
    int length;
    int capacity;  // bytes allocated, the terminator included
};

struct HtmlNode;

// A list of nodes, and what the layout last learnt of its current line: the
// tallest height of that line's nodes up to `tallyNode`, so that a new node
// need not look back along a long line.
struct HtmlNodeList {
    HtmlNode* first;
    HtmlNode* last;
    HtmlNode* tallyNode;
    int tallyLine;
    int tallyHeight;
};

struct HtmlColumn {
    int width;
    BOOL fixed;  // a cell's WIDTH gave it
};

struct HtmlTable {
    int outerWidth;  // the line length when the table began, given back after each cell
    int width;
    int remaining;  // of the table width, not yet given to a column
    int columnCount;
    HtmlColumn* columns;
    int columnCapacity;
    int row;     // -1 before the first row
    int column;  // -1 at a row's start
    int spacing;
};

struct HtmlCell {
    int row;
    int column;
    RECT rect;           // document coordinates, grown to the lowest node once the cell closes
    HtmlNodeList nodes;  // relative to the cell's corner until it closes
    HtmlTable* table;    // the table it belongs to
};

struct HtmlNode {
    int type;
    WORD flags;
    RECT rect;    // document coordinates
    DWORD style;  // the style word it was made with
    HFONT font;
    COLORREF color;
    int line;         // within its list, at creation
    HtmlChars text;   // a text run's characters, or an image box's label
    int textWidth;    // of the text in pixels
    HGLOBAL image;    // a packed DIB read from a file
    char* imageName;  // a bitmap resource's name, in double quotes
    BOOL transparent;
    HBITMAP bulletBitmap;  // the picture a bullet's TYPE chose (not owned)
    HtmlChars attributes;  // the text of its tag's attributes
    char* linkTarget;
    HtmlTable* table;
    HtmlCell* cell;
    HtmlNode* next;
    HtmlNode* prev;
};

struct HtmlDocument {
    const char* text;  // the page, not owned
    int textLength;
    char* baseFolder;  // empty or ending in a folder separator
    char* background;  // BODY BACKGROUND
    HtmlNodeList nodes;
    int leftMargin;
    int topMargin;
};

// Appends bytes, growing the buffer as needed; false when memory runs out
// (the characters are then unchanged).
bool HtmlAppendChars(HtmlChars* chars, const char* bytes, int count);
// Keeps the first `length` characters.
void HtmlTruncateChars(HtmlChars* chars, int length);
void HtmlFreeChars(HtmlChars* chars);
// A copy in a global block; null for null or when memory runs out.
char* HtmlCopyString(const char* text, std::size_t length);

// Makes a node of type 0 at the end of the list; null when memory runs out.
HtmlNode* HtmlAppendNode(HtmlNodeList* list);
// Frees every node of the list with what it owns (tables, cells and their
// lists, texts, images) and empties the list.
void HtmlFreeNodeList(HtmlNodeList* list);

// A document over the text (not copied). The base folder is copied, with a
// backslash added when it ends in no separator; none gives an empty folder.
HtmlDocument* HtmlNewDocument(const char* text, int length, const char* baseFolder);
void HtmlFreeDocument(HtmlDocument* document);

// The bottom of the document's last node: the height of the page.
int HtmlDocumentHeight(const HtmlDocument* document);

// Coordinates stay within this many pixels of 0, however a page adds them up.
constexpr int kHtmlMaxCoordinate = 1 << 28;
int HtmlAddCoordinate(int a, std::int64_t b);
void HtmlMoveRect(RECT* r, std::int64_t dx, std::int64_t dy);
