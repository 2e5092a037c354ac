// DrawText: prefix underlines, alignment, single lines, word wrapping,
// ellipsis and measuring.

#include <QFontMetrics>

#include <algorithm>

#include "platform/win/qt/gdi_records.h"

namespace winsys {
namespace {

// Draws or measures text in a rectangle, taking widths and heights from Qt font metrics. DrawText
// turns its input into a list of Lines by stripping prefixes and, on request, wrapping; the same
// list then either sizes the rectangle for DT_CALCRECT or is painted line by line with background,
// text and underline. Prefixes have to go before wrapping and measuring, since a hidden "&" must
// take no width and the underline index counts shown characters only.
struct Line {
    QString text;
    int underline = -1;  // index in text of the character the prefix marks
};

// Removes "&" prefixes: "&&" is a literal "&", "&x" marks x.
Line StripPrefix(const QString& in, bool noPrefix) {
    // "E&xit" gives "Exit" with underline 1, and "A && B" gives "A & B" with no underline. If
    // several characters are marked, the first one counts.
    Line out;
    if (noPrefix) {
        // Character 1 stands where a hidden mnemonic's "&" was: it shows nothing.
        out.text = in;
        out.text.remove(QChar(1));
        return out;
    }
    for (int i = 0; i < in.size(); ++i) {
        if (in[i] == QChar(1)) continue;
        if (in[i] == QLatin1Char('&') && i + 1 < in.size()) {
            ++i;
            if (in[i] != QLatin1Char('&') && out.underline < 0) out.underline = static_cast<int>(out.text.size());
        } else if (in[i] == QLatin1Char('&')) {
            continue;  // a trailing "&" shows nothing
        }
        out.text += in[i];
    }
    return out;
}

// A tab becomes eight spaces wherever it stands; nothing is aligned to columns.
QString ExpandTabs(const QString& s) {
    QString out;
    for (QChar c : s) {
        if (c == QLatin1Char('\t'))
            out += QStringLiteral("        ");
        else
            out += c;
    }
    return out;
}

// Splits one paragraph into lines no wider than width, breaking at spaces; a
// word wider than the line stays whole.
std::vector<Line> Wrap(const Line& para, const QFontMetrics& m, int width) {
    std::vector<Line> lines;
    const QString& t = para.text;
    int start = 0;
    while (start <= t.size()) {
        int lineEnd = start;
        int lastBreak = -1;
        int i = start;
        for (; i < t.size(); ++i) {
            // The space is noted before the width test, so a space that itself overflows still
            // serves as the break. With room for seven characters, "one two three" stops at index
            // 7 and splits into "one two" and "three".
            if (t[i] == QLatin1Char(' ')) lastBreak = i;
            if (m.horizontalAdvance(t.mid(start, i - start + 1)) > width && i > start) break;
        }
        if (i >= t.size()) {
            lineEnd = static_cast<int>(t.size());
        } else if (lastBreak >= start) {
            lineEnd = lastBreak;
        } else {
            // No space to break at: run the word on to its end.
            int next = static_cast<int>(t.indexOf(QLatin1Char(' '), i));
            lineEnd = next < 0 ? static_cast<int>(t.size()) : next;
        }
        Line l;
        l.text = t.mid(start, lineEnd - start);
        if (para.underline >= start && para.underline < lineEnd) l.underline = para.underline - start;
        lines.push_back(l);
        start = lineEnd;
        while (start < t.size() && t[start] == QLatin1Char(' ')) ++start;
        // Trailing spaces add no empty line of their own, while an empty paragraph has already
        // given its one empty line.
        if (start >= t.size()) break;
    }
    if (lines.empty()) lines.push_back(Line{});
    return lines;
}

}  // namespace
}  // namespace winsys

using namespace winsys;

// Returns the height of the text, also when only measuring or when BeginDraw fails, and 0 without
// a known DC or a rectangle.
int DrawText(HDC hdc, const char* text, int length, RECT* r, UINT format) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc || !r) return 0;
    QString all = TextOf(text, length);
    if (format & DT_EXPANDTABS) all = ExpandTabs(all);
    QFont font = FontOf(dc);
    QFontMetrics m(font);
    const int lineHeight = m.ascent() + m.descent() + ((format & DT_EXTERNALLEADING) ? std::max(0, m.leading()) : 0);
    const bool noPrefix = format & DT_NOPREFIX;
    const int width = r->right - r->left;

    std::vector<Line> lines;
    if (format & DT_SINGLELINE) {
        QString one = all;
        one.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        lines.push_back(StripPrefix(one, noPrefix));
    } else {
        QString norm = all;
        // The CR LF pair has to be folded first; otherwise it would turn into two line feeds and
        // add an empty line.
        norm.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        for (const QString& para : norm.split(QLatin1Char('\n'))) {
            Line l = StripPrefix(para, noPrefix);
            if (format & DT_WORDBREAK) {
                for (Line& w : Wrap(l, m, std::max(1, width))) lines.push_back(w);
            } else {
                lines.push_back(l);
            }
        }
    }
    // Measuring skips this step, so DT_CALCRECT reports the full width. Shortened text loses its
    // underline because the index may no longer point at the marked character.
    if ((format & DT_END_ELLIPSIS) && (format & DT_SINGLELINE) && !(format & DT_CALCRECT)) {
        QString elided = m.elidedText(lines[0].text, Qt::ElideRight, std::max(0, width));
        if (elided != lines[0].text) lines[0] = Line{elided, -1};
    }

    int widest = 0;
    for (const Line& l : lines) widest = std::max(widest, m.horizontalAdvance(l.text));
    const int total = lineHeight * static_cast<int>(lines.size());

    if (format & DT_CALCRECT) {
        // The rectangle fits the text: wrapped lines narrower than the
        // given width pull the right edge in, as unwrapped ones push it out.
        r->right = r->left + widest;
        r->bottom = r->top + total;
        return total;
    }

    int y = r->top;
    if (format & DT_SINGLELINE) {
        // With top 10, bottom 40 and a line height of 16, the centred line starts at 10 + (30 -
        // 16) / 2 = 17.
        if (format & DT_VCENTER)
            y = r->top + (r->bottom - r->top - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            y = r->bottom - lineHeight;
    }
    QPainter p;
    if (!BeginDraw(dc, p)) return total;
    if (!(format & DT_NOCLIP)) p.setClipRect(QRect(r->left, r->top, width, r->bottom - r->top), Qt::IntersectClip);
    p.setFont(font);
    QColor textColor = ToQColor(dc->text);
    for (const Line& l : lines) {
        int w = m.horizontalAdvance(l.text);
        int x = r->left;
        if (format & DT_CENTER)
            x = r->left + (width - w) / 2;
        else if (format & DT_RIGHT)
            x = r->right - w;
        if (dc->bkMode == OPAQUE) p.fillRect(QRect(x, y, w, lineHeight), ToQColor(dc->bk));
        p.setPen(textColor);
        // QPainter places text by its baseline, so the ascent is added to the top of the line.
        p.drawText(QPoint(x, y + m.ascent()), l.text);
        RecordPrinterText(dc, p, QPoint(x, y + m.ascent()), l.text, font, m.ascent());
        if (l.underline >= 0 && l.underline < l.text.size()) {
            int ux = x + m.horizontalAdvance(l.text.left(l.underline));
            int uw = m.horizontalAdvance(l.text.mid(l.underline, 1));
            int uy = y + m.ascent() + std::max(1, m.underlinePos());
            p.fillRect(QRect(ux, uy, std::max(1, uw), std::max(1, m.lineWidth())), textColor);
        }
        y += lineHeight;
    }
    EndDraw(dc, p);
    return total;
}
