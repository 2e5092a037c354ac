// C3DReport's Copy: the title, the heading row and the rows as text with
// tabs between cells and line feeds between lines, handed to the clipboard
// in global memory.

#include <cstring>

#include "platform/win/clipboard.h"
#include "platform/win/framework/win_app.h"
#include "platform/win/global_memory.h"
#include "toolkit/engines/report_control.h"

namespace {

constexpr UINT kCopyCommand = 57634;
constexpr std::size_t kCopyBlockStep = 512;

// CopyText puts a tab between two neighbouring title items when both pass this test.
bool IsAtCell(int cellKind) { return cellKind == kCellAtRect || cellKind == kCellAtColumns; }

}  // namespace

// Title items come first, each followed by a tab or a line feed. Two neighbours placed at cells
// share a line, so cells A and B followed by a title line C give "A", tab, "B", line feed, "C",
// line feed. An item whose kind falls outside the tested range adds its text with no separator.
std::string C3DReport::CopyText() {
    std::string text;
    for (std::size_t i = 0; i < m_titleItems.size(); ++i) {
        const ReportCell& item = m_titleItems[i];
        text += item.text;
        if (item.kind < kCellTitleLine || item.kind > 5) continue;
        const bool nextAtCell = i + 1 < m_titleItems.size() && IsAtCell(m_titleItems[i + 1].kind);
        text += IsAtCell(item.kind) && nextAtCell ? '\t' : '\n';
    }
    // Returns one row without a closing line feed; the caller adds the separators. Two header
    // columns and three data columns give four tabs, since each header cell is followed by one and
    // the data cells have them only in between.
    auto rowText = [&](const ReportRow& row) {
        const int kind = ReportRowKind(row);
        auto fresh = [&] {
            ReportCell cell;
            cell.kind = kCellWrapped;
            cell.font = FontForDC(m_fontRegular);
            return cell;
        };
        std::string out;
        if (kind == kRowParagraph) {
            ReportCell cell = fresh();
            GetCellText(kRowParagraph, row.object, 0, 0, cell);
            return cell.text;
        }
        if (kind == kRowBlank || kind == kRowEmbedded) return out;
        // A wrapped label is one text: its row is one line of data.
        const int lines = m_displayFlags & kReportWrapLabels ? 1 : row.lines;
        for (int line = 0; line < lines; ++line) {
            if (line > 0) out += '\n';
            for (int k = 0; k < m_headerColumnCount; ++k) {
                ReportCell cell = fresh();
                GetHeaderText(kind, row.object, k, line, cell);
                out += cell.text + '\t';
            }
            for (int c = 0; c < m_columnCount; ++c) {
                ReportCell cell = fresh();
                GetCellText(kind, row.object, c, line, cell);
                if (c > 0) out += '\t';
                out += cell.text;
            }
        }
        return out;
    };
    if (m_headingRow.lines > 0) text += rowText(m_headingRow) + '\n';
    // The line feed goes before each row but the first, so the text does not end with one after
    // its last row.
    for (int r = 0; r < m_rowCount; ++r) {
        if (r > 0) text += '\n';
        text += rowText(m_rows[r]);
    }
    return text;
}

// Returns TRUE only when the clipboard has taken the block. Once the clipboard is open, success,
// failed allocation and exception all leave through the same closing lines.
BOOL C3DReport::DoCommand(UINT id) {
    if (id != kCopyCommand) return FALSE;
    if (!OpenClipboard(m_hWnd)) return FALSE;
    CWaitCursor wait;
    m_copying = 1;
    // Non-null at the end means the block is still ours to free.
    HGLOBAL block = nullptr;
    BOOL taken = FALSE;
    try {
        const std::string text = CopyText();
        // The block grows in steps until the text and its NUL fit.
        std::size_t size = kCopyBlockStep;
        while (size < text.size() + 1) size += kCopyBlockStep;
        // The clipboard requires movable memory for its data. A text of 511 characters fills one
        // step of 512 bytes with its NUL; one of 512 characters needs 1024.
        block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
        char* memory = block ? static_cast<char*>(GlobalLock(block)) : nullptr;
        if (memory) {
            std::memcpy(memory, text.c_str(), text.size() + 1);
            GlobalUnlock(block);
            // Emptied only once the new text is in memory, so a failed allocation leaves the old
            // contents in place.
            EmptyClipboard();
            taken = SetClipboardData(CF_TEXT, block) != nullptr;
            // After a successful hand-over the system owns the block, and freeing it here would
            // destroy the clipboard's data.
            if (taken) block = nullptr;
        }
    } catch (...) {
        taken = FALSE;
    }
    if (block) GlobalFree(block);
    CloseClipboard();
    m_copying = 0;
    return taken;
}
