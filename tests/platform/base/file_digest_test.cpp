/*
 * Checks the digest taken over the contents of files named in a list, and its comparison with a
 * digest stored in a text file. The fixture puts two data files in a temporary folder, and its
 * helper writes a list and hashes what it names. The tests then cover list syntax and order, names
 * that must be refused, and the byte order and spacing of the stored form.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/base/file_digest.h"
#include "tests/platform/base/digest_hex.h"
#include "tests/platform/base/temp_folder.h"

namespace {

class FileSet : public ::testing::Test {
protected:
    void SetUp() override {
        WriteText(m_folder / "a.dat", "abc");
        // Longer than one 1024-byte read.
        WriteText(m_folder / "b.dat", std::string(3000, 'x') + "end");
    }
    // Replaces files.ini on each call, so a test that needs another list afterwards must write it
    // again. A failure is reported with EXPECT_TRUE because ASSERT_TRUE returns without a value
    // and cannot be used in a function that returns one.
    Md5Digest Digest(const std::string& list) {
        WriteText(m_folder / "files.ini", list);
        Md5Digest digest{};
        EXPECT_TRUE(ComputeFileSetDigest(m_folder / "files.ini", m_folder / "", digest)) << list;
        return digest;
    }
    TempFolder m_folder;
};

TEST_F(FileSet, HashesTheListedFilesInOrder) {
    WriteText(m_folder / "empty.dat", "");
    // Digests of the concatenated contents, as RFC 1321 gives them.
    struct Case {
        const char* list;
        const char* md5;
        const char* why;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e", "an empty list gives the digest of nothing"},
        {"empty.dat\n", "d41d8cd98f00b204e9800998ecf8427e", "an empty file"},
        {"a.dat\n", "900150983cd24fb0d6963f7d28e17f72", "\"abc\""},
        {"\n\na.dat\n\n", "900150983cd24fb0d6963f7d28e17f72", "blank lines are skipped"},
        {"a.dat\r\nb.dat", "71009c722a8f07294f16a0ccd1f33eac", "Windows line ends; a last line without one"},
        {"b.dat\na.dat\n", "f2326a6bd8d2865ee23909be8f959e76", "list order"},
        {"a.dat\na.dat\n", "440ac85892ca43ad26d44c7ad9d47d3e", "a file listed twice is hashed twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(DigestHex(Digest(c.list)), c.md5);
    }
}

TEST_F(FileSet, MissingFilesFail) {
    Md5Digest digest{};
    EXPECT_FALSE(ComputeFileSetDigest(m_folder / "absent.ini", m_folder / "", digest)) << "no list";
    // The first name is good, so the failure has to come from the second: a digest of part of the
    // list is no success.
    WriteText(m_folder / "files.ini", "a.dat\ngone.dat\n");
    EXPECT_FALSE(ComputeFileSetDigest(m_folder / "files.ini", m_folder / "", digest)) << "a listed file is missing";
    WriteText(m_folder / "files.ini", "a.dat\n\r\n");
    EXPECT_TRUE(ComputeFileSetDigest(m_folder / "files.ini", m_folder / "", digest))
        << "a bare Windows line end names no file (not the folder itself)";
}

TEST_F(FileSet, HashesOnlyPlainFilesBesideTheList) {
    ASSERT_EQ(::mkfifo((m_folder / "pipe").c_str(), 0600), 0);
    std::filesystem::create_directory(m_folder / "sub");
    WriteText(m_folder / "sub/a.dat", "abc");
    std::filesystem::create_symlink(m_folder / "a.dat", m_folder / "link.dat");
    // The path ends in a separator, so parent_path drops only that and filename gives the folder's
    // own name. With it, the "../" entry below leads back to the real a.dat and must still be
    // refused.
    const std::string self = std::filesystem::path(m_folder / "").parent_path().filename().string();
    // A named pipe must fail at once, not wait for a writer; a name holding
    // a path fails even where it reaches one of the files.
    const std::string refused[] = {"pipe", "sub", "sub/a.dat", "/dev/null", "../" + self + "/a.dat", ".."};
    Md5Digest digest{};
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        WriteText(m_folder / "files.ini", "a.dat\n" + name + "\n");
        EXPECT_FALSE(ComputeFileSetDigest(m_folder / "files.ini", m_folder / "", digest));
    }
    EXPECT_EQ(DigestHex(Digest("link.dat\n")), "900150983cd24fb0d6963f7d28e17f72") << "a link to a plain file";
}

TEST_F(FileSet, ChecksAgainstTheStoredOrder) {
    WriteText(m_folder / "files.ini", "a.dat\nb.dat\n");
    const Md5Digest digest = Digest("a.dat\nb.dat\n");
    const std::string signature = m_folder / "signatur.txt";

    WriteText(signature, FormatStoredDigest(digest));
    EXPECT_TRUE(CheckFileSetDigest(m_folder / "files.ini", m_folder / "", signature));
    Md5Digest read{};
    ASSERT_TRUE(ReadStoredDigest(signature, read));
    EXPECT_EQ(read, digest);

    std::string plain;
    // Puts a blank after each pair of digits: the length is 2, then 5 once the blank and two more
    // digits are in, and both leave 2 when divided by 3.
    for (char c : DigestHex(digest)) {
        plain += c;
        if (plain.size() % 3 == 2) plain += ' ';
    }
    WriteText(signature, plain);
    EXPECT_FALSE(CheckFileSetDigest(m_folder / "files.ini", m_folder / "", signature))
        << "the right bytes in plain order";

    std::string spaced;
    for (char c : FormatStoredDigest(digest))
        spaced += c == ' ' ? std::string("\n\t ") : std::string(1, char(std::toupper(c)));
    WriteText(signature, spaced);
    EXPECT_TRUE(CheckFileSetDigest(m_folder / "files.ini", m_folder / "", signature))
        << "white space between values, capital digits";

    // Fifteen two-digit values with single blanks between them take 15 * 2 + 14 = 44 characters,
    // so the sixteenth is cut off.
    WriteText(signature, FormatStoredDigest(digest).substr(0, 44));
    EXPECT_FALSE(ReadStoredDigest(signature, read)) << "fewer than 16 values";
    EXPECT_FALSE(CheckFileSetDigest(m_folder / "files.ini", m_folder / "", m_folder / "absent.txt"));

    WriteText(m_folder / "a.dat", "abd");
    // The signature file still holds the shortened text from above, so the full digest must go
    // back first; otherwise the check would fail for that reason and not for the changed file.
    WriteText(signature, FormatStoredDigest(digest));
    EXPECT_FALSE(CheckFileSetDigest(m_folder / "files.ini", m_folder / "", signature)) << "one changed byte";
}

}  // namespace
