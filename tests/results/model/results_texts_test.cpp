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

enum class Source { Table, Db };

struct Text {
    Source source;
    uint32_t id;
    std::set<int> placeholders;
    const char* caller;
};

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
};

std::set<int> PlaceholdersOf(const std::string& text) {
    std::set<int> found;
    for (size_t at = text.find('%'); at != std::string::npos && at + 1 < text.size(); at = text.find('%', at + 1))
        if (text[at + 1] >= '1' && text[at + 1] <= '9') found.insert(text[at + 1] - '0');
    return found;
}

TEST(ResultsTexts, EveryTextExistsWithThePlaceholdersItsCallerFills) {
    const std::string runtime = MOX_RUNTIME_DIR;
    CStringDb db;
    ASSERT_TRUE(db.Open(runtime + "/moxstr.sdb"));
    CStringTable table;
    ASSERT_TRUE(table.Load(runtime + "/moxres.rdb"));
    for (const Text& t : kTexts) {
        SCOPED_TRACE(std::string(t.source == Source::Db ? "database " : "string table ") + std::to_string(t.id) + ", " +
                     t.caller);
        std::optional<std::string> text;
        if (t.source == Source::Db) {
            text = db.Read(t.id);
        } else if (const std::optional<std::string_view> found = table.Find(t.id)) {
            text = std::string(*found);
        }
        ASSERT_TRUE(text.has_value()) << "missing";
        EXPECT_FALSE(text->empty());
        EXPECT_EQ(PlaceholdersOf(*text), t.placeholders) << '"' << *text << '"';
    }
}

}  // namespace results_texts_test
