#pragma once
// CReportDef: the report row store. Whoever composes a text report (the
// document's report builders, every plan object's AddReportRows and
// AddReportNotes) appends rows and cells here; the report control reads them
// back and draws them. Composing never draws, so the store is plain data and
// lives below everything that fills it.
//
// Headings are provisional: a section heading (type 3) or a column-heading
// row (type 2) survives only when a data row follows it. Two anchors keep
// track of where the next section heading and the next column headings go;
// a data row moves both past itself, and Finish cuts the rows back to the
// smaller anchor, dropping trailing headings that got no data.
//
// The 16-bit build flags are set by the report builder and read by the plan
// objects: bit 1 asks for heading cells, bit 2 for detail rows, bit 8 for
// date-check warning rows, bit 32 for advice rows; bits 0x40-0x400 pick the
// notes of registered contributions; bit 0 marks the first of several
// objects adding rows in one walk.
//
// Texts by number come from the string database, with the partner
// substitutions applied.
//
// The store carries the report's display options: its own, or the caller's
// when a page shares one options object among several controls. Core cannot
// name the plan document, so whoever builds the store hands it the composer
// that fills it.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/display_options.h"
#include "core/month_date.h"

class RateSpec;

// The string database's text id with "%1".."%5" filled from the texts, when
// any is given; a text beyond the fifth is ignored.
std::string FormatDbText(uint32_t id, std::initializer_list<std::string_view> texts = {});

// A cell colour as Windows writes it: red in the low byte, then green, then blue.
using ReportColour = uint32_t;
constexpr ReportColour ReportRgb(uint8_t red, uint8_t green, uint8_t blue) {
    return static_cast<ReportColour>(red) | (static_cast<ReportColour>(green) << 8) |
           (static_cast<ReportColour>(blue) << 16);
}
// The colour the engine gives the row's type.
constexpr ReportColour kEngineColour = ReportRgb(1, 1, 1);
constexpr ReportColour kReportRed = ReportRgb(255, 0, 0);
constexpr ReportColour kReportBlue = ReportRgb(0, 0, 255);

enum ReportRowType : int16_t {
    kRowPlain = 0,           // free cells; consecutive requests continue the same row
    kRowColumnHeading = 2,   // provisional; right after the current section heading
    kRowSectionHeading = 3,  // provisional; replaces a section heading that got no data
    kRowText = 4,            // body text only: no heading cell
    kRowObject = 5,          // holds an embedded graph or report
    kRowDetail = 6,          // a label in the heading cell, values in the body cells
    kRowTotal = 7,           // a total line of a table section
};

// Bits of the build flags that plan objects test.
constexpr uint16_t kReportHeadingCells = 1;
constexpr uint16_t kReportDetailRows = 2;
constexpr uint16_t kReportDateChecks = 8;
constexpr uint16_t kReportAdvice = 32;

// Cell alignments; -1 leaves the column's default.
constexpr int32_t kAlignDefault = -1;
constexpr int32_t kAlignLeft = 0;
constexpr int32_t kAlignCentre = 1;
constexpr int32_t kAlignRight = 2;

// The toolkit's shared font the coloured text rows use.
constexpr int kColouredTextFont = 3;

struct CReportCell {
    std::string text;
    // A toolkit font number; none means the engine's font for the row.
    std::optional<int> font;
    int32_t alignment = kAlignDefault;
    ReportColour colour = kEngineColour;
    // Indent steps of the engine's unit width; -1 none.
    int32_t indent = -1;
};

// What an object row embeds, described below the windows: the window side
// makes the graph or report control from it by class name the first time it
// counts the rows, and gives it to the row.
struct CEmbeddedControlSpec {
    // The run-time class name of the control.
    std::string className;
    int16_t reportId = -1;
    // The options the control is built over and only points to: the store's
    // own, or others that outlive the store. Null: the control makes and owns
    // default options, with totalsOnly below.
    CDisplayOptions* sharedOptions = nullptr;
    bool totalsOnly = true;
};

// The control the window side made for an object row; the row owns it and
// deletes it with itself.
class CEmbeddedControl {
public:
    virtual ~CEmbeddedControl() = default;
};

// In every row type but text and object rows, cell 0 is the heading cell and
// cell i + 1 body column i; in a text row cell i is body column i.
struct CReportRow {
    int16_t type = kRowPlain;
    std::vector<CReportCell> cells;
    // Object rows only.
    std::optional<CEmbeddedControlSpec> embedded;
    std::unique_ptr<CEmbeddedControl> control;
};

class CReportDef;
// Fills a store for its report id: the report's builder over its plan.
using ReportComposer = std::function<void(CReportDef&)>;

class CReportDef {
public:
    // A store made for a report control starts with id -1 and every flag set
    // until the control and the builder set them. This one makes and owns
    // default options.
    explicit CReportDef(int16_t reportId = -1, uint16_t buildFlags = 0xFFFF);
    // Over the caller's options, which outlive the store.
    explicit CReportDef(CDisplayOptions& options, int16_t reportId = -1, uint16_t buildFlags = 0xFFFF);
    // A copy owns its options, with the other's values, and takes the titles,
    // the id and the flags but no rows: it is rebuilt by composing it again.
    CReportDef(const CReportDef& other);
    // Empties the rows; the titles, the id and the flags are taken, and the
    // other's option values copied into this store's options object.
    CReportDef& operator=(const CReportDef& other);
    ~CReportDef();

    CDisplayOptions& GetOptions() { return *m_options; }
    const CDisplayOptions& GetOptions() const { return *m_options; }

    const std::string& GetTitle() const { return m_title; }
    void SetTitle(std::string title) { m_title = std::move(title); }
    const std::string& GetPrintTitle() const { return m_printTitle; }
    void SetPrintTitle(std::string title) { m_printTitle = std::move(title); }
    int16_t GetReportId() const { return m_reportId; }
    void SetReportId(int16_t id) { m_reportId = id; }
    uint16_t GetBuildFlags() const { return m_buildFlags; }
    void SetBuildFlags(uint16_t flags) { m_buildFlags = flags; }
    bool TestBuildFlags(uint16_t bits) const { return (m_buildFlags & bits) != 0; }

    // Deletes every row, sets both anchors to 0 and forgets the current row
    // and cell; the section marks stay.
    void Clear();
    // Cuts the rows to the smaller anchor: trailing provisional headings go.
    void Finish();
    // Clear, let the composer fill the store, Finish.
    void Build(const ReportComposer& compose);

    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    const CReportRow& GetRow(int index) const { return m_rows[static_cast<size_t>(index)]; }

    // Makes a row of the type current and returns it. A plain row asked for
    // while the current row is plain is that row; a column-heading row goes
    // at the sub-heading anchor and a section heading at the section anchor,
    // replacing what lies there and cutting every row after it; any other row
    // is appended and moves both anchors past itself. References handed out
    // stay valid only until the next row or cell is added.
    CReportRow& NewRow(int16_t type);

    // A text row with one cell, then a plain row, so that a blank line
    // follows. The text cell stays the current cell.
    CReportCell& AddTextRow(std::string_view text);
    CReportCell& AddDbTextRow(uint32_t id);
    // The database text with "%1".."%5" filled when any text is given.
    CReportCell& AddDbFormatRow(uint32_t id, std::initializer_list<std::string_view> texts = {});
    // A text row with one cell in the coloured-text font; no plain row follows.
    CReportCell& AddColoredTextRow(std::string_view text, ReportColour colour);
    // Database text 576 (red) or 577 (blue) with "%1" the database text id.
    CReportCell& AddRedTextRow(uint32_t id);
    CReportCell& AddBlueTextRow(uint32_t id);
    CReportCell& AddColoredDbFormatRow(uint32_t id, std::string_view text, ReportColour colour);

    // An object row holding the description of an embedded control.
    CReportRow& AddObjectRow(CEmbeddedControlSpec control);
    // The row gives up its embedded control, if any, and owns this one.
    void SetRowControl(int row, std::unique_ptr<CEmbeddedControl> control);

    // Both anchors move to the end: the headings so far become permanent.
    void KeepProvisionalRows();
    // A section that may stay empty: the start mark before its heading, the
    // body mark after it; EndSection cuts it off again (returning false) when
    // no row was added after the body mark, else keeps it (true).
    void MarkSectionStart();
    void MarkSectionBody();
    bool EndSection();

    // Cells, appended to the current row (a plain row is opened when there
    // is none); each becomes the current cell.
    CReportCell& AddCell();
    CReportCell& AddTextCell(std::string_view text);
    CReportCell& AddDbTextCell(uint32_t id);
    CReportCell& AddDbFormatCell(uint32_t id, std::initializer_list<std::string_view> texts = {});
    // Right-aligned.
    CReportCell& AddNumberCell(int32_t number);
    // Right-aligned money, grouped; with the currency, as ShowCurrency
    // writes it (the symbol where the regional settings put it), else with
    // its trailing zero decimals kept when asked.
    CReportCell& AddMoneyCell(double amount, bool currency, int decimals, bool keepZeros);
    // Right-aligned "-" and the amount in whole dollars: the amount taken
    // away. One that rounds to nothing reads "0", not "-0".
    CReportCell& AddMinusMoneyCell(double amount);
    CReportCell& AddRateCell(const RateSpec& rate);
    // A date naming an event reads in the event dates given (FormatSDate).
    CReportCell& AddDateCell(CSDate date, const CStrDateA* events);

    // The cell at a column of a row: column -1 is the current cell, row -1
    // the current row. Null for an address that names no cell.
    CReportCell* CellAt(int column = -1, int row = -1);
    void SetCellFont(int font, int column = -1, int row = -1);
    void SetCellAlignment(int32_t alignment, int column = -1, int row = -1);
    void SetCellColour(ReportColour colour, int column = -1, int row = -1);
    void SetCellIndent(int32_t indent, int column = -1, int row = -1);

private:
    CReportRow& PlaceRow(int index, int16_t type);
    CReportCell& AppendCell(std::string text);
    // Keeps the rows before count; anchors, current row and cell that pointed
    // past them are pulled back.
    void CutRows(int count);

    std::string m_title;
    std::string m_printTitle;
    int16_t m_reportId;
    uint16_t m_buildFlags;
    // Set when the store made its options; m_options points to them or to
    // the caller's.
    std::unique_ptr<CDisplayOptions> m_ownOptions;
    CDisplayOptions* m_options;
    std::vector<CReportRow> m_rows;
    int m_currentRow = -1;
    int m_currentCellRow = -1;
    int m_currentCellColumn = -1;
    int m_sectionAnchor = 0;
    int m_subHeadingAnchor = 0;
    int m_sectionStartMark = -1;
    int m_sectionBodyMark = -1;
};
