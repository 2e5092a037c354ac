/*
 * Tests the plan file's password from the hash up to the prompt. The first tests hash and verify
 * texts directly; the next ones set passwords on a header, write it to memory and read it back,
 * looking in the bytes for forms of the password that must not be there. Headers in the older
 * layout come from OldFileHeader. The last test feeds typed answers to the password check and
 * compares the messages shown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/scramble.h"
#include "document/file_header.h"
#include "document/password_hash.h"
#include "tests/document/old_file_header.h"
#include "tests/document/plan_file_fixtures.h"

namespace {

bool Contains(const std::vector<uint8_t>& bytes, const std::string& text) {
    return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

CMoxFileHeader ReadHeader(const std::vector<uint8_t>& bytes) {
    CMemFile file(bytes);
    CPlanArchive ar(&file, CArchive::load);
    CMoxFileHeader header;
    header.Serialize(ar);
    return header;
}

std::vector<uint8_t> WriteHeader(CMoxFileHeader& header) {
    CMemFile file;
    {
        CPlanArchive ar(&file, CArchive::store);
        header.Serialize(ar);
        // The archive is closed before the bytes are taken, so nothing it still buffers is left
        // out.
        ar.Close();
    }
    return file.Bytes();
}

class PasswordTest : public PlanFileTest {};

TEST_F(PasswordTest, HashesAreSaltedAndIgnoreLetterCase) {
    const std::string hash = HashPassword("Érable Rouge").value();
    EXPECT_TRUE(IsPasswordHash(hash));
    EXPECT_NE(hash, HashPassword("Érable Rouge").value()) << "a fresh salt every time";
    // The search leaves out the É, whose bytes depend on the encoding and letter case.
    EXPECT_EQ(hash.find("rable"), std::string::npos);
    EXPECT_TRUE(VerifyPassword(hash, "érable rouge"));
    EXPECT_TRUE(VerifyPassword(hash, "ÉRABLE ROUGE"));
    // Letter case is folded for accented letters as well, but the accent itself counts.
    EXPECT_FALSE(VerifyPassword(hash, "erable rouge"));
    EXPECT_FALSE(VerifyPassword(hash, ""));
}

TEST_F(PasswordTest, VerificationReadsTheCostFromTheHash) {
    const std::string cheap = HashPassword("maple").value();
    // The cost setting now differs from the one the hash was made with, so verification has to use
    // the numbers inside the hash.
    SetPasswordHashCost(DefaultPasswordHashCost());
    EXPECT_TRUE(VerifyPassword(cheap, "MAPLE"));
    // Goes back to the lowest cost, so that hashing after this point is quick again.
    SetPasswordHashCost(LowestPasswordHashCost());
    // A crafted hash claiming gigabytes is refused before any work.
    std::string greedy = cheap;
    // The number starts after the three characters of "$m=" and runs to the next comma. Argon2
    // counts memory in KiB, so 4194304 asks for 4 GiB.
    const size_t m = greedy.find("$m=") + 3;
    greedy.replace(m, greedy.find(',', m) - m, "4194304");
    EXPECT_FALSE(VerifyPassword(greedy, "maple"));
    EXPECT_FALSE(VerifyPassword("$argon2id$garbage", "maple"));
    EXPECT_FALSE(VerifyPassword("maple", "maple")) << "a plain text is no hash";
}

TEST_F(PasswordTest, HeaderModelSetsChecksAndClears) {
    CMoxFileHeader header;
    EXPECT_FALSE(header.HasPassword());
    ASSERT_TRUE(header.SetPassword("Secret"));
    EXPECT_TRUE(header.HasPassword());
    EXPECT_TRUE(header.IsPassword("sEcReT"));
    EXPECT_FALSE(header.IsPassword("Secre"));
    // Setting an empty password succeeds and removes the one that was there.
    ASSERT_TRUE(header.SetPassword(""));
    EXPECT_FALSE(header.HasPassword());
    ASSERT_TRUE(header.SetPassword("x"));
    header.ClearPassword();
    EXPECT_FALSE(header.HasPassword());
    // With no password set, the empty text is not a match either; callers have to ask HasPassword
    // first.
    EXPECT_FALSE(header.IsPassword(""));
}

TEST_F(PasswordTest, HeaderKeepsItsByteFormAndStoresOnlyTheHash) {
    CMoxFileHeader header;
    ASSERT_TRUE(header.SetPassword("Secret"));
    const std::vector<uint8_t> bytes = WriteHeader(header);
    EXPECT_EQ(header.GetMajorVersion(), 9);
    EXPECT_EQ(header.GetMinorVersion(), 0);
    std::string scrambledPlain = "Secret";
    ScrambleText(scrambledPlain);
    EXPECT_FALSE(Contains(bytes, "Secret"));
    EXPECT_FALSE(Contains(bytes, scrambledPlain));
    EXPECT_FALSE(Contains(bytes, "$argon2id$")) << "the field is scrambled";
    // The frame, magic, 9, 0, then a one-byte length and the field.
    const std::vector<uint8_t> head{0x28, 0x24};
    EXPECT_TRUE(std::equal(head.begin(), head.end(), bytes.begin()));
    // The two marker bytes, four length bytes and one further byte put the schema at 7 and the
    // block version at 9. Four bytes of magic follow from 10, so the major version starts at 14
    // and the minor at 16.
    EXPECT_EQ(bytes[7] | bytes[8] << 8, 2);
    EXPECT_EQ(bytes[9], 2);
    EXPECT_EQ(bytes[14], 9);
    EXPECT_EQ(bytes[16], 0);

    const CMoxFileHeader read = ReadHeader(bytes);
    EXPECT_TRUE(read.IsPassword("SECRET"));
    EXPECT_EQ(read.GetMajorVersion(), 9);
}

TEST_F(PasswordTest, OldScrambledPasswordOpensAndIsNeverWrittenBack) {
    // "Québec" in the file's code page.
    const std::vector<uint8_t> old = OldFileHeader(2, 8, "Qu\351bec");
    CMoxFileHeader header = ReadHeader(old);
    EXPECT_EQ(header.GetMajorVersion(), 8);
    EXPECT_TRUE(header.IsPassword("QUÉBEC"));
    EXPECT_FALSE(header.IsPassword("Quebec"));
    const std::vector<uint8_t> saved = WriteHeader(header);
    // The octal escape ends after three digits. Written as a hex escape, the letters b, e and c
    // would be read as further digits.
    std::string scrambled = "Qu\351bec";
    ScrambleText(scrambled);
    EXPECT_FALSE(Contains(saved, "Qu\351bec"));
    EXPECT_FALSE(Contains(saved, scrambled));
    // The password from the old field still opens the plan after the save, although neither its
    // plain nor its scrambled form was written.
    EXPECT_TRUE(ReadHeader(saved).IsPassword("québec"));
}

TEST_F(PasswordTest, HeaderOfBlockVersionOneHasNoPassword) {
    // Version 1 leaves out the length byte and field, so the block is 20 bytes long and the
    // password argument goes unused.
    const std::vector<uint8_t> bytes = OldFileHeader(1, 8, "");
    const CMoxFileHeader header = ReadHeader(bytes);
    EXPECT_FALSE(header.HasPassword());
    EXPECT_TRUE(header.CheckPassword(ui));
    EXPECT_EQ(ui.passwordPrompts, 0);
}

TEST_F(PasswordTest, CheckGivesThreeTries) {
    using Typed = std::vector<std::optional<std::string>>;
    struct Case {
        const char* why;
        Typed typed;
        bool opens;
        std::vector<uint32_t> messages;
    };
    // In the row with three wrong answers the right one waits in fourth place, so a fourth try
    // would open the plan and fail the test. The third miss shows 4012 instead of 4001, and a
    // cancel ends the check without a message of its own.
    const Case cases[] = {
        {"right at once", {"Secret"}, true, {}},
        {"other letter case", {"sECRET"}, true, {}},
        {"wrong twice, then right", {"a", "b", "Secret"}, true, {4001, 4001}},
        {"three wrong", {"a", "b", "c", "Secret"}, false, {4001, 4001, 4012}},
        {"cancelled at once", {std::nullopt}, false, {}},
        {"cancelled after a wrong one", {"a", std::nullopt}, false, {4001}},
    };
    CMoxFileHeader header;
    ASSERT_TRUE(header.SetPassword("Secret"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Each row gets a new prompt, so messages and counts start from nothing, while the header
        // is shared and must keep its password after failed checks.
        RecordingUi prompt;
        prompt.passwords.assign(c.typed.begin(), c.typed.end());
        EXPECT_EQ(header.CheckPassword(prompt), c.opens);
        std::vector<std::string> expected;
        for (uint32_t id : c.messages) expected.push_back(Text(id));
        EXPECT_EQ(prompt.shown, expected);
        EXPECT_LE(prompt.passwordPrompts, 3);
    }
}

}  // namespace
