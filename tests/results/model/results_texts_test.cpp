// The shipped texts the results name by number: each exists and holds
// exactly the placeholders its caller fills, so no "%2" is left showing and
// no filled value is dropped.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "core/string_db.h"
#include "core/text_string_table.h"

namespace results_texts_test {

// Says which of the two stores a number is looked up in. The string database and the string table
// are separate files with their own numbering, so a number means nothing without its source.
enum class Source { Table, Db };

// One text as its caller relies on it. The test compares the placeholders found in the shipped
// text with the set given here, so an entry has to be changed together with the code that fills
// the text.
struct Text {
    Source source;
    uint32_t id;
    // The digits the caller fills, and not a copy of what the text happens to hold: taken from the
    // text, the comparison could never fail. An empty set claims that the text is shown as it is,
    // without any "%1" to "%9" in it.
    std::set<int> placeholders;
    // Says where the text is used. It goes into the failure trace only and has no effect on the
    // checks.
    const char* caller;
};

// A text the results start to use by number needs an entry here, or nothing in this test notices
// when it is missing. The set lists distinct digits, so {1, 2} for 6583 stands for a text that
// needs both the first and the last year, whatever their order or how often each appears. For 6566
// the {1} means that the user's possessive is the one value filled in, while 6567, for a couple,
// takes the user's name as 1 and the spouse's possessive as 2.
const Text kTexts[] = {
    {Source::Db, 23, {}, "the action steps' joining word between entries 600 and 601"},
    {Source::Db, 35, {}, "the dispatcher's closing note in today's dollars"},
    {Source::Db, 39, {}, "title of report 81"},
    {Source::Db, 40, {}, "title of report 82"},
    {Source::Db, 41, {}, "title of report 83"},
    {Source::Db, 42, {}, "title of report 84"},
    {Source::Db, 43, {}, "title of report 85"},
    {Source::Db, 44, {}, "title of report 86"},
    {Source::Db, 45, {}, "title of report 87"},
    {Source::Db, 46, {}, "title of report 100"},
    {Source::Db, 47, {}, "title of report 105"},
    {Source::Db, 48, {}, "title of report 101"},
    {Source::Db, 49, {}, "title of report 106"},
    {Source::Db, 576, {1}, "the red lead row, the alert's text"},
    {Source::Db, 577, {1}, "the blue lead row, the caution's text"},
    {Source::Table, 6100, {}, "the options dialog: start after end"},
    {Source::Table, 6103, {}, "suffix of graphs"},
    {Source::Table, 6104, {}, "suffix of reports"},
    {Source::Table, 6105, {}, "suffix of tables"},
    {Source::Table, 6137, {}, "the options dialog: an end year in the past"},
    {Source::Table, 6361, {}, "the options dialog: an unreadable year"},
    {Source::Table, 6441, {}, "title of graph 45"},
    {Source::Table, 6442, {}, "title of graph 41"},
    {Source::Table, 6443, {}, "title of graph 40"},
    {Source::Table, 6444, {}, "title of graph 46"},
    {Source::Table, 6445, {}, "title of graph 42"},
    {Source::Table, 6446, {}, "title of graph 44"},
    {Source::Table, 6447, {}, "title of graph 43"},
    {Source::Table, 6482, {}, "drill-down: no early-withdrawal penalty"},
    {Source::Table, 6485, {}, "drill-down: why withdrawals are made"},
    {Source::Table, 6495, {}, "title of report 52"},
    {Source::Table, 6504, {}, "title of table 1 and graph 30"},
    {Source::Table, 6513, {}, "title of table 3 and graph 32"},
    {Source::Table, 6521, {}, "title of table 2 and graph 31"},
    {Source::Table, 6525, {}, "title of table 11"},
    {Source::Table, 6540, {}, "title of graph 37"},
    {Source::Table, 6549, {}, "title of table 7 and graph 36"},
    {Source::Table, 6564, {}, "title of table 6 and graph 35"},
    {Source::Table, 6566, {1}, "the plan's title: the user's possessive"},
    {Source::Table, 6567, {1, 2}, "the plan's title: the user's name, the spouse's possessive"},
    {Source::Table, 6574, {}, "title of table 4 and graph 33"},
    {Source::Table, 6577, {}, "title of table 10"},
    {Source::Table, 6598, {}, "title of table 5 and graph 34"},
    {Source::Table, 6873, {1}, "the progress step: the report's title"},
    {Source::Table, 6898, {}, "the options dialog: a start year in the past"},
    {Source::Table, 6912, {}, "the options dialog: a year after the plan's end"},
    {Source::Table, 6913, {}, "the options dialog: a year before the earliest birth"},
    {Source::Table, 61307, {}, "the results page's options dialog title"},
    {Source::Table, 4025, {}, "a cash-flow table's label"},
    {Source::Table, 4026, {}, "a cash-flow table's label"},
    {Source::Table, 4037, {}, "a cash-flow table's label"},
    {Source::Table, 6492, {}, "line 31's note: a return above the frontier"},
    {Source::Table, 6493, {1}, "line 31's note: a return below the frontier, the rate"},
    {Source::Table, 6494, {}, "a cash-flow table's label"},
    {Source::Table, 6497, {1}, "heading line: the person's possessive"},
    {Source::Table, 6498, {}, "a cash-flow table's label"},
    {Source::Table, 6499, {}, "a cash-flow table's label"},
    {Source::Table, 6501, {}, "a cash-flow table's label"},
    {Source::Table, 6502, {}, "a cash-flow table's label"},
    {Source::Table, 6505, {}, "line 31: a class without a reference"},
    {Source::Table, 6508, {}, "a cash-flow table's label"},
    {Source::Table, 6509, {}, "a cash-flow table's label"},
    {Source::Table, 6510, {}, "an empty table"},
    {Source::Table, 6511, {}, "a cash-flow table's label"},
    {Source::Table, 6514, {}, "a cash-flow table's label"},
    {Source::Table, 6515, {}, "a cash-flow table's label"},
    {Source::Table, 6517, {}, "a cash-flow table's label"},
    {Source::Table, 6518, {}, "a cash-flow table's label"},
    {Source::Table, 6520, {}, "a cash-flow table's label"},
    {Source::Table, 6522, {}, "a cash-flow table's label"},
    {Source::Table, 6523, {}, "a cash-flow table's label"},
    {Source::Table, 6524, {}, "a cash-flow table's label"},
    {Source::Table, 6526, {}, "a cash-flow table's label"},
    {Source::Table, 6527, {}, "a cash-flow table's label"},
    {Source::Table, 6528, {}, "a cash-flow table's label"},
    {Source::Table, 6529, {}, "a cash-flow table's label"},
    {Source::Table, 6530, {}, "a cash-flow table's label"},
    {Source::Table, 6531, {}, "a cash-flow table's label"},
    {Source::Table, 6533, {}, "a cash-flow table's label"},
    {Source::Table, 6534, {}, "a cash-flow table's label"},
    {Source::Table, 6535, {}, "a cash-flow table's label"},
    {Source::Table, 6536, {}, "a cash-flow table's label"},
    {Source::Table, 6537, {}, "a cash-flow table's label"},
    {Source::Table, 6538, {}, "a cash-flow table's label"},
    {Source::Table, 6539, {}, "a cash-flow table's label"},
    {Source::Table, 6541, {}, "a cash-flow table's label"},
    {Source::Table, 6542, {}, "a cash-flow table's label"},
    {Source::Table, 6543, {}, "a cash-flow table's label"},
    {Source::Table, 6544, {}, "heading line in monthly mode"},
    {Source::Table, 6545, {}, "a monthly column's heading"},
    {Source::Table, 6546, {}, "a cash-flow table's label"},
    {Source::Table, 6547, {}, "a cash-flow table's label"},
    {Source::Table, 6550, {}, "a cash-flow table's label"},
    {Source::Table, 6551, {}, "a cash-flow table's label"},
    {Source::Table, 6552, {}, "a cash-flow table's label"},
    {Source::Table, 6553, {}, "a cash-flow table's label"},
    {Source::Table, 6554, {}, "a cash-flow table's label"},
    {Source::Table, 6555, {}, "a cash-flow table's label"},
    {Source::Table, 6556, {}, "a cash-flow table's label"},
    {Source::Table, 6557, {}, "a cash-flow table's label"},
    {Source::Table, 6558, {}, "a cash-flow table's label"},
    {Source::Table, 6559, {}, "a cash-flow table's label"},
    {Source::Table, 6560, {}, "a cash-flow table's label"},
    {Source::Table, 6568, {}, "a cash-flow table's label"},
    {Source::Table, 6569, {}, "a cash-flow table's label"},
    {Source::Table, 6572, {}, "line 31's note over all portfolios"},
    {Source::Table, 6573, {1, 2}, "line 31's block: the label, the rate"},
    {Source::Table, 6575, {}, "a cash-flow table's label"},
    {Source::Table, 6578, {}, "a cash-flow table's label"},
    {Source::Table, 6579, {}, "a cash-flow table's label"},
    {Source::Table, 6580, {}, "a cash-flow table's label"},
    {Source::Table, 6583, {1, 2}, "the title's years: first, last"},
    {Source::Table, 6584, {}, "a cash-flow table's label"},
    {Source::Table, 6585, {}, "a cash-flow table's label"},
    {Source::Table, 6586, {}, "a cash-flow table's label"},
    {Source::Table, 6587, {}, "a cash-flow table's label"},
    {Source::Table, 6588, {}, "a cash-flow table's label"},
    {Source::Table, 6590, {}, "the today's-dollars note"},
    {Source::Table, 6592, {}, "a cash-flow table's label"},
    {Source::Table, 6593, {}, "a cash-flow table's label"},
    {Source::Table, 6594, {}, "a cash-flow table's label"},
    {Source::Table, 6595, {}, "a cash-flow table's label"},
    {Source::Table, 6599, {}, "a cash-flow table's label"},
    {Source::Table, 6600, {}, "heading line in yearly mode"},
    {Source::Table, 6601, {}, "a yearly column's heading in monthly mode"},
    {Source::Table, 6602, {}, "heading line: years from now"},
    {Source::Table, 6874, {}, "a cash-flow table's label"},
    {Source::Table, 50074, {}, "a cash-flow table's label"},
    {Source::Table, 50081, {}, "a cash-flow table's label"},
    {Source::Table, 50091, {}, "a cash-flow table's label"},
    {Source::Table, 50105, {}, "a cash-flow table's label"},
    {Source::Table, 50110, {}, "a cash-flow table's label"},
    {Source::Table, 50111, {}, "a cash-flow table's label"},
    {Source::Table, 50112, {}, "a cash-flow table's label"},
    {Source::Table, 50137, {}, "drill-down: the minimum withdrawal reinvested"},
    {Source::Table, 50174, {}, "a cash-flow table's label"},
    {Source::Table, 50175, {}, "a cash-flow table's label"},
    {Source::Table, 50180, {}, "a cash-flow table's label"},
    {Source::Table, 50202, {}, "a cash-flow table's label"},
    {Source::Table, 50229, {}, "a cash-flow table's label"},
    {Source::Table, 50230, {}, "a cash-flow table's label"},
    {Source::Table, 50231, {}, "a cash-flow table's label"},
    {Source::Table, 50232, {1}, "line 18: the person's possessive"},
    {Source::Table, 50233, {}, "a cash-flow table's label"},
    {Source::Table, 50234, {}, "a cash-flow table's label"},
    {Source::Table, 50255, {}, "a cash-flow table's label"},
    {Source::Table, 50298, {}, "a cash-flow table's label"},
    {Source::Table, 50299, {}, "a cash-flow table's label"},
    {Source::Table, 61317, {}, "line 53's subtotal in today's dollars"},
};

// Collects the digits that follow a percent sign. "%1 to %2" gives {1, 2}, and "%2, %1, %2" gives
// the same set, since order and repeats are lost. One digit is read at a time, so "%10" counts as
// placeholder 1.
std::set<int> PlaceholdersOf(const std::string& text) {
    std::set<int> found;
    // The bound at + 1 < size ends the scan at a percent sign that closes the text, as in "up 5%",
    // where no character follows to be read. The next search starts one past the sign found, so a
    // doubled sign is looked at twice: in "%%1" the first is followed by another sign and is
    // skipped, and the second yields 1. "%0" and a sign followed by a space or a letter count as
    // plain text.
    for (size_t at = text.find('%'); at != std::string::npos && at + 1 < text.size(); at = text.find('%', at + 1))
        if (text[at + 1] >= '1' && text[at + 1] <= '9') found.insert(text[at + 1] - '0');
    return found;
}

// Reads both stores directly from the runtime directory and checks each entry three ways: it
// exists, it is not empty, and its placeholders are exactly the expected ones. Equality catches
// both directions, a placeholder nobody fills and a value with no place to go.
TEST(ResultsTexts, EveryTextExistsWithThePlaceholdersItsCallerFills) {
    const std::string runtime = MOX_RUNTIME_DIR;
    CStringDb db;
    // Without the file every lookup would fail for the same reason, so the test stops here with
    // one failure instead of one for each entry.
    ASSERT_TRUE(db.Open(runtime + "/moxstr.sdb"));
    CStringTable table;
    // The string table comes from another file than the database and is loaded whole before the
    // loop, as the entries of both sources are checked in one pass.
    ASSERT_TRUE(table.Load(runtime + "/moxres.rdb"));
    for (const Text& t : kTexts) {
        // Names the store, the number and the caller in any failure below. The trace lasts to the
        // end of the loop's body, so each entry reports under its own name.
        SCOPED_TRACE(std::string(t.source == Source::Db ? "database " : "string table ") + std::to_string(t.id) + ", " +
                     t.caller);
        // Stays without a value when the chosen lookup finds nothing, which lets both stores share
        // the one check for a missing text.
        std::optional<std::string> text;
        if (t.source == Source::Db) {
            text = db.Read(t.id);
        } else if (const std::optional<std::string_view> found = table.Find(t.id)) {
            // The table hands out a view and the database a string. Copying the view into a string
            // gives the checks below one type to work on, whichever store the text came from.
            text = std::string(*found);
        }
        // Has to be an ASSERT, because the lines below dereference the optional. It also leaves
        // the test at the first missing text, so the entries after it are not looked at until that
        // one is back.
        ASSERT_TRUE(text.has_value()) << "missing";
        // A text can exist and still be blank. For an entry without placeholders the comparison
        // below would accept that, since a blank text has none either.
        EXPECT_FALSE(text->empty());
        // Prints the text itself on a mismatch, so that a wrong placeholder can be told from a
        // wrong number. Being an EXPECT, it lets the loop go on to the remaining entries.
        EXPECT_EQ(PlaceholdersOf(*text), t.placeholders) << '"' << *text << '"';
    }
}

}  // namespace results_texts_test
