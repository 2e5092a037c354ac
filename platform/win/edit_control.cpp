// "EDIT", single line: caret, selection, typing, deleting, Home and End,
// clipboard, undo of the last change, and the EM_ messages and EN_
// notifications its owners rely on.

#include <algorithm>
#include <optional>

#include "platform/win/controls.h"
#include "platform/win/device_context.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/paint.h"
#include "platform/win/qt/control_helpers.h"

namespace winsys {
namespace {

// Implements a one-line text field as a window procedure over an EditState. EditWndProc offers a
// message to one handler group after another until one answers. Edits by key, clipboard or message
// meet in ReplaceSelection, which applies the limits and hands over to Changed; that updates the
// window's text, the caret and the display before it notifies the parent. Positions are indexes
// into UTF-32 text, and Offsets turns them into pixels for painting, the caret and the mouse. Sent
// messages and notifications can run other code, so window or state is fetched again where it is
// needed afterwards.
constexpr size_t kDefaultLimit = 30000;

// anchor and caret must stay within 0 to text.size(), since they index both the text and the
// result of Offsets. Either may be the larger one; SelStart and SelEnd put them in order. text is
// the working copy, and Window::text holds the same content as UTF-8.
struct EditState : ControlState {
    std::u32string text;
    size_t anchor = 0;  // selection runs from anchor to caret
    size_t caret = 0;
    size_t limit = kDefaultLimit;
    int scroll = 0;  // pixels of text scrolled off to the left
    bool modified = false;
    bool focused = false;
    bool tracking = false;
    char32_t password = 0;
    int leftMargin = 1;
    int rightMargin = 1;
    // Holds the whole text from before the last undoable change, and counts only while canUndo is
    // set.
    std::u32string undoText;
    bool canUndo = false;
};

size_t SelStart(const EditState& s) { return std::min(s.anchor, s.caret); }
size_t SelEnd(const EditState& s) { return std::max(s.anchor, s.caret); }

int Border(const Window* w) {
    if (w->exStyle & WS_EX_CLIENTEDGE) return 2;
    return (w->style & WS_BORDER) ? 1 : 0;
}

// The mask has one character for each character of the text, so positions mean the same in both.
std::u32string Shown(const EditState& s) { return s.password ? std::u32string(s.text.size(), s.password) : s.text; }

// Pixel offset of each character boundary of the shown text.
std::vector<int> Offsets(HWND hwnd, const EditState& s) {
    HDC hdc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(hdc, ControlFont(hwnd));
    std::u32string shown = Shown(s);
    // There is one entry more than there are characters, so an empty text still gives {0} and
    // offsets.back() is always valid: it is the full text width.
    std::vector<int> offsets(shown.size() + 1, 0);
    for (size_t i = 1; i <= shown.size(); ++i) {
        // Measures the whole prefix each time instead of adding up single characters, so spacing
        // between neighbours is included. The byte length of the UTF-8 prefix is passed on, while
        // i counts characters.
        std::string prefix = Utf8Of(shown.substr(0, i));
        SIZE sz;
        GetTextExtentPoint32(hdc, prefix.c_str(), static_cast<int>(prefix.size()), &sz);
        offsets[i] = sz.cx;
    }
    SelectObject(hdc, old);
    ReleaseDC(hwnd, hdc);
    return offsets;
}

// Left edge of the text for the alignment style, before scrolling.
int TextLeft(HWND hwnd, const EditState& s, int textWidth) {
    Window* w = Lookup(hwnd);
    RECT rc;
    GetClientRect(hwnd, &rc);
    int left = Border(w) + s.leftMargin;
    int right = rc.right - Border(w) - s.rightMargin;
    // Text wider than the field falls back to the left edge, and s.scroll then decides which part
    // is visible.
    if (w->style & ES_CENTER) return left + std::max(0, (right - left - textWidth) / 2);
    if (w->style & ES_RIGHT) return std::max(left, right - textWidth);
    return left;
}

// The rectangle the text is laid out in (EM_GETRECT): inside the border and the margins.
RECT FormatRect(HWND hwnd, const EditState& s) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    int b = Border(Lookup(hwnd));
    return RECT{rc.left + b + s.leftMargin, rc.top + b, rc.right - b - s.rightMargin, rc.bottom - b};
}

// Without ES_AUTOHSCROLL a single line never scrolls, so it holds only what fits.
bool FitsWidth(HWND hwnd, const EditState& s, const std::u32string& text) {
    if (Lookup(hwnd)->style & (ES_AUTOHSCROLL | ES_MULTILINE)) return true;
    // Measures what is displayed, so a password is judged by the width of its mask and not of its
    // letters.
    std::string shown = Utf8Of(s.password ? std::u32string(text.size(), s.password) : text);
    HDC hdc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(hdc, ControlFont(hwnd));
    SIZE extent;
    GetTextExtentPoint32(hdc, shown.c_str(), static_cast<int>(shown.size()), &extent);
    SelectObject(hdc, old);
    ReleaseDC(hwnd, hdc);
    RECT r = FormatRect(hwnd, s);
    return extent.cx <= r.right - r.left;
}

void ScrollToCaret(HWND hwnd, EditState& s, const std::vector<int>& offsets) {
    Window* w = Lookup(hwnd);
    RECT rc;
    GetClientRect(hwnd, &rc);
    // Kept at 1 or more, so a field narrower than its borders and margins gives no zero or
    // negative width.
    int visible = std::max(1, static_cast<int>(rc.right) - 2 * Border(w) - s.leftMargin - s.rightMargin - 1);
    int x = offsets[s.caret];
    // With 100 pixels visible and no scrolling, a caret at 130 sets scroll to 30, which puts it at
    // the right edge.
    if (x - s.scroll > visible) s.scroll = x - visible;
    // A caret hidden on the left is brought back a third of the way in, so some text before it
    // shows: at 50 with scroll 80 and 100 visible, scroll becomes 50 - 33 = 17.
    if (x < s.scroll) s.scroll = std::max(0, x - visible / 3);
    // Pulls the text back when deleting has left a gap on the right: with a width of 110, scroll
    // 30 and 100 visible, scroll drops to 10. Text that fits ends up with scroll 0.
    if (offsets.back() - s.scroll < visible) s.scroll = std::max(0, offsets.back() - visible);
}

void PlaceCaret(HWND hwnd, EditState& s) {
    // Without the focus the caret isn't this field's to move, and scroll stays as it is too.
    if (!s.focused) return;
    std::vector<int> offsets = Offsets(hwnd, s);
    ScrollToCaret(hwnd, s, offsets);
    // Must match the origin Paint uses, TextLeft minus scroll across and border plus 1 down, or
    // the caret would stand beside the text.
    int x = TextLeft(hwnd, s, offsets.back()) + offsets[s.caret] - s.scroll;
    SetCaretPos(x, Border(Lookup(hwnd)) + 1);
}

void Changed(HWND hwnd, EditState& s, bool notify) {
    // Window::text has to follow every change, because it is a separate copy.
    if (Window* w = Lookup(hwnd)) w->text = Utf8Of(s.text);
    PlaceCaret(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
    // The parent is told last, EN_UPDATE before EN_CHANGE, when text, caret and display state
    // already agree. Nothing here touches s after that, as the parent may react by changing or
    // destroying the field.
    if (notify) {
        NotifyParent(hwnd, EN_UPDATE);
        NotifyParent(hwnd, EN_CHANGE);
    }
}

void Select(HWND hwnd, EditState& s, size_t anchor, size_t caret) {
    // Positions past the end are cut to the text length, so callers may pass larger values. An
    // anchor behind the caret is kept that way.
    s.anchor = std::min(anchor, s.text.size());
    s.caret = std::min(caret, s.text.size());
    PlaceCaret(hwnd, s);
    InvalidateRect(hwnd, nullptr, FALSE);
}

// Replaces the selection with text, cut to the length limit and, without
// ES_AUTOHSCROLL, to what fits the width (EN_MAXTEXT says so, before the
// change is reported); false when nothing could change.
bool ReplaceSelection(HWND hwnd, EditState& s, const std::u32string& insert, bool keepUndo) {
    Window* w = Lookup(hwnd);
    std::u32string in = insert;
    // Case is changed one character for one character, so the length checked against the limit
    // below stays the same.
    for (char32_t& c : in) {
        if (w->style & ES_UPPERCASE) c = static_cast<char32_t>(QChar::toUpper(static_cast<uint>(c)));
        if (w->style & ES_LOWERCASE) c = static_cast<char32_t>(QChar::toLower(static_cast<uint>(c)));
    }
    in.erase(std::remove_if(in.begin(), in.end(), [](char32_t c) { return c == U'\r' || c == U'\n'; }), in.end());
    const size_t start = SelStart(s), end = SelEnd(s);
    // Selected characters are about to go, so they count as free: with limit 10, nine characters
    // and two of them selected, room is 10 - 7 = 3. The min keeps the unsigned subtraction from
    // wrapping when the text is already longer than the limit, which WM_SETTEXT allows.
    size_t room = s.limit - std::min(s.limit, s.text.size() - (end - start));
    bool cut = in.size() > room;
    if (cut) in.resize(room);
    std::u32string after = s.text;
    after.replace(start, end - start, in);
    // Only the inserted part is shortened, from its end, and after is kept in step. A deletion has
    // an empty insert and skips the loop, so text that is too wide can still be made shorter.
    while (!in.empty() && !FitsWidth(hwnd, s, after)) {
        in.pop_back();
        after.erase(start + in.size(), 1);
        cut = true;
    }
    if (cut) {
        // Kept to notice whether the parent changed the text while handling EN_MAXTEXT. after was
        // built from this text and would overwrite the parent's version.
        const std::u32string before = s.text;
        NotifyParent(hwnd, EN_MAXTEXT);
        // A parent that changed the text meanwhile has the last word.
        if (!Lookup(hwnd) || s.text != before) return false;
    }
    // Reached with nothing to insert and nothing selected, as when typing into a full field:
    // EN_MAXTEXT has gone out, but no change is recorded or reported.
    if (in.empty() && start == end) return false;
    if (keepUndo) {
        s.undoText = s.text;
        s.canUndo = true;
    }
    s.text = std::move(after);
    s.anchor = s.caret = start + in.size();
    s.modified = true;
    Changed(hwnd, s, true);
    return true;
}

size_t CharAt(HWND hwnd, const EditState& s, int x) {
    std::vector<int> offsets = Offsets(hwnd, s);
    // Turns the window coordinate into a distance from the start of the text, undoing alignment
    // and scrolling.
    int tx = x - TextLeft(hwnd, s, offsets.back()) + s.scroll;
    size_t best = 0;
    for (size_t i = 0; i < offsets.size(); ++i) {
        // Picks the nearest boundary, not the character under the mouse: with offsets 0, 8 and 16,
        // a tx of 5 gives 1. The strict comparison leaves a tie, such as tx 4, at the lower index.
        // Clicks beyond the text give its first or last position.
        if (std::abs(offsets[i] - tx) < std::abs(offsets[best] - tx)) best = i;
    }
    return best;
}

void Paint(HWND hwnd, HDC hdc, EditState& s) {
    Window* w = Lookup(hwnd);
    RECT rc;
    GetClientRect(hwnd, &rc);
    const bool grey = (w->style & (ES_READONLY | WS_DISABLED)) != 0;
    HBRUSH bg = ControlColors(hwnd, hdc, grey ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
    // The window is looked up again after the colour query, and painting stops if it is gone.
    if (!(w = Lookup(hwnd))) return;
    if (bg) FillRect(hdc, &rc, bg);
    if (w->exStyle & WS_EX_CLIENTEDGE) {
        RECT edge = rc;
        DrawEdge(hdc, &edge, EDGE_SUNKEN, BF_RECT);
    } else if (w->style & WS_BORDER) {
        HBRUSH frame = CreateSolidBrush(GetSysColor(COLOR_WINDOWFRAME));
        FrameRect(hdc, &rc, frame);
        DeleteObject(frame);
    }
    int b = Border(w);
    RECT inside{rc.left + b, rc.top + b, rc.right - b, rc.bottom - b};
    // Keeps scrolled text from being drawn over the border.
    IntersectClipRect(hdc, inside.left, inside.top, inside.right, inside.bottom);
    HGDIOBJ old = SelectObject(hdc, ControlFont(hwnd));
    std::vector<int> offsets = Offsets(hwnd, s);
    int x0 = TextLeft(hwnd, s, offsets.back()) - s.scroll;
    int y = inside.top + 1;
    int h = ControlTextHeight(hwnd);
    std::u32string shown = Shown(s);
    // Has to follow ControlColors so that the grey for a disabled field is the colour in force
    // when the text is drawn.
    if (w->style & WS_DISABLED) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    SetBkMode(hdc, TRANSPARENT);
    std::string all = Utf8Of(shown);
    TextOut(hdc, x0, y, all.c_str(), static_cast<int>(all.size()));
    size_t a = SelStart(s), e = SelEnd(s);
    if (a != e && (s.focused || (w->style & ES_NOHIDESEL))) {
        // The selected part is painted a second time over the finished text, starting at its own
        // offset so that the letters stay in place.
        RECT sel{x0 + offsets[a], y, x0 + offsets[e], y + h};
        HBRUSH hb = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
        FillRect(hdc, &sel, hb);
        DeleteObject(hb);
        SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        std::string part = Utf8Of(shown.substr(a, e - a));
        TextOut(hdc, x0 + offsets[a], y, part.c_str(), static_cast<int>(part.size()));
    }
    SelectObject(hdc, old);
}

// Punctuation counts as part of a word, so a double-click on "a,b" selects all three characters.
bool IsWordChar(char32_t c) { return c != U' ' && c != U'\t'; }

// Keys that make no character: moving the caret and selecting, deleting,
// and the clipboard keys.
void OnKeyDown(HWND hwnd, EditState& s, WPARAM key) {
    const bool readOnly = Lookup(hwnd)->style & ES_READONLY;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    size_t to = s.caret;
    switch (key) {
    case VK_LEFT:
        // Without Shift, an arrow key first collapses a selection to its edge: with 2 to 5
        // selected, Left goes to 2 and Right to 5.
        if (!shift && SelStart(s) != SelEnd(s))
            to = SelStart(s);
        else if (to > 0)
            --to;
        break;
    case VK_RIGHT:
        if (!shift && SelStart(s) != SelEnd(s))
            to = SelEnd(s);
        else if (to < s.text.size())
            ++to;
        break;
    case VK_HOME: to = 0; break;
    case VK_END: to = s.text.size(); break;
    case VK_DELETE:
        if (readOnly) return;
        if (shift) {
            SendMessage(hwnd, WM_CUT, 0, 0);
        } else {
            // With nothing selected, moving the caret on by one selects the next character, which
            // ReplaceSelection then removes. At the end of the text the selection stays empty and
            // nothing changes.
            if (SelStart(s) == SelEnd(s) && s.caret < s.text.size()) s.caret = s.caret + 1;
            ReplaceSelection(hwnd, s, U"", true);
        }
        return;
    case VK_INSERT:
        if (ctrl)
            SendMessage(hwnd, WM_COPY, 0, 0);
        else if (shift)
            SendMessage(hwnd, WM_PASTE, 0, 0);
        return;
    default: return;
    }
    // With Shift the anchor stays and the selection grows or shrinks; without it both ends meet at
    // the new position.
    Select(hwnd, s, shift ? s.anchor : to, to);
}

// Typed characters and the control characters of select-all, the clipboard
// and undo.
void OnChar(HWND hwnd, EditState& s, char32_t c) {
    Window* w = Lookup(hwnd);
    const bool readOnly = w->style & ES_READONLY;
    switch (c) {
    // Control characters carry the letter's place in the alphabet: 1 is Ctrl+A, 3 Ctrl+C, 22
    // Ctrl+V, 24 Ctrl+X and 26 Ctrl+Z. The clipboard and undo go out as messages, so the read-only
    // and password rules stay with the handlers of those messages.
    case 1: Select(hwnd, s, 0, s.text.size()); return;
    case 3: SendMessage(hwnd, WM_COPY, 0, 0); return;
    case 22: SendMessage(hwnd, WM_PASTE, 0, 0); return;
    case 24: SendMessage(hwnd, WM_CUT, 0, 0); return;
    case 26: SendMessage(hwnd, WM_UNDO, 0, 0); return;
    case 8:
        if (readOnly) return;
        // Backspace selects the character before the caret by moving the anchor, the mirror image
        // of the Delete key.
        if (SelStart(s) == SelEnd(s) && s.caret > 0) s.anchor = s.caret - 1;
        ReplaceSelection(hwnd, s, U"", true);
        return;
    default: break;
    }
    if (c < 0x20 || readOnly) return;
    if ((w->style & ES_NUMBER) && (c < U'0' || c > U'9')) {
        MessageBeep(0);
        return;
    }
    ReplaceSelection(hwnd, s, std::u32string(1, c), true);
}

}  // namespace
}  // namespace winsys

using namespace winsys;

namespace {

// Each handler answers one group of messages; nullopt leaves the message to
// the next group, and the last to the default procedure.
using Answer = std::optional<LRESULT>;

// Creation, text, painting, the font and focus.
Answer OnWindowMessage(HWND hwnd, Window& w, EditState* s, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_NCCREATE: {
        auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        s->text = Utf32Of(cs && cs->lpszName ? cs->lpszName : "");
        w.text = Utf8Of(s->text);
        // The style only sets the starting mask. From then on s->password decides whether text is
        // hidden, and EM_SETPASSWORDCHAR can change it.
        if (w.style & ES_PASSWORD) s->password = U'*';
        return TRUE;
    }
    case WM_SETTEXT: {
        std::u32string t = Utf32Of(lParam ? reinterpret_cast<const char*>(lParam) : "");
        t.erase(std::remove_if(t.begin(), t.end(), [](char32_t c) { return c == U'\r' || c == U'\n'; }), t.end());
        // The text is taken whole, without applying s->limit. Undo is dropped below because it
        // would bring back text from before the replacement.
        s->text = t;
        s->anchor = s->caret = 0;
        s->scroll = 0;
        s->modified = false;
        s->canUndo = false;
        Changed(hwnd, *s, true);
        return TRUE;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        Paint(hwnd, hdc, *s);
        EndPaint(hwnd, &ps);
        return 0;
    }
    // Claims the background as erased because Paint fills it itself, which avoids flicker.
    case WM_ERASEBKGND: return 1;
    case WM_SETFONT:
        w.font = reinterpret_cast<HFONT>(wParam);
        if (s->focused) {
            // The caret is as tall as a line of text, so a new font needs a new caret. A new caret
            // starts hidden and has to be shown and placed again.
            CreateCaret(hwnd, nullptr, 1, ControlTextHeight(hwnd));
            ShowCaret(hwnd);
            PlaceCaret(hwnd, *s);
        }
        if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(w.font);
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    // Tells the dialog code to leave characters and arrow keys to the field, and that it
    // understands EM_SETSEL.
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETFOCUS:
        s->focused = true;
        CreateCaret(hwnd, nullptr, 1, ControlTextHeight(hwnd));
        ShowCaret(hwnd);
        PlaceCaret(hwnd, *s);
        InvalidateRect(hwnd, nullptr, FALSE);
        NotifyParent(hwnd, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        s->focused = false;
        if (s->tracking) {
            s->tracking = false;
            // Capture may have passed to another window by now, so it is released only if it is
            // still held here.
            if (GetCapture() == hwnd) ReleaseCapture();
        }
        DestroyCaret();
        InvalidateRect(hwnd, nullptr, FALSE);
        NotifyParent(hwnd, EN_KILLFOCUS);
        return 0;
    default: return std::nullopt;
    }
}

// Selecting with the mouse: click, shift-click, double-click a word, drag.
Answer OnMouseMessage(HWND hwnd, EditState* s, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_LBUTTONDOWN: {
        if (GetFocus() != hwnd) SetFocus(hwnd);
        // Changing the focus runs other handlers, so the state is fetched again and the click
        // dropped if it is gone.
        if (!(s = StateOf<EditState>(hwnd))) return 0;
        size_t at = CharAt(hwnd, *s, GET_X_LPARAM(lParam));
        bool extend = wParam & MK_SHIFT;
        Select(hwnd, *s, extend ? s->anchor : at, at);
        s->tracking = true;
        // Capture keeps mouse moves coming when the drag leaves the field; tracking marks that
        // such a drag is under way.
        SetCapture(hwnd);
        return 0;
    }
    case WM_LBUTTONDBLCLK: {
        size_t at = CharAt(hwnd, *s, GET_X_LPARAM(lParam));
        // Widens both ends from the clicked boundary to the nearest blanks: in "one two", boundary
        // 5 gives 4 to 7. Between two blanks the selection stays empty.
        size_t a = at, e = at;
        while (a > 0 && IsWordChar(s->text[a - 1])) --a;
        while (e < s->text.size() && IsWordChar(s->text[e])) ++e;
        Select(hwnd, *s, a, e);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (s->tracking) Select(hwnd, *s, s->anchor, CharAt(hwnd, *s, GET_X_LPARAM(lParam)));
        return 0;
    case WM_LBUTTONUP:
        if (s->tracking) {
            s->tracking = false;
            ReleaseCapture();
        }
        return 0;
    default: return std::nullopt;
    }
}

// Typing, the clipboard and undo.
Answer OnEditingMessage(HWND hwnd, EditState* s, bool readOnly, UINT msg, WPARAM wParam) {
    switch (msg) {
    case WM_KEYDOWN: OnKeyDown(hwnd, *s, wParam); return 1;
    case WM_CHAR: OnChar(hwnd, *s, static_cast<char32_t>(wParam)); return 1;
    case WM_CUT:
        // WM_COPY ignores a password, so cutting one would delete it without leaving a copy.
        if (readOnly || s->password) return 0;
        SendMessage(hwnd, WM_COPY, 0, 0);
        if ((s = StateOf<EditState>(hwnd))) ReplaceSelection(hwnd, *s, U"", true);
        return 0;
    case WM_COPY:
        // A password is never handed to the clipboard.
        if (!s->password && SelStart(*s) != SelEnd(*s)) {
            SetClipboardText(Utf8Of(s->text.substr(SelStart(*s), SelEnd(*s) - SelStart(*s))));
        }
        return 0;
    case WM_PASTE:
        if (!readOnly) ReplaceSelection(hwnd, *s, Utf32Of(GetClipboardText()), true);
        return 0;
    case WM_CLEAR:
        if (!readOnly) ReplaceSelection(hwnd, *s, U"", true);
        return 0;
    case WM_UNDO:
    case EM_UNDO:
        if (!s->canUndo || readOnly) return FALSE;
        // Swapping keeps the replaced text as the next undo, so a second undo restores the change.
        // The caret goes to the end, which is valid for either text.
        std::swap(s->text, s->undoText);
        s->anchor = s->caret = s->text.size();
        s->modified = true;
        Changed(hwnd, *s, true);
        return TRUE;
    case EM_CANUNDO: return s->canUndo;
    default: return std::nullopt;
    }
}

// The selection as a caller reads and sets it.
Answer OnSelectionMessage(HWND hwnd, EditState* s, bool readOnly, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case EM_GETSEL: {
        auto a = static_cast<DWORD>(SelStart(*s)), e = static_cast<DWORD>(SelEnd(*s));
        if (wParam) *reinterpret_cast<DWORD*>(wParam) = a;
        if (lParam) *reinterpret_cast<DWORD*>(lParam) = e;
        // Each half of the result holds 16 bits, so larger positions are reported as 65535; the
        // pointers receive the full values.
        return MAKELONG(static_cast<WORD>(std::min<DWORD>(a, 0xFFFF)), static_cast<WORD>(std::min<DWORD>(e, 0xFFFF)));
    }
    case EM_SETSEL: {
        auto start = static_cast<std::intptr_t>(wParam);
        auto end = static_cast<std::intptr_t>(lParam);
        // A start of -1 drops the selection and leaves the caret in place.
        if (start == -1) {
            Select(hwnd, *s, s->caret, s->caret);
            return 0;
        }
        size_t n = s->text.size();
        // A negative value means the end of the text, so 0 and -1 select everything. A start
        // beyond the end is allowed and leaves the caret at the lower position.
        size_t a = start < 0 ? n : std::min<size_t>(static_cast<size_t>(start), n);
        size_t e = end < 0 ? n : std::min<size_t>(static_cast<size_t>(end), n);
        Select(hwnd, *s, a, e);
        return 0;
    }
    case EM_REPLACESEL:
        if (!readOnly)
            ReplaceSelection(hwnd, *s, Utf32Of(lParam ? reinterpret_cast<const char*>(lParam) : ""), wParam != 0);
        return 0;
    case EM_SCROLLCARET:
        PlaceCaret(hwnd, *s);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    default: return std::nullopt;
    }
}

// The field's settings: limit, modified flag, read-only, password
// character, margins and format rectangle.
Answer OnSettingMessage(HWND hwnd, Window& w, EditState* s, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    // Zero stands for the largest limit. Text already in the field isn't cut; the limit applies to
    // later insertions.
    case EM_LIMITTEXT: s->limit = wParam ? static_cast<size_t>(wParam) : 0x7FFFFFFE; return 0;
    case EM_GETLIMITTEXT: return static_cast<LRESULT>(s->limit);
    case EM_GETMODIFY: return s->modified;
    case EM_SETMODIFY: s->modified = wParam != 0; return 0;
    case EM_SETREADONLY:
        if (wParam)
            w.style |= ES_READONLY;
        else
            w.style &= ~ES_READONLY;
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case EM_SETPASSWORDCHAR:
        // Zero turns masking off.
        s->password = static_cast<char32_t>(wParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case EM_GETPASSWORDCHAR: return static_cast<LRESULT>(s->password);
    case EM_SETMARGINS:
        // The left margin is in the low word and the right one in the high word; a side without
        // its flag keeps its value.
        if (wParam & EC_LEFTMARGIN) s->leftMargin = LOWORD(static_cast<std::uintptr_t>(lParam));
        if (wParam & EC_RIGHTMARGIN) s->rightMargin = HIWORD(static_cast<std::uintptr_t>(lParam));
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case EM_GETRECT:
        if (lParam) *reinterpret_cast<RECT*>(lParam) = FormatRect(hwnd, *s);
        return 0;
    default: return std::nullopt;
    }
}

}  // namespace

LRESULT EditWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = Lookup(hwnd);
    if (!w) return 0;
    auto* s = StateOf<EditState>(hwnd);
    if (!s) return DefWindowProc(hwnd, msg, wParam, lParam);
    const bool readOnly = w->style & ES_READONLY;
    // A group returns nullopt only for messages it doesn't know and has done nothing by then, so w
    // and s are still good for the next one. After an answer neither is used again, since the
    // handler may have destroyed the window.
    if (Answer a = OnWindowMessage(hwnd, *w, s, msg, wParam, lParam)) return *a;
    if (Answer a = OnMouseMessage(hwnd, s, msg, wParam, lParam)) return *a;
    if (Answer a = OnEditingMessage(hwnd, s, readOnly, msg, wParam)) return *a;
    if (Answer a = OnSelectionMessage(hwnd, s, readOnly, msg, wParam, lParam)) return *a;
    if (Answer a = OnSettingMessage(hwnd, *w, s, msg, wParam, lParam)) return *a;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}
