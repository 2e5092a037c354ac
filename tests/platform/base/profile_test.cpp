/*
 * Checks reading, writing and deleting of keys in INI files, through the per-call functions and
 * through CProfileSnapshot. A snapshot reads the file once and answers from that text, while the
 * per-call functions must see the file as it now stands, even though a parsed file may be kept
 * between calls. The snapshot tests ask both the same questions so that their rules cannot drift
 * apart. Several writing tests compare the whole file text, since lines outside the change must
 * stay as they were.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/profile.h"
#include "tests/platform/base/temp_folder.h"

namespace {

// Windows line endings, a comment, blanks around keys and values, a quoted
// value, numbers with trailing text, and two sections.
const std::string kProfile =
    "; settings of the planner\r\n"
    "[Options]\r\n"
    "EnterAsTab = 1\r\n"
    "Beep=0\r\n"
    "\r\n"
    "  Name =  \"  Jean Tremblay  \"  \r\n"
    "Single=' x '\r\n"
    "Mixed=\"x'\r\n"
    "Ratio=12abc\r\n"
    "Word=abc\r\n"
    "Minus=-7 days\r\n"
    "Empty=\r\n"
    "Long=Saskatchewan\r\n"
    "Accent=Québec\r\n"
    "\r\n"
    "[Other]\r\n"
    "Key=other\r\n";

// Each test gets a new object and so a new folder and a fresh copy of the file. m_path is built
// from m_folder, so m_folder must be declared first.
class ProfileFile : public ::testing::Test {
protected:
    void SetUp() override { WriteText(m_path, kProfile); }
    TempFolder m_folder;
    std::string m_path = m_folder / "mox.ini";
};

struct StringCase {
    const char* section;
    const char* key;
    const char* fallback;
    // 0 means no limit; otherwise the value is cut to fit together with its terminator.
    size_t buffer;
    const char* value;
    const char* why;
};

TEST_F(ProfileFile, ReadsStrings) {
    // In the accent row a buffer of 4 leaves room for 3 bytes, but é takes bytes 3 and 4 of the
    // UTF-8 text, so the cut falls back to "Qu". The default goes through the same cut: 4 keeps
    // "Def".
    const StringCase cases[] = {
        {"options", "ENTERASTAB", "-", 0, "1", "section and key ignore case; blanks around both trimmed"},
        {"Options", "Missing", "dflt", 0, "dflt", "missing key gives the default"},
        {"Nowhere", "Beep", "dflt", 0, "dflt", "missing section gives the default"},
        {"Options", "Name", "", 0, "  Jean Tremblay  ", "quotes dropped, blanks inside kept"},
        {"Options", "Single", "", 0, " x ", "single quotes are dropped too"},
        {"Options", "Mixed", "", 0, "\"x'", "quotes that do not match stay"},
        {"Options", "Empty", "dflt", 0, "", "a present empty value is not the default"},
        {"Options", "Long", "", 5, "Sask", "a buffer of n keeps n - 1 characters"},
        {"Options", "Long", "", 1, "", "a buffer of 1 holds only the terminator"},
        {"Options", "Accent", "", 4, "Qu", "the cut never splits a character"},
        {"Options", "Nope", "Default", 4, "Def", "the default is cut too"},
        {"Other", "key", "", 0, "other", "a later section"},
        {"Options", "; settings of the planner", "dflt", 0, "dflt", "comments are no keys"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(GetPrivateProfileString(c.section, c.key, c.fallback, m_path, c.buffer), c.value);
    }
    EXPECT_EQ(GetPrivateProfileString("Options", "Beep", "dflt", m_folder / "absent.ini"), "dflt");
}

struct IntCase {
    const char* key;
    int fallback;
    int value;
    const char* why;
};

TEST_F(ProfileFile, ReadsIntegersFromLeadingDigits) {
    // A value without leading digits gives 0 and not the default; the default is for a key that is
    // missing or has an empty value.
    const IntCase cases[] = {
        {"EnterAsTab", 5, 1, "plain number"},
        {"Ratio", 5, 12, "trailing text ignored"},
        {"Word", 5, 0, "no digits at all"},
        {"Minus", 5, -7, "leading minus"},
        {"Empty", 5, 5, "empty value counts as missing"},
        {"Missing", 42, 42, "missing key"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(GetPrivateProfileInt("OPTIONS", c.key, c.fallback, m_path), c.value);
    }
}

TEST_F(ProfileFile, ListsSectionsInFileOrder) {
    EXPECT_EQ(GetPrivateProfileKeys("other", m_path), (std::vector<std::string>{"Key"}));
    const std::vector<std::string> options = GetPrivateProfileSection("Options", m_path);
    ASSERT_EQ(options.size(), 11u);
    EXPECT_EQ(options[0], "EnterAsTab=1");
    // The listing trims blanks around the equals sign but keeps the quotes, which are dropped when
    // a single value is read.
    EXPECT_EQ(options[2], "Name=\"  Jean Tremblay  \"");
    EXPECT_TRUE(GetPrivateProfileSection("Nowhere", m_path).empty());
}

TEST_F(ProfileFile, RewritingOneKeyKeepsEveryOtherLine) {
    // The name matches without regard to case, and the line keeps the file's own spelling, "Beep"
    // and not "beep".
    ASSERT_TRUE(WritePrivateProfileString("OPTIONS", "beep", "1", m_path));
    std::string expected = kProfile;
    expected.replace(expected.find("Beep=0"), 6, "Beep=1");
    EXPECT_EQ(ReadText(m_path), expected);
}

TEST_F(ProfileFile, WritingTheValueAKeyHoldsLeavesTheFileAlone) {
    // A save replaces the file by a new one: the same file means no save.
    struct stat before {};
    ASSERT_EQ(stat(m_path.c_str(), &before), 0);
    ASSERT_TRUE(WritePrivateProfileString("options", "BEEP", "0", m_path));
    struct stat after {};
    ASSERT_EQ(stat(m_path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(ReadText(m_path), kProfile);
}

TEST_F(ProfileFile, AddsKeysAndSections) {
    ASSERT_TRUE(WritePrivateProfileString("Options", "Added", "yes", m_path));
    ASSERT_TRUE(WritePrivateProfileString("New Section", "Key", "v", m_path));
    std::string expected = kProfile;
    // The + 2 steps over the line end of the last entry, so the new key belongs before the blank
    // line that parts the sections. It takes the file's Windows line end.
    expected.insert(expected.find("\r\n\r\n[Other]") + 2, "Added=yes\r\n");
    expected += "[New Section]\r\nKey=v\r\n";
    EXPECT_EQ(ReadText(m_path), expected);
    EXPECT_EQ(GetPrivateProfileString("new section", "key", "", m_path), "v");
}

TEST_F(ProfileFile, DeletesKeysAndSections) {
    ASSERT_TRUE(DeletePrivateProfileKey("options", "WORD", m_path));
    ASSERT_TRUE(DeletePrivateProfileKey("options", "NotThere", m_path));
    std::string expected = kProfile;
    expected.erase(expected.find("Word=abc\r\n"), 10);
    EXPECT_EQ(ReadText(m_path), expected);

    // The blank line before [Other] belongs to the section and goes with it, while the comment
    // above the header stays.
    ASSERT_TRUE(DeletePrivateProfileSection("Options", m_path));
    EXPECT_EQ(ReadText(m_path), "; settings of the planner\r\n[Other]\r\nKey=other\r\n");
}

TEST_F(ProfileFile, RefusesTextsThatWouldBreakTheFile) {
    // Written as given, the line break would start a new section, and the key "a=b" in the next
    // call would read back as key a with the value "b=1".
    EXPECT_FALSE(WritePrivateProfileString("Options", "Beep", "1\r\n[Evil]", m_path));
    EXPECT_FALSE(WritePrivateProfileString("Options", "a=b", "1", m_path));
    EXPECT_FALSE(WritePrivateProfileString("Op]tions", "Beep", "1", m_path));
    EXPECT_FALSE(WritePrivateProfileString("Options", "", "1", m_path));
    EXPECT_EQ(ReadText(m_path), kProfile);
}

TEST_F(ProfileFile, KeepsAReadOnlyFile) {
    namespace fs = std::filesystem;
    fs::permissions(m_path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // A save puts a new file in place of the old one, which the folder's permissions alone would
    // allow, so the mark on the file has to be checked separately.
    EXPECT_FALSE(WritePrivateProfileString("Options", "Beep", "1", m_path));
    EXPECT_FALSE(DeletePrivateProfileKey("Options", "Beep", m_path));
    EXPECT_EQ(ReadText(m_path), kProfile);
}

TEST(Profile, CreatesAMissingFile) {
    TempFolder folder;
    const std::string path = folder / "new.ini";
    ASSERT_TRUE(WritePrivateProfileString("Options", "Beep", "1", path));
    ASSERT_TRUE(WritePrivateProfileString("Options", "Color", "0", path));
    // With no lines to take the style from, a new file gets plain line feeds.
    EXPECT_EQ(ReadText(path), "[Options]\nBeep=1\nColor=0\n");
    EXPECT_FALSE(WritePrivateProfileString("Options", "Beep", "1", folder / "none/new.ini"))
        << "a missing folder is reported";
}

// Files whose reading is easy to get wrong. Each is read both through one
// snapshot and through the per-call readers: a load that moved from one to
// the other must see the same values.
struct TrickyCase {
    std::string file;
    const char* section;
    const char* key;
    size_t buffer;
    std::optional<std::string> value;  // nullopt: the default
    const char* why;
};

TEST(ProfileSnapshot, ReadsTrickyFilesAsTheFileReadersDo) {
    using namespace std::string_literals;
    // Some rows turn on where a line or name ends. In "[A]\rk=v" the carriage return does not end
    // the line, so k=v is text after the bracket and is ignored. "[A" without its bracket opens
    // nothing, so k stays in [B]. In " k = v " a buffer of 2 leaves one character, and trimming
    // first makes that the v and not a blank.
    const TrickyCase cases[] = {
        {"[A]\nk=1\n[B]\nk=2\n[a]\nk=3\nj=4\n", "A", "k", 0, "1", "duplicate section: the first one"},
        {"[A]\nk=1\n[B]\nk=2\n[a]\nk=3\nj=4\n", "A", "j", 0, std::nullopt, "a later duplicate section is never read"},
        {"[A]\nk=1\nK = 2\n", "a", "K", 0, "1", "duplicate key: the first one, whatever its case"},
        {"[Sect]\nKey=v\n", "SECT", "kEY", 0, "v", "ASCII letters fold"},
        {"[\xC9t\xC9]\nk=v\n", "\xE9t\xE9", "k", 0, std::nullopt, "other bytes do not fold"},
        {"[\xC9t\xC9]\nk=v\n", "\xC9t\xC9", "k", 0, "v", "bytes that are no UTF-8 name a section"},
        {"[A]\nk=\xFF\xFE\x80\n", "A", "k", 0, "\xFF\xFE\x80", "bytes that are no UTF-8 are kept"},
        {"[A]\nk=\xE9t\xE9\n", "A", "k", 3, "\xE9t", "a cut through single-byte text"},
        {"[A]\nk=a\0b\n"s, "A", "k", 0, "a\0b"s, "a zero byte is part of the value"},
        {"[A]\nk=\"a b\"\n", "A", "k", 0, "a b", "double quotes dropped"},
        {"[A]\nk= '\"' \n", "A", "k", 0, "\"", "single quotes dropped around a double quote"},
        {"[A]\nk=\"\"\n", "A", "k", 0, "", "a pair of quotes is an empty value"},
        {"[A]\nk=\"\n", "A", "k", 0, "\"", "a lone quote stays"},
        {"[A]\nk='a\"\n", "A", "k", 0, "'a\"", "quotes that differ stay"},
        {"[A]\nk=a=b\n", "A", "k", 0, "a=b", "the value runs from the first ="},
        {"[A]\n=v\n", "A", "", 0, "v", "an empty key name"},
        {"[A]\n;k=v\n", "A", ";k", 0, std::nullopt, "a comment is no key"},
        {"[A]\nk\n", "A", "k", 0, std::nullopt, "a line without = is no key"},
        {"k=v\n[]\nj=w\n", "", "k", 0, std::nullopt, "keys before the first section belong to none"},
        {"[A] ; note\nk=v\n", "A", "k", 0, "v", "text after the bracket is ignored"},
        {"[A]]\nk=v\n", "A]", "k", 0, "v", "the last bracket closes the name"},
        {"[B]\n[A\nk=v\n", "B", "k", 0, "v", "an unclosed header is no section"},
        {"[A]\rk=v\n", "A", "k", 0, std::nullopt, "a lone carriage return does not end a line"},
        {"\xEF\xBB\xBF[A]\r\nk=v\r\n", "A", "k", 0, "v", "byte-order mark and CRLF"},
        {"[A]\n k = v \n", "A", "k", 2, "v", "blanks trimmed before the cut"},
    };
    TempFolder folder;
    const std::string path = folder / "tricky.ini";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Each row rewrites the same path shortly after the last one, so a reader that answered
        // from an earlier row's text would fail here.
        WriteText(path, c.file);
        const std::string expected = c.value.value_or("<default>");
        EXPECT_EQ(CProfileSnapshot(path).GetString(c.section, c.key, "<default>", c.buffer), expected);
        EXPECT_EQ(GetPrivateProfileString(c.section, c.key, "<default>", path, c.buffer), expected);
    }
}

TEST(ProfileSnapshot, ListsAndCountsAsTheFileReadersDo) {
    TempFolder folder;
    const std::string path = folder / "lists.ini";
    WriteText(path, "[A]\nk=1\n\n;c\nK = -12x\n[B]\nx=0\n[a]\nj=3\n");
    const CProfileSnapshot snapshot(path);
    // Listings show both k and K, although reading by name finds only the first. The later [a] is
    // left out here as well.
    const std::vector<std::string> keys{"k", "K"};
    const std::vector<std::string> entries{"k=1", "K=-12x"};
    EXPECT_EQ(snapshot.GetKeys("a"), keys);
    EXPECT_EQ(GetPrivateProfileKeys("a", path), keys);
    EXPECT_EQ(snapshot.GetSection("A"), entries);
    EXPECT_EQ(GetPrivateProfileSection("A", path), entries);
    EXPECT_EQ(snapshot.GetInt("B", "x", 7), 0);
    EXPECT_EQ(GetPrivateProfileInt("B", "x", 7, path), 0);
    EXPECT_EQ(snapshot.GetInt("a", "j", 7), 7) << "the later [a] is never read";
    EXPECT_EQ(GetPrivateProfileInt("a", "j", 7, path), 7);

    // The second path is a folder, which cannot be read as a file; it must act like a missing one.
    for (const std::string& unreadable : {folder / "absent.ini", folder / ""}) {
        SCOPED_TRACE(unreadable);
        const CProfileSnapshot none(unreadable);
        EXPECT_EQ(none.GetString("A", "k", "d"), "d");
        EXPECT_EQ(GetPrivateProfileString("A", "k", "d", unreadable), "d");
        EXPECT_EQ(none.GetInt("A", "k", 5), 5);
        EXPECT_TRUE(none.GetKeys("A").empty());
        EXPECT_TRUE(none.GetSection("A").empty());
    }
}

TEST(ProfileSnapshot, KeepsWhatItReadWhenTheFileChanges) {
    TempFolder folder;
    const std::string path = folder / "changing.ini";
    WriteText(path, "[A]\nk=old\n");
    const CProfileSnapshot snapshot(path);
    // The file now holds the new value, yet the snapshot answers from what it read; even removing
    // the file does not change that.
    ASSERT_TRUE(WritePrivateProfileString("A", "k", "new", path));
    EXPECT_EQ(snapshot.GetString("A", "k", ""), "old");
    EXPECT_EQ(GetPrivateProfileString("A", "k", "", path), "new");
    std::filesystem::remove(path);
    EXPECT_EQ(snapshot.GetString("A", "k", ""), "old");
}

}  // namespace

// A file parsed once is kept for later reads; every way the file can change
// under it must still be seen. The file's time is set hours back, as for a
// data file installed long ago, so that it is kept.
struct ChangeCase {
    const char* text;
    bool inPlace;   // rewritten in the same file, else a new file renamed over it
    int hoursBack;  // the file's modification time after the change
    const char* expected;
    const char* why;
};
// The order matters, as each row changes the state the row before left behind. "old" and "new"
// have the same length and differ in time; "newer" is longer at the same time; "again" has the
// length and time of "newer", so only the file's identity tells them apart. A kept file must
// therefore be checked by time, size and identity together.
constexpr ChangeCase kChanges[] = {
    {"[A]\nk=old\n", false, 5, "old", "first read"},
    {"[A]\nk=new\n", true, 4, "new", "same size, another time"},
    {"[A]\nk=newer\n", true, 4, "newer", "same time, another size"},
    {"[A]\nk=again\n", false, 4, "again", "same size and time, another file"},
};

TEST(Profile, AKeptFileIsReadAgainWhenItChanges) {
    TempFolder folder;
    const std::string path = folder / "data.ini";
    // Taken once, so rows with the same hoursBack get exactly the same time.
    const auto now = std::filesystem::file_time_type::clock::now();
    for (const ChangeCase& c : kChanges) {
        SCOPED_TRACE(c.why);
        const std::string written = c.inPlace ? path : folder / "written.ini";
        WriteText(written, c.text);
        if (!c.inPlace) std::filesystem::rename(written, path);
        // Set after the text is written and the file is in place, since writing sets the time to
        // now.
        std::filesystem::last_write_time(path, now - std::chrono::hours(c.hoursBack));
        EXPECT_EQ(GetPrivateProfileString("A", "k", "", path), c.expected);
        EXPECT_EQ(CProfileSnapshot(path).GetString("A", "k", ""), c.expected);
    }
    // The file has just been read and may be kept, so a write from here must not leave the old
    // text in use, and neither must the removal below.
    ASSERT_TRUE(WritePrivateProfileString("a", "K", "own", path));
    EXPECT_EQ(GetPrivateProfileString("A", "k", "", path), "own") << "written here";
    std::filesystem::remove(path);
    EXPECT_EQ(GetPrivateProfileString("A", "k", "gone", path), "gone");
}
