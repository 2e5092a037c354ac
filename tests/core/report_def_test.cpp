#include "core/report_def.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/growth_rate.h"
#include "string_db_fixture.h"

namespace {

// The rows as "type:first cell text" for a compact comparison.
std::vector<std::string> Rows(const CReportDef& report) {
    std::vector<std::string> rows;
    for (int i = 0; i < report.GetRowCount(); ++i) {
        const CReportRow& row = report.GetRow(i);
        rows.push_back(std::to_string(row.type) + ":" + (row.cells.empty() ? "" : row.cells[0].text));
    }
    return rows;
}

void AddRow(CReportDef& report, int16_t type, const char* text) {
    report.NewRow(type);
    report.AddTextCell(text);
}

using Lines = std::vector<std::string>;

TEST(ReportDef, HeadingsSurviveOnlyWhenDataFollows) {
    struct Case {
        std::vector<std::pair<int16_t, const char*>> rows;
        Lines expected;
        const char* why;
    };
    const Case cases[] = {
        {{{3, "first"}, {3, "second"}, {6, "a"}, {6, "b"}},
         {"3:second", "6:a", "6:b"},
         "an empty section's heading is overwritten in its place"},
        {{{3, "heading"}, {0, "x"}, {0, "y"}}, {}, "plain rows after a heading stay provisional"},
        {{{3, "section"}, {2, "columns"}, {6, "detail"}, {7, "total"}},
         {"3:section", "2:columns", "6:detail", "7:total"},
         "every kind stays once data follows"},
        {{{3, "section"}, {2, "old columns"}, {2, "new columns"}, {6, "detail"}},
         {"3:section", "2:new columns", "6:detail"},
         "column headings without data between are replaced"},
        {{{6, "a"}, {3, "trailing"}, {2, "columns"}}, {"6:a"}, "trailing headings are cut"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CReportDef report(81, 2);
        for (const auto& [type, text] : c.rows) AddRow(report, type, text);
        report.Finish();
        EXPECT_EQ(Rows(report), c.expected);
    }
}

TEST(ReportDef, PlainRowsContinueAndFollowTextRows) {
    CReportDef report;
    AddRow(report, kRowDetail, "detail");
    report.NewRow(kRowPlain);
    report.NewRow(kRowPlain);
    EXPECT_EQ(report.GetRowCount(), 2) << "two requests after a detail row give one blank row";

    ScopedStringDb db({{7, "Paragraph %1"}});
    CReportCell& text = report.AddDbFormatRow(7, {"one"});
    text.alignment = kAlignCentre;
    report.SetCellColour(kReportBlue);
    report.AddDbTextRow(7);
    report.Finish();
    EXPECT_EQ(Rows(report), (Lines{"6:detail", "0:", "4:Paragraph one", "0:", "4:Paragraph %1", "0:"}))
        << "a blank plain row follows each text row; no text leaves the markers";
    EXPECT_EQ(report.GetRow(2).cells[0].colour, kReportBlue) << "the text cell stayed current";
    EXPECT_TRUE(report.GetRow(3).cells.empty());
}

TEST(ReportDef, SectionsWithoutBodyAreCut) {
    for (bool withRow : {false, true}) {
        SCOPED_TRACE(withRow ? "a row after the body mark" : "nothing after the body mark");
        CReportDef report;
        AddRow(report, kRowDetail, "before");
        report.MarkSectionStart();
        AddRow(report, kRowSectionHeading, "heading");
        report.MarkSectionBody();
        if (withRow) AddRow(report, kRowDetail, "row");
        EXPECT_EQ(report.EndSection(), withRow);
        report.Finish();
        EXPECT_EQ(Rows(report), (withRow ? Lines{"6:before", "3:heading", "6:row"} : Lines{"6:before"}));
        AddRow(report, kRowDetail, "after");
        EXPECT_EQ(report.GetRow(report.GetRowCount() - 1).cells[0].text, "after");
    }
}

TEST(ReportDef, ColouredRowsAndCells) {
    ScopedStringDb db({{12, "Ended"}, {576, "<576|%1>"}, {577, "<577|%1>"}, {30, "%1 to %2"}});
    CReportDef report;
    const CReportCell& red = report.AddRedTextRow(12);
    EXPECT_EQ(red.text, "<576|Ended>");
    EXPECT_EQ(red.colour, kReportRed);
    EXPECT_EQ(red.font, kColouredTextFont);
    report.AddBlueTextRow(12);
    report.AddColoredDbFormatRow(30, "2030", ReportRgb(0, 128, 0));
    EXPECT_EQ(Rows(report), (Lines{"4:<576|Ended>", "4:<577|Ended>", "4:2030 to "})) << "no plain row between";
    EXPECT_EQ(report.GetRow(2).cells[0].colour, 0x008000u);

    report.NewRow(kRowDetail);
    const CReportCell& label = report.AddDbFormatCell(30, {"a", "b"});
    EXPECT_EQ(label.text, "a to b");
    EXPECT_EQ(label.colour, kEngineColour) << "the engine's colour and font by default";
    EXPECT_FALSE(label.font.has_value());
    EXPECT_EQ(label.alignment, kAlignDefault);
    EXPECT_EQ(label.indent, -1);
    EXPECT_EQ(report.AddNumberCell(-42).text, "-42");
    EXPECT_EQ(report.AddMoneyCell(1234567.4, true, 0, false).text, "$1,234,567");
    EXPECT_EQ(report.AddMinusMoneyCell(2500).text, "-2,500");
    EXPECT_EQ(report.AddDateCell(CSDate(2031, 6), nullptr).text, "6/2031");
    EXPECT_EQ(report.AddRateCell(RateSpec::Fixed(0.035)).alignment, kAlignDefault);
    const CReportRow& row = report.GetRow(3);
    EXPECT_EQ(row.cells[1].alignment, kAlignRight) << "numbers and money are right-aligned";
    EXPECT_EQ(row.cells[2].alignment, kAlignRight);
    EXPECT_EQ(row.cells[4].alignment, kAlignDefault) << "dates keep the column's alignment";
}

TEST(ReportDef, AMinusCellTakesTheAmountAwayAndReadsNothingAsZero) {
    struct Case {
        double amount;
        const char* shown;
    };
    const Case cases[] = {
        {2500.0, "-2,500"}, {0.6, "-1"}, {0.0, "0"}, {0.4, "0"}, {-0.4, "0"}, {-0.0, "0"}, {-75.0, "75"}, {1e-9, "0"},
    };
    for (const Case& c : cases) {
        CReportDef report;
        report.NewRow(kRowDetail);
        EXPECT_EQ(report.AddMinusMoneyCell(c.amount).text, c.shown) << c.amount;
    }
}

TEST(ReportDef, CellsAreAddressedByColumnAndRow) {
    CReportDef report;
    AddRow(report, kRowDetail, "a0");
    report.AddTextCell("a1");
    AddRow(report, kRowDetail, "b0");
    report.AddTextCell("b1");
    report.SetCellIndent(4);
    report.SetCellFont(1, 0);
    report.SetCellAlignment(kAlignCentre, 1, 0);
    report.SetCellColour(kReportRed, 5, 0);
    report.SetCellColour(kReportRed, 0, 9);
    EXPECT_EQ(report.GetRow(1).cells[1].indent, 4) << "column -1: the current cell";
    EXPECT_EQ(report.GetRow(1).cells[0].font, 1) << "row -1: the current row";
    EXPECT_EQ(report.GetRow(0).cells[1].alignment, kAlignCentre);
    EXPECT_EQ(report.CellAt(5, 0), nullptr) << "addresses that name no cell change nothing";
    EXPECT_EQ(report.CellAt(0, 9), nullptr);

    CReportDef empty;
    empty.AddTextCell("no row yet");
    EXPECT_EQ(Rows(empty), Lines{"0:no row yet"}) << "a cell without a row opens a plain one";
}

TEST(ReportDef, CopiesTakeSettingsButNoRows) {
    CReportDef report(85, 0x0A);
    report.SetTitle("Net worth");
    report.SetPrintTitle("Net worth (printed)");
    AddRow(report, kRowDetail, "row");
    CReportDef copy(report);
    CReportDef assigned;
    AddRow(assigned, kRowDetail, "old");
    assigned = report;
    for (const CReportDef* other : {&copy, &assigned}) {
        EXPECT_EQ(other->GetRowCount(), 0);
        EXPECT_EQ(other->GetReportId(), 85);
        EXPECT_EQ(other->GetBuildFlags(), 0x0A);
        EXPECT_EQ(other->GetTitle(), "Net worth");
        EXPECT_EQ(other->GetPrintTitle(), "Net worth (printed)");
    }
    EXPECT_EQ(CReportDef().GetBuildFlags(), 0xFFFF) << "a control's store asks for everything until told";
    report.Clear();
    EXPECT_EQ(report.GetRowCount(), 0);
}

TEST(ReportDef, OptionsAreOwnOrTheCallersAndCopiesTakeTheirValues) {
    EXPECT_EQ(CReportDef().GetOptions(), CDisplayOptions()) << "a store of its own starts with the defaults";

    CDisplayOptions shared;
    CReportDef overShared(shared, 86);
    EXPECT_EQ(&overShared.GetOptions(), &shared) << "the caller's options are used, not copied";
    shared.todaysDollars = true;
    shared.step = 5;

    // A copy and an assignment carry the values into their own object; the
    // caller's options are never replaced.
    CReportDef copy(overShared);
    EXPECT_NE(&copy.GetOptions(), &shared);
    EXPECT_EQ(copy.GetOptions(), shared);
    CDisplayOptions other;
    CReportDef assigned(other);
    assigned = overShared;
    EXPECT_EQ(&assigned.GetOptions(), &other) << "assignment keeps the store's own options object";
    EXPECT_EQ(other, shared) << "and copies the values into it";
    copy.GetOptions().step = 10;
    EXPECT_EQ(shared.step, 5) << "the copy's options are its own";
}

TEST(ReportDef, BuildEmptiesComposesAndCutsTrailingHeadings) {
    CReportDef report(101);
    AddRow(report, kRowDetail, "left from the last build");
    int16_t seenId = 0;
    report.Build([&](CReportDef& store) {
        seenId = store.GetReportId();
        EXPECT_EQ(store.GetRowCount(), 0) << "the store is empty when the composer starts";
        AddRow(store, kRowSectionHeading, "kept");
        AddRow(store, kRowDetail, "data");
        AddRow(store, kRowSectionHeading, "empty section");
    });
    EXPECT_EQ(seenId, 101);
    EXPECT_EQ(Rows(report), (Lines{"3:kept", "6:data"}));
}

// Counts the embedded controls alive, so the test sees the row delete its own.
struct CountedControl : CEmbeddedControl {
    explicit CountedControl(int& alive) : alive(alive) { ++alive; }
    ~CountedControl() override { --alive; }
    int& alive;
};

TEST(ReportDef, ObjectRowsDescribeTheirControlAndOwnIt) {
    CReportDef report(106, 4);
    report.AddTextRow("before");
    report.AddObjectRow({"CEFReportCtl", 10, &report.GetOptions(), true});
    report.AddObjectRow({"CAssetAllocRepCtl", 52, nullptr, false});
    report.AddTextRow("after");
    ASSERT_EQ(Rows(report), (Lines{"4:before", "0:", "5:", "5:", "4:after", "0:"}))
        << "an object row is a data row: it keeps the plain row before it";
    const CReportRow& schedule = report.GetRow(2);
    ASSERT_TRUE(schedule.embedded);
    EXPECT_EQ(schedule.embedded->className, "CEFReportCtl");
    EXPECT_EQ(schedule.embedded->reportId, 10);
    EXPECT_EQ(schedule.embedded->sharedOptions, &report.GetOptions());
    const CReportRow& rebalancing = report.GetRow(3);
    ASSERT_TRUE(rebalancing.embedded);
    EXPECT_EQ(rebalancing.embedded->sharedOptions, nullptr) << "its own options";
    EXPECT_FALSE(rebalancing.embedded->totalsOnly);

    int alive = 0;
    report.SetRowControl(2, std::make_unique<CountedControl>(alive));
    report.SetRowControl(3, std::make_unique<CountedControl>(alive));
    EXPECT_EQ(alive, 2);
    EXPECT_NE(report.GetRow(2).control, nullptr);
    CReportDef copy(report);
    EXPECT_EQ(copy.GetRowCount(), 0) << "a copy has no rows and so no controls";
    report.Build([](CReportDef&) {});
    EXPECT_EQ(alive, 0) << "the next build deletes the rows with their controls";
    {
        CReportDef gone;
        gone.AddObjectRow({"CEFReportCtl", 11, nullptr, true});
        gone.SetRowControl(0, std::make_unique<CountedControl>(alive));
        EXPECT_EQ(alive, 1);
    }
    EXPECT_EQ(alive, 0) << "and so does the store's end";
}

}  // namespace
