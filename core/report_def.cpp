/*
 * Builds a report as rows of cells, tracking the current row, the current cell and two heading
 * anchors as indexes into the row vector. Build clears the store, runs the composer and finishes;
 * the composer opens rows, which are created in PlaceRow, and fills them with cells, which are
 * created in AppendCell. Headings stay replaceable until a data row moves both anchors past them.
 * Filling the store outside Build needs a Finish afterwards, or trailing headings without data
 * remain.
 */
#include "core/report_def.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/format_number.h"
#include "core/regional.h"
#include "core/string_db.h"
#include "core/text_template.h"
#include "core/typed_values.h"

namespace {

// Database texts of the coloured warning rows, "%1" the row's own text.
constexpr uint32_t kRedRowTemplateId = 576;
constexpr uint32_t kBlueRowTemplateId = 577;

}  // namespace

// Without texts the fill step is skipped and the loaded text comes back as it is. With fewer than
// five, the remaining placeholders are given empty views.
std::string FormatDbText(uint32_t id, std::initializer_list<std::string_view> texts) {
    std::string text;
    LoadDbString(text, id);
    if (texts.size() == 0) return text;
    std::array<std::string_view, 5> fill{};
    std::copy_n(texts.begin(), std::min(texts.size(), fill.size()), fill.begin());
    FormatInPlace(text, fill[0], fill[1], fill[2], fill[3], fill[4]);
    return text;
}

// m_ownOptions is declared before m_options, so it is already set when its pointer is taken here;
// swapping the two fields would break this.
CReportDef::CReportDef(int16_t reportId, uint16_t buildFlags)
    : m_reportId(reportId), m_buildFlags(buildFlags), m_ownOptions(std::make_unique<CDisplayOptions>()),
      m_options(m_ownOptions.get()) {}

CReportDef::CReportDef(CDisplayOptions& options, int16_t reportId, uint16_t buildFlags)
    : m_reportId(reportId), m_buildFlags(buildFlags), m_options(&options) {}

// Delegates first so that m_options points to options of its own; the assignment writes through
// that pointer.
CReportDef::CReportDef(const CReportDef& other) : CReportDef() { *this = other; }

// The option values are written through m_options, so assigning to a store over shared options
// changes them for every user of that object.
CReportDef& CReportDef::operator=(const CReportDef& other) {
    if (&other == this) return *this;
    Clear();
    m_title = other.m_title;
    m_printTitle = other.m_printTitle;
    m_reportId = other.m_reportId;
    m_buildFlags = other.m_buildFlags;
    *m_options = *other.m_options;
    return *this;
}

CReportDef::~CReportDef() = default;

void CReportDef::Build(const ReportComposer& compose) {
    Clear();
    compose(*this);
    Finish();
}

void CReportDef::Clear() {
    m_rows.clear();
    m_sectionAnchor = 0;
    m_subHeadingAnchor = 0;
    m_currentRow = -1;
    m_currentCellRow = -1;
    m_currentCellColumn = -1;
}

// With data up to row 2 both anchors are 3. A section heading then lands in row 3 and moves only
// the sub-heading anchor, to 4; the smaller anchor, 3, cuts that heading off.
void CReportDef::Finish() { CutRows(std::min(m_sectionAnchor, m_subHeadingAnchor)); }

// Only ever shortens: a count at or past the end changes nothing. After a cut that removes the
// current row, the next cell opens a new plain row.
void CReportDef::CutRows(int count) {
    if (count >= GetRowCount()) return;
    m_rows.resize(static_cast<size_t>(count));
    m_sectionAnchor = std::min(m_sectionAnchor, count);
    m_subHeadingAnchor = std::min(m_subHeadingAnchor, count);
    if (m_currentRow >= count) m_currentRow = -1;
    if (m_currentCellRow >= count) m_currentCellRow = m_currentCellColumn = -1;
}

CReportRow& CReportDef::PlaceRow(int index, int16_t type) {
    // The row at index is reused, every row after it goes. A row beyond the
    // end cannot be asked for: the anchors never pass the row count.
    m_rows.resize(static_cast<size_t>(index) + 1);
    // A current cell in the replaced row or after it is gone, so it is forgotten; one in an
    // earlier row stays current.
    if (m_currentCellRow >= index) m_currentCellRow = m_currentCellColumn = -1;
    CReportRow& row = m_rows[static_cast<size_t>(index)];
    // The slot may still hold a replaced heading, so its old contents are emptied before it takes
    // the new type.
    row.cells.clear();
    row.embedded.reset();
    row.control.reset();
    row.type = type;
    m_currentRow = index;
    return row;
}

CReportRow& CReportDef::NewRow(int16_t type) {
    const int count = GetRowCount();
    const CReportRow* current = m_currentRow >= 0 ? &m_rows[static_cast<size_t>(m_currentRow)] : nullptr;
    switch (type) {
    case kRowPlain:
        // Returned without PlaceRow, so the cells already in the row are kept and new ones follow
        // them.
        if (current != nullptr && current->type == kRowPlain) return m_rows[static_cast<size_t>(m_currentRow)];
        // A plain row directly after a heading leaves the anchors alone, so it is as provisional
        // as the heading and goes with it if no data follows.
        if (current != nullptr && (current->type == kRowColumnHeading || current->type == kRowSectionHeading))
            return PlaceRow(count, type);
        break;
    case kRowColumnHeading: return PlaceRow(m_subHeadingAnchor, type);
    // The section anchor stays on the heading, so another section heading replaces it, while
    // column headings now go into the row right after it.
    case kRowSectionHeading: {
        const int at = m_sectionAnchor;
        m_subHeadingAnchor = at + 1;
        return PlaceRow(at, type);
    }
    default: break;
    }
    // Both anchors are set one past the row about to be appended; PlaceRow then brings the row
    // count up to the same value.
    m_sectionAnchor = m_subHeadingAnchor = count + 1;
    return PlaceRow(count, type);
}

CReportCell& CReportDef::AddTextRow(std::string_view text) {
    NewRow(kRowText);
    // The index is kept rather than the cell reference, because opening the plain row can
    // reallocate the row vector.
    const int row = m_currentRow;
    AppendCell(std::string(text));
    // The plain row opens after the text row, whose cell stays current.
    NewRow(kRowPlain);
    return m_rows[static_cast<size_t>(row)].cells[0];
}

CReportCell& CReportDef::AddDbTextRow(uint32_t id) { return AddTextRow(FormatDbText(id)); }

CReportCell& CReportDef::AddDbFormatRow(uint32_t id, std::initializer_list<std::string_view> texts) {
    return AddTextRow(FormatDbText(id, texts));
}

CReportCell& CReportDef::AddColoredTextRow(std::string_view text, ReportColour colour) {
    NewRow(kRowText);
    CReportCell& cell = AppendCell(std::string(text));
    cell.font = kColouredTextFont;
    cell.colour = colour;
    return cell;
}

CReportCell& CReportDef::AddRedTextRow(uint32_t id) {
    // The inner text is a temporary seen through a string view; it lives until the whole call
    // ends, after the outer text has been filled.
    return AddColoredTextRow(FormatDbText(kRedRowTemplateId, {FormatDbText(id)}), kReportRed);
}

CReportCell& CReportDef::AddBlueTextRow(uint32_t id) {
    return AddColoredTextRow(FormatDbText(kBlueRowTemplateId, {FormatDbText(id)}), kReportBlue);
}

CReportCell& CReportDef::AddColoredDbFormatRow(uint32_t id, std::string_view text, ReportColour colour) {
    return AddColoredTextRow(FormatDbText(id, {text}), colour);
}

CReportRow& CReportDef::AddObjectRow(CEmbeddedControlSpec control) {
    CReportRow& row = NewRow(kRowObject);
    row.embedded = std::move(control);
    return row;
}

// The index is not checked, so it must name an existing row.
void CReportDef::SetRowControl(int row, std::unique_ptr<CEmbeddedControl> control) {
    m_rows[static_cast<size_t>(row)].control = std::move(control);
}

// The next heading of either kind is then appended at the end instead of replacing an earlier one.
void CReportDef::KeepProvisionalRows() { m_sectionAnchor = m_subHeadingAnchor = GetRowCount(); }

void CReportDef::MarkSectionStart() { m_sectionStartMark = GetRowCount(); }

void CReportDef::MarkSectionBody() { m_sectionBodyMark = GetRowCount(); }

// If four rows exist at the start mark and a heading is appended as the fifth, the body mark is 5;
// a count still at 5 cuts back to 4. Without a body mark the count never equals -1 and the section
// is kept. There is one pair of marks, reset here, so sections cannot nest.
bool CReportDef::EndSection() {
    const bool kept = GetRowCount() != m_sectionBodyMark;
    if (!kept && m_sectionStartMark >= 0) CutRows(m_sectionStartMark);
    m_sectionStartMark = m_sectionBodyMark = -1;
    return kept;
}

CReportCell& CReportDef::AppendCell(std::string text) {
    // With no current row, the plain row opened here counts as data: it moves both anchors past
    // itself and makes the headings before it permanent.
    if (m_currentRow < 0) NewRow(kRowPlain);
    std::vector<CReportCell>& cells = m_rows[static_cast<size_t>(m_currentRow)].cells;
    cells.emplace_back();
    cells.back().text = std::move(text);
    m_currentCellRow = m_currentRow;
    m_currentCellColumn = static_cast<int>(cells.size()) - 1;
    return cells.back();
}

CReportCell& CReportDef::AddCell() { return AppendCell({}); }

CReportCell& CReportDef::AddTextCell(std::string_view text) { return AppendCell(std::string(text)); }

CReportCell& CReportDef::AddDbTextCell(uint32_t id) { return AppendCell(FormatDbText(id)); }

CReportCell& CReportDef::AddDbFormatCell(uint32_t id, std::initializer_list<std::string_view> texts) {
    return AppendCell(FormatDbText(id, texts));
}

CReportCell& CReportDef::AddNumberCell(int32_t number) {
    CReportCell& cell = AppendCell(FormatLong(number));
    cell.alignment = kAlignRight;
    return cell;
}

CReportCell& CReportDef::AddMoneyCell(double amount, bool currency, int decimals, bool keepZeros) {
    // keepZeros matters only without the currency; ShowCurrency is not given it.
    CReportCell& cell =
        AppendCell(currency ? ShowCurrency(amount, decimals) : FormatMoney(amount, decimals, keepZeros));
    cell.alignment = kAlignRight;
    return cell;
}

CReportCell& CReportDef::AddMinusMoneyCell(double amount) {
    CReportCell& cell = AppendCell(FormatMoney(-amount, 0));
    cell.alignment = kAlignRight;
    return cell;
}

CReportCell& CReportDef::AddRateCell(const RateSpec& rate) { return AppendCell(RateString(rate)); }

CReportCell& CReportDef::AddDateCell(CSDate date, const CStrDateA* events) {
    return AppendCell(FormatSDate(date, events));
}

// A negative column selects the current cell and overrides whatever row was passed. The current
// cell need not lie in the current row: after AddTextRow, CellAt() is the text cell, but CellAt(0)
// looks in the empty plain row below it and gives null.
CReportCell* CReportDef::CellAt(int column, int row) {
    if (column < 0) {
        row = m_currentCellRow;
        column = m_currentCellColumn;
    } else if (row < 0) {
        row = m_currentRow;
    }
    if (row < 0 || row >= GetRowCount() || column < 0) return nullptr;
    std::vector<CReportCell>& cells = m_rows[static_cast<size_t>(row)].cells;
    if (column >= static_cast<int>(cells.size())) return nullptr;
    return &cells[static_cast<size_t>(column)];
}

// Like the three setters below, does nothing when the address names no cell.
void CReportDef::SetCellFont(int font, int column, int row) {
    if (CReportCell* cell = CellAt(column, row)) cell->font = font;
}

void CReportDef::SetCellAlignment(int32_t alignment, int column, int row) {
    if (CReportCell* cell = CellAt(column, row)) cell->alignment = alignment;
}

void CReportDef::SetCellColour(ReportColour colour, int column, int row) {
    if (CReportCell* cell = CellAt(column, row)) cell->colour = colour;
}

void CReportDef::SetCellIndent(int32_t indent, int column, int row) {
    if (CReportCell* cell = CellAt(column, row)) cell->indent = indent;
}
