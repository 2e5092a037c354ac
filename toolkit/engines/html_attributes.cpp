// Attributes: the text a tag collects after its name, read as NAME=VALUE
// pairs when the tag ends and applied by what the current node is: links,
// alignment, colours, margins and spacers on text runs, the picture of an
// image, a rule's colour and size, a table's or cell's width.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "core/resource_name.h"
#include "platform/win/device_context.h"
#include "platform/win/gdi_objects.h"
#include "platform/win/global_memory.h"
#include "toolkit/controls/bmp_file.h"
#include "toolkit/controls/dib.h"
#include "toolkit/controls/global_block.h"
#include "toolkit/engines/html_parse_context.h"
#include "toolkit/engines/html_resources.h"

namespace {

// Numbers a page gives are held to this many pixels either way.
constexpr int kMaxAttributeNumber = 1 << 20;
// An image that cannot be had is shown as a box of this size.
constexpr int kMissingImageSize = 32;

bool Is(const std::string& text, const char* name) { return HtmlSameName(text.c_str(), name); }

// The leading number of a value (an optional sign, then digits).
int Number(const std::string& value) {
    // "-12px" gives -12, "50%" gives 50, and a value that does not start with a number gives 0.
    std::size_t i = 0;
    const bool negative = i < value.size() && value[i] == '-';
    if (i < value.size() && (value[i] == '-' || value[i] == '+')) ++i;
    int n = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
        // The limit is applied after each digit, so the next multiplication by ten stays within an
        // int however long the digit string is.
        n = std::min(n * 10 + (value[i] - '0'), kMaxAttributeNumber);
    }
    return negative ? -n : n;
}

char* Copy(const std::string& text) { return HtmlCopyString(text.c_str(), text.size()); }

void Replace(char** slot, const std::string& value) {
    // The slot owns its string. Releasing the old one first lets a repeated attribute replace the
    // earlier value without a leak.
    FreeGlobalBlock(*slot);
    *slot = Copy(value);
}

void ResizeNode(HtmlNode* node, int width, int height) {
    node->rect.right = HtmlAddCoordinate(node->rect.left, width);
    node->rect.bottom = HtmlAddCoordinate(node->rect.top, height);
}

// What a pair does here depends on the tag being read as well as on the node: margins and the
// background count only for the body tag, pending offsets only for a spacer. `vertical` is carried
// from pair to pair within a tag, so a spacer's TYPE must come before its SIZE to have an effect.
void TextRunPair(HtmlParseContext* c, HtmlNode* node, const std::string& name, const std::string& value,
                 bool* vertical) {
    const bool body = c->tagId == kHtmlTagBody;
    const bool spacer = c->tagId == kHtmlTagSpacer;
    if (Is(name, "BACKGROUND")) {
        if (body) Replace(&c->document->background, value);
    } else if (Is(name, "REF") || Is(name, "HREF")) {
        // Only a run already marked as a link takes a target, and an empty value leaves the
        // earlier target in place.
        if ((node->flags & kHtmlFlagLink) && !value.empty()) Replace(&node->linkTarget, value);
    } else if (Is(name, "ALIGN")) {
        if (Is(value, "CENTER"))
            HtmlTagOp(c, 23, 0, true);
        else if (Is(value, "RIGHT"))
            HtmlTagOp(c, 24, 0, true);
        else if (Is(value, "LEFT"))
            HtmlTagOp(c, 22, 0, true);
    } else if (Is(name, "COLOR")) {
        HtmlColorByName(c, value.c_str());
    } else if (Is(name, "TYPE")) {
        if (spacer) {
            if (Is(value, "VERTICAL"))
                *vertical = true;
            else if (Is(value, "HORIZONTAL"))
                *vertical = false;
        } else if (node->prev && node->prev->type == kHtmlNodeBullet) {
            // The bullet is the node just before this text run. A name that yields no picture
            // leaves the bullet as it was.
            if (HBITMAP picture = HtmlBulletByName(value.c_str())) node->prev->bulletBitmap = picture;
        }
    } else if (Is(name, "SIZE")) {
        if (spacer) {
            // The spacer's own box shrinks to nothing and its size is handed on as an offset:
            // TYPE=VERTICAL SIZE=20 sets pendingY to 20. The direction then returns to horizontal.
            ResizeNode(node, 0, 0);
            (*vertical ? c->pendingY : c->pendingX) = Number(value);
            *vertical = false;
        }
    } else if (Is(name, "LEFTMARGIN")) {
        if (body) {
            c->document->leftMargin = std::max(0, Number(value));
            // The margin is taken off on both sides: LEFTMARGIN=10 narrows the available width by
            // 20.
            c->availableWidth = HtmlAddCoordinate(c->availableWidth, -2 * std::int64_t{c->document->leftMargin});
        }
    } else if (Is(name, "TOPMARGIN")) {
        if (body) c->document->topMargin = std::max(0, Number(value));
    }
}

// A picture's side scaled from 96 pixels per inch to the context's.
int Scaled(std::int32_t pixels, int perInch) {
    // A bitmap header may give a negative height for rows stored top down, so the sign is dropped;
    // converting to double first keeps this defined for the lowest integer too. 100 pixels stay
    // 100 at 96 per inch and become 125 at 120, since the fraction is cut off.
    const double scaled = std::fabs(static_cast<double>(pixels)) * (perInch / 96.0 + 0.005);
    // The limit comes before the conversion, because a double too large for an int must not be
    // cast.
    return static_cast<int>(std::min(scaled, static_cast<double>(kHtmlMaxCoordinate)));
}

// A picture read from a .BMP file takes its size scaled to the context.
bool LoadImageFile(HtmlParseContext* c, HtmlNode* node, const std::string& path) {
    std::string file = path;
    std::replace(file.begin(), file.end(), '\\', '/');  // a folder separator, as the page's author meant
    HGLOBAL dib = LoadPackedDibFile(file);
    if (!dib) return false;
    DibLayout layout;
    const void* bits = GlobalLock(dib);
    // The header is parsed only if the lock succeeded. After the unlock nothing but the width and
    // height copied into the layout is used.
    const bool ok = bits && ParseDibHeader(bits, GlobalSize(dib), true, &layout);
    GlobalUnlock(dib);
    if (!ok) {
        GlobalFree(dib);
        return false;
    }
    // From here the node owns the block. A picture from an earlier SRC is freed first, and a file
    // that failed to parse has already returned without touching it.
    if (node->image) GlobalFree(node->image);
    node->image = dib;
    ResizeNode(node, Scaled(layout.width, GetDeviceCaps(c->dc, LOGPIXELSX)),
               Scaled(layout.height, GetDeviceCaps(c->dc, LOGPIXELSY)));
    return true;
}

// A bitmap resource of the image module, by its quoted name: only its size is
// taken now; the picture is loaded again when it is drawn.
bool NoteImageResource(HtmlNode* node, const std::string& path) {
    const std::string quoted = QuoteResourceName(path);
    // The name is stored before the bitmap is tried, so it stays with the node even when loading
    // fails. If the copy is null, no load is attempted and the picture counts as not found.
    Replace(&node->imageName, quoted);
    HBITMAP bitmap = node->imageName ? LoadDibResourceBitmap(HtmlGetImageModule(), node->imageName) : nullptr;
    if (!bitmap) return false;
    BITMAP bm;
    // GetObject returns the number of bytes it wrote; anything but the full structure means the
    // size cannot be used.
    const bool ok = GetObject(bitmap, sizeof(bm), &bm) == static_cast<int>(sizeof(bm));
    DeleteObject(bitmap);
    // Resource pictures keep their pixel size, whereas pictures from files are scaled to the
    // context's resolution.
    if (ok) ResizeNode(node, bm.bmWidth, bm.bmHeight);
    return ok;
}

void ImagePair(HtmlParseContext* c, HtmlNode* node, const std::string& name, const std::string& value) {
    if (Is(name, "TRANSPARENT")) {
        node->transparent = 1;
    } else if (Is(name, "SRC")) {
        // The folder and the value are simply joined, so the base folder must end with its own
        // separator.
        const std::string path = std::string(c->document->baseFolder) + value;
        // The text ".BMP" in capitals decides: a path that contains it is read as a file, and
        // other paths are taken as resource names.
        const bool found =
            path.find(".BMP") != std::string::npos ? LoadImageFile(c, node, path) : NoteImageResource(node, path);
        if (!found) ResizeNode(node, kMissingImageSize, kMissingImageSize);
    }
}

// A colour of its own: the text after a rule keeps the colour it had.
COLORREF ColorOf(const std::string& value) {
    // These names are matched first because HtmlParseColor would pick out their hex letters:
    // "TEAL" would be read as EA, a blue of 234.
    if (Is(value, "TEAL")) return RGB(0, 128, 128);
    if (Is(value, "BLACK")) return 0;
    return HtmlParseColor(value.c_str());
}

// Sizes below zero are held at 0, so a rule's right and bottom edges do not move before its left
// and top.
void RulePair(HtmlNode* node, const std::string& name, const std::string& value) {
    if (Is(name, "COLOR"))
        node->color = ColorOf(value);
    else if (Is(name, "SIZE"))
        node->rect.bottom = HtmlAddCoordinate(node->rect.top, std::max(0, Number(value)));
    else if (Is(name, "WIDTH"))
        node->rect.right = HtmlAddCoordinate(node->rect.left, std::max(0, Number(value)));
}

void TablePair(HtmlParseContext* c, HtmlNode* node, const std::string& name, const std::string& value) {
    // A table node carries its table directly, while a cell node reaches it through its cell. With
    // neither, the pair is ignored.
    HtmlTable* table = node->type == kHtmlNodeTable ? node->table : node->cell ? node->cell->table : nullptr;
    if (!table) return;
    if (Is(name, "CELLSPACING")) {
        table->spacing = std::max(0, Number(value));
        return;
    }
    if (!Is(name, "WIDTH")) return;
    // 64 bits are needed because the number can be as large as 1048576 and is multiplied by the
    // outer width before the division by 100. With an outer width of 600, "50%" gives 300.
    std::int64_t width = Number(value);
    if (value.find('%') != std::string::npos) width = width * table->outerWidth / 100;
    // The upper bound is raised to at least 0 because std::clamp requires that it is not below the
    // lower one.
    width = std::clamp<std::int64_t>(width, 0, std::max(0, table->remaining));
    const int w = static_cast<int>(width);
    if (node->type == kHtmlNodeTable) {
        // The table's width is also the stock from which its columns are then served.
        table->width = w;
        table->remaining = w;
        return;
    }
    HtmlCell* cell = node->cell;
    if (cell->column < 0 || cell->column >= table->columnCount) return;
    HtmlColumn& column = table->columns[cell->column];
    // The first width given for a column holds. Taking another from a later row would subtract
    // from the remaining width twice.
    if (column.fixed) return;
    column.width = w;
    column.fixed = 1;
    // With 600 remaining and a spacing of 4, a cell of WIDTH=200 leaves 400 for the other columns
    // and 196 for its own content.
    table->remaining -= w;
    c->availableWidth = w - table->spacing;
    cell->rect.right = HtmlAddCoordinate(cell->rect.left, w);
}

}  // namespace

// Walks from one equals sign to the next. A value ends at the first space, and quotes are merely
// removed, so WIDTH="50%" ALIGN=LEFT yields the pairs WIDTH, 50% and ALIGN, LEFT. Text without an
// equals sign after it is ignored.
void HtmlForEachAttribute(std::string_view text,
                          const std::function<void(const std::string& name, const std::string& value)>& each) {
    std::size_t at = 0;
    while (true) {
        const std::size_t equals = text.find('=', at);
        if (equals == std::string_view::npos) break;
        std::string name(text.substr(at, equals - at));
        // Removes the space left before a name as well as one between the name and its equals
        // sign, so "WIDTH =5" still matches.
        name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
        std::size_t end = text.find(' ', equals + 1);
        if (end == std::string_view::npos) end = text.size();
        std::string value(text.substr(equals + 1, end - equals - 1));
        value.erase(std::remove(value.begin(), value.end(), '"'), value.end());
        each(name, value);
        // After the last value this lies one past the end of the text; find then returns npos and
        // the loop stops.
        at = end + 1;
    }
}

// Applies the pairs in the order written, so a later one can build on or replace an earlier one.
// The handler is picked by the node's type, and nodes of other types ignore their attributes.
void HtmlParseAttributes(HtmlParseContext* c) {
    HtmlNode* node = c->node;
    if (node && node->attributes.chars) {
        bool vertical = false;  // the direction of a spacer's SIZE, horizontal at every tag's start
        HtmlForEachAttribute(
            std::string_view(node->attributes.chars, static_cast<std::size_t>(node->attributes.length)),
            [&](const std::string& name, const std::string& value) {
                switch (node->type) {
                case kHtmlNodeText: TextRunPair(c, node, name, value, &vertical); break;
                case kHtmlNodeImage: ImagePair(c, node, name, value); break;
                case kHtmlNodeRule: RulePair(node, name, value); break;
                case kHtmlNodeTable:
                case kHtmlNodeCell: TablePair(c, node, name, value); break;
                default: break;
                }
            });
    }
    // Cleared even when there was nothing to read, so the same attributes are not applied a second
    // time through this context.
    c->node = nullptr;
}

void HtmlColorByName(HtmlParseContext* c, const char* value) {
    HtmlTagOp(c, 7, static_cast<int>(ColorOf(value)), true);
}

// Reads hex digits from the right and skips other characters, such as a leading "#". "#FF8000"
// gives red 255, green 128 and blue 0. Short texts fill blue first, so "80" is blue 128, and a
// text without hex digits is black. Digits beyond the last six are ignored.
COLORREF HtmlParseColor(const char* text) {
    int values[3] = {0, 0, 0};  // blue, green, red
    int digits = 0;
    for (int i = static_cast<int>(std::strlen(text)) - 1; i >= 0 && digits < 6; --i) {
        const char ch = text[i];
        int v;
        if (ch >= '0' && ch <= '9')
            v = ch - '0';
        else if (ch >= 'a' && ch <= 'f')
            v = ch - 'a' + 10;
        else if (ch >= 'A' && ch <= 'F')
            v = ch - 'A' + 10;
        else
            continue;
        // Going leftwards, the first digit of each pair is the low half of the byte and the second
        // the high half.
        values[digits / 2] |= digits % 2 ? v << 4 : v;
        ++digits;
    }
    return RGB(static_cast<BYTE>(values[2]), static_cast<BYTE>(values[1]), static_cast<BYTE>(values[0]));
}
