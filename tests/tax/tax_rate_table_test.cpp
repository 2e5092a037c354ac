/*
 * Checks how a tax rate table is read from a text file and when the built-in default table stands
 * in for it. TableText composes a well-formed file, the fixture's Read writes it to a temporary
 * folder and builds a CTaxRateTable from that path, and each test then queries the getters. A file
 * is taken whole or not at all, so the rejection tests end in ExpectDefault, which a half-loaded
 * table would fail. FailingFile skips the disk and hands the table a file object whose reads throw
 * partway.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/file.h"
#include "tax/tax_rate_table.h"
#include "tests/platform/base/temp_folder.h"
#include "tests/tax/shipped_data.h"

namespace {

const std::string kDefaultRegion = "U.S.A. Average";

// A table file of the given counts: bounds 0, 1000, 2000...; region r named
// "Region r" with A = r + 1 + bracket/10, B = 0.5 and C = 10 x (r + 1) + bracket.
std::string TableText(const std::string& regionCount, const std::string& bracketCount, int regions, int brackets,
                      const std::string& header = "BVP 2.0\n") {
    // Joins field(0) to field(brackets - 1) with commas and ends the line. With 0 brackets it
    // still gives an empty line, so the file keeps its line order.
    auto line = [&](auto field) {
        std::string text;
        for (int i = 0; i < brackets; ++i) text.append(i > 0 ? "," : "").append(field(i));
        return text + "\n";
    };
    std::string text = header + "2026\n" + regionCount + "\n" + bracketCount + "\n";
    text += line([](int i) { return std::to_string(i * 1000); });
    for (int r = 0; r < regions; ++r) {
        text += "Region " + std::to_string(r) + "\n";
        // The digit after the point is the bracket number modulo 10, so in region 0 bracket 12
        // reads 1.2, the same as bracket 2.
        text += line([r](int i) { return std::to_string(r + 1) + "." + std::to_string(i % 10); });
        text += line([](int) { return std::string("0.5"); });
        text += line([r](int i) { return std::to_string(10 * (r + 1) + i); });
    }
    return text;
}

// Writes counts that match the rows that follow. The longer overload takes them as text so that a
// test can write a count that is wrong or oddly formed.
std::string TableText(int regions, int brackets) {
    return TableText(std::to_string(regions), std::to_string(brackets), regions, brackets);
}

class TaxRateTableTest : public ShippedStringTableTest {
protected:
    // Every call uses the same path, so a test that loops over cases must finish with one table's
    // file before it reads the next.
    CTaxRateTable Read(const std::string& text) {
        const std::string path = m_folder / "TAXRATES.TBL";
        WriteText(path, text);
        return CTaxRateTable(path);
    }

    // The year tells the two sources apart: TableText writes 2026, while the default reports 0. A
    // rejected file that left its year behind would fail here.
    static void ExpectDefault(const CTaxRateTable& table) {
        EXPECT_TRUE(table.IsDefault());
        EXPECT_EQ(table.GetRegionCount(), 1u);
        EXPECT_EQ(table.GetBracketCount(), 7u);
        EXPECT_EQ(table.GetRegionName(0), kDefaultRegion);
        EXPECT_EQ(table.GetDataYear(), 0);
    }

    TempFolder m_folder;
};

TEST_F(TaxRateTableTest, DefaultTableHoldsItsFigures) {
    const CTaxRateTable table;
    ExpectDefault(table);
    EXPECT_EQ(table.GetRateA(0, 0), 6.0) << "5.70 rounded up";
    EXPECT_EQ(table.GetRateB(0, 0), 3.0) << "2.15 rounded up";
    // The two rates are rounded up before they are added: 6 + 3 = 9, whereas 5.70 + 2.15 = 7.85
    // would round up to only 8.
    EXPECT_EQ(table.GetAverageRatePercent(0, 0), 9.0);
    EXPECT_EQ(table.GetAverageRatePercent(0, 2), 15.0) << "10.38 and 3.09: a new plan's bracket";
    EXPECT_EQ(table.GetAverageRatePercent(0, 6), 37.0);
    EXPECT_EQ(table.GetThreshold(6), 300000.0);
    EXPECT_EQ(table.GetThreshold(99), 300000.0) << "beyond the count: the last bracket's bound";
    EXPECT_EQ(table.GetRegionName(5), kDefaultRegion) << "beyond the count: the last region's name";
    for (uint32_t bracket = 0; bracket < 7; ++bracket) EXPECT_EQ(table.GetRateC(0, bracket), 40.0) << bracket;
    EXPECT_EQ(table.MarginalRate(0, 99999999.99), 40.0) << "a missing file does not make the top rate 0";
}

TEST_F(TaxRateTableTest, FindsTheBracketOfAnIncome) {
    struct Case {
        double income;
        uint32_t bracket;
        const char* why;
    };
    // The bounds come from the default table, where bracket 1 starts at 30,000 and bracket 6, the
    // last, at 300,000.
    const Case kCases[] = {
        {30000.00, 1, "a bound belongs to the bracket that starts there"},
        {29999.99, 0, "just below a bound"},
        {1000000.0, 6, "the last bracket has no upper end"},
        {-5.0, 0, "below every bound"},
    };
    const CTaxRateTable table;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(table.FindBracket(c.income), c.bracket);
    }
}

TEST_F(TaxRateTableTest, AFileTakesThePlaceOfTheDefault) {
    const CTaxRateTable table = Read(TableText(2, 4));
    EXPECT_FALSE(table.IsDefault());
    EXPECT_EQ(table.GetDataYear(), 2026);
    EXPECT_EQ(table.GetRegionCount(), 2u);
    EXPECT_EQ(table.GetBracketCount(), 4u);
    EXPECT_EQ(table.GetRegionName(1), "Region 1");
    EXPECT_EQ(table.FindRegion("Region 1"), 1u);
    // An unknown name gives 0, the same answer as for the first region, so a caller cannot tell
    // the two apart by the index.
    EXPECT_EQ(table.FindRegion("region 1"), 0u) << "names compare exactly";
    EXPECT_EQ(table.GetThreshold(3), 3000.0);
    EXPECT_EQ(table.GetRateA(1, 0), 2.0);
    EXPECT_EQ(table.GetRateA(1, 1), 3.0) << "2.1 rounded up";
    EXPECT_EQ(table.GetRateB(1, 1), 1.0) << "0.5 rounded up";
    EXPECT_EQ(table.GetRateC(1, 1), 21.0);
    // 2,500 lies between the bounds 2,000 and 3,000, so it falls in bracket 2, whose C in region 0
    // is 10 x 1 + 2 = 12.
    EXPECT_EQ(table.MarginalRate(0, 2500.0), 12.0);
}

TEST_F(TaxRateTableTest, IndexesOutOfRangeFallBack) {
    const CTaxRateTable table = Read(TableText(1, 4));
    EXPECT_EQ(table.GetRateA(3, 2), 2.0) << "the last region's last bracket (1.3), not bracket 2 of region 0 (1.2)";
    EXPECT_EQ(table.GetRateA(0, 9), 2.0) << "a bracket beyond the count replaces both indexes too";
    // The file's own C figures run from 10 to 13, so 40 can only be a fixed fallback. Rate C does
    // not take the last entry as rate A does.
    EXPECT_EQ(table.GetRateC(1, 0), 40.0) << "a region beyond the count gives 40 %, like the table's percentages";
    EXPECT_EQ(table.GetRateC(0, 4), 40.0);
}

TEST_F(TaxRateTableTest, HeaderAndCountsDecideWhetherTheFileIsUsed) {
    struct Case {
        std::string text;
        bool used;
        const char* why;
    };
    // Apart from the last two, the rejected cases have as many rows as the table needs or as their
    // counts allow, so the header or the count alone decides. The limits are tested on both sides:
    // 52 and 53 regions, 20 and 21 brackets.
    const std::vector<Case> kCases = {
        {TableText("2", "4", 2, 4, "BVP 2.0\r\n"), true, "a CR LF header"},
        {TableText("2", "4", 2, 4, "BVP 2.0 \n"), false, "a header with a trailing blank"},
        {TableText("2", "4", 2, 4, "bvp 2.0\n"), false, "the header is case-sensitive"},
        {TableText(52, 2), true, "52 regions"},
        {TableText(53, 2), false, "53 regions"},
        {TableText(1, 20), true, "20 brackets"},
        {TableText(1, 21), false, "21 brackets"},
        {TableText("0", "4", 0, 4), false, "no region to fall back on"},
        {TableText("1", "0", 1, 0), false, "no bracket to fall back on"},
        {TableText("-1", "4", 1, 4), false, "a negative count is far above the limit as an unsigned number"},
        {TableText(" +2 regions", "4", 2, 4), true, "counts read as leading integers"},
        {"", false, "an empty file"},
        {"BVP 2.0\n2026\n1\n", false, "a file ending before the bracket count"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.why);
        const CTaxRateTable table = Read(c.text);
        EXPECT_EQ(table.IsDefault(), !c.used);
        if (!c.used) ExpectDefault(table);
    }
}

TEST_F(TaxRateTableTest, AFileCutShortLeavesNoTraceOfWhatWasRead) {
    // The search for a line end starts at size() - 2 to skip the newline that closes the text. It
    // finds the one after the B line, and the + 1 keeps it, so just "20,21,22,23" is dropped.
    std::string text = TableText(2, 4);
    // Up to and with the second region's B line: its C line is missing.
    text.erase(text.rfind('\n', text.size() - 2) + 1);
    const CTaxRateTable table = Read(text);
    ExpectDefault(table);
    EXPECT_EQ(table.FindRegion("Region 0"), 0u);
    // Region 0 was complete in the file and would have given A = 1, B = 1 and a second bound of
    // 1,000, so these figures show that the default was restored.
    EXPECT_EQ(table.GetRateA(0, 0), 6.0);
    EXPECT_EQ(table.GetRateB(0, 0), 3.0);
    EXPECT_EQ(table.GetThreshold(1), 30000.0);
}

TEST_F(TaxRateTableTest, MissingFileGivesTheDefault) { ExpectDefault(CTaxRateTable(m_folder / "nowhere.tbl")); }

TEST_F(TaxRateTableTest, FieldsAreNumbersBetweenSeparatorsOutsideQuotes) {
    const std::string text =
        "BVP 2.0\n2026\n1\n6\n"
        "0,100=200,300,400,500\n"
        "Smith, Jones \"and\" Co\n"
        "1.5,\"2,9\",  3.25e0,x4,-2\n"
        "7\n"
        "inf,nan,0x20,1e999,5.5\n";
    const CTaxRateTable table = Read(text);
    ASSERT_FALSE(table.IsDefault());
    EXPECT_EQ(table.GetRegionName(0), "Smith, Jones \"and\" Co") << "a name is never split";
    EXPECT_EQ(table.GetThreshold(2), 200.0) << "\"=\" separates too";
    // 1.5 and 3.25 are rounded up to 2 and 4. The comma inside the quotes does not split its
    // field, or -2 would not land at index 4. The sixth field is missing and reads 0.
    const double kA[] = {2, 0, 4, 0, -2, 0};
    const double kB[] = {7, 0, 0, 0, 0, 0};
    // 5.5 stays as it is: rate C is not rounded up like A and B.
    const double kC[] = {0, 0, 0, 0, 5.5, 0};
    for (uint32_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(table.GetRateA(0, i), kA[i]) << "quoted and non-numeric fields read 0";
        EXPECT_EQ(table.GetRateB(0, i), kB[i]) << "a short line reads its missing fields as 0";
        EXPECT_EQ(table.GetRateC(0, i), kC[i]) << "no infinities, NaNs or hexadecimal";
    }
}

TEST_F(TaxRateTableTest, ALongLineContinuesAsTheNextLine) {
    // A name of 1,030 characters: 1,023 fill the line buffer, the other seven
    // are read as the A line, and every later line moves up by one.
    const std::string text = "BVP 2.0\n2026\n1\n2\n0,10\n" + std::string(1030, 'n') + "\n1,2\n3,4\n5,6\n";
    const CTaxRateTable table = Read(text);
    ASSERT_FALSE(table.IsDefault());
    EXPECT_EQ(table.GetRegionName(0), std::string(1023, 'n'));
    // The seven leftover letters are no number, so A is 0. B then comes from "1,2" and C from
    // "3,4", while "5,6" is left over without making the table reject the file.
    EXPECT_EQ(table.GetRateA(0, 1), 0.0);
    EXPECT_EQ(table.GetRateB(0, 1), 2.0);
    EXPECT_EQ(table.GetRateC(0, 1), 4.0);
}

// A file whose reads fail once a number of bytes has been read, as a disk
// or network error would.
class FailingFile : public CMemFile {
public:
    FailingFile(const std::string& text, size_t failAt)
        : CMemFile(std::vector<uint8_t>(text.begin(), text.end())), m_failAt(failAt) {}
    // Throws before copying anything if the request would end beyond the limit, even when some of
    // its bytes lie below it. With a limit of 6,000, a request for 4,096 bytes succeeds at
    // position 0 and fails at 4,096.
    size_t Read(void* buffer, size_t count) override {
        if (GetPosition() + count > m_failAt) throw CFileException(CFileException::hardIO, 5, "TAXRATES.TBL");
        return CMemFile::Read(buffer, count);
    }

private:
    size_t m_failAt;
};

TEST_F(TaxRateTableTest, AReadFailingMidwayGivesTheDefault) {
    // Larger than one read of the reader, so the failure comes after the
    // first lines were taken.
    const std::string text = TableText(52, 20);
    ASSERT_GT(text.size(), 8192u);
    FailingFile file(text, text.size() / 2);
    const CTaxRateTable table(file);
    // The table's constructor must catch the CFileException itself, since an exception leaving it
    // would fail the test before this check.
    ExpectDefault(table);
}

}  // namespace
