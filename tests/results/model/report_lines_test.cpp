// The rows as the results' tests compare them: each cell's looks written
// beside its text where they are not the engine's defaults, and a
// comparison that names the first row that differs.

#include "tests/plan/report_lines.h"

#include <gtest/gtest.h>

namespace report_lines_test {

TEST(ReportLines, CellLooksAndTheFirstDifference) {
    CReportDef report;
    report.AddColoredTextRow("Watch out", kReportRed);
    report.NewRow(kRowDetail);
    report.AddTextCell("Savings");
    report.SetCellIndent(2);
    report.AddNumberCell(1200);
    report.SetCellFont(21);
    const Lines looks = {"4:Watch out{font 3, colour 255,0,0}/", "6:Savings{indent 2}/1200{font 21, align 2}/"};
    EXPECT_TRUE(SameLines(looks, ReportLines(report, CellDetail::Looks)));
    EXPECT_TRUE(SameLines({"4:Watch out/", "6:Savings/1200/"}, ReportLines(report)));

    const ::testing::AssertionResult changed = SameLines({"4:Watch out/", "6:Savings/1300/"}, ReportLines(report));
    EXPECT_FALSE(changed);
    EXPECT_STREQ(changed.message(), "row 1:\n  expected 6:Savings/1300/\n  found    6:Savings/1200/");
    const ::testing::AssertionResult shorter = SameLines({"4:Watch out/"}, ReportLines(report));
    EXPECT_STREQ(shorter.message(), "1 rows expected, 2 found; row 1: found 6:Savings/1200/");
}

}  // namespace report_lines_test
