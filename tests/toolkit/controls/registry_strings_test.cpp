// The registry string helpers: written and read back, the default value,
// missing values, and buffers that are always terminated within their size.

#include "toolkit/controls/registry_strings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/platform/base/temp_folder.h"

namespace {

// Checks the string helpers by writing values and reading them back through buffers of chosen
// sizes. Each test works on a registry file in its own temporary folder, set as the path before
// the test and reset after it. The size argument goes both ways: the capacity going in, the length
// with its terminator coming out, so it has to be set again before every read.
class RegistryStrings : public testing::Test {
protected:
    void SetUp() override { SetRegistryFilePath(m_folder / "registry.ini"); }
    // Runs before m_folder is destroyed, so the path no longer points into the folder when that
    // goes.
    void TearDown() override { SetRegistryFilePath(""); }

    TempFolder m_folder;
};

constexpr const char* kKey = "Software\\Mox\\Toolkit";

struct ReadCase {
    const char* name;
    DWORD capacity;  // of a 16-byte buffer
    BOOL ok;
    const char* text;
    DWORD size;
    const char* why;
};

TEST_F(RegistryStrings, ReadsWithinTheBufferItIsGiven) {
    ASSERT_EQ(RegWriteString(HKEY_CURRENT_USER, kKey, "Folder", "12345"), ERROR_SUCCESS);
    ASSERT_EQ(RegWriteString(HKEY_CURRENT_USER, kKey, nullptr, "default"), ERROR_SUCCESS);
    ASSERT_EQ(RegWriteString(HKEY_CURRENT_USER, kKey, "Empty", ""), ERROR_SUCCESS);
    // "12345" needs 5 + 1 = 6 bytes. A capacity of 6 just fits, while 5 fails and reports 6, so a
    // caller can retry with a larger buffer. A missing value leaves the size as it was, at 16.
    const ReadCase cases[] = {
        {"Folder", 16, TRUE, "12345", 6, "a named value; the size counts the terminator"},
        {"Folder", 6, TRUE, "12345", 6, "a buffer of exactly the text and its terminator"},
        {"Folder", 5, FALSE, "", 6, "a buffer too small is left empty, the size says what is needed"},
        {nullptr, 16, TRUE, "default", 8, "no name: the key's default value"},
        {"Missing", 16, FALSE, "", 16, "a missing value"},
        {"Empty", 16, TRUE, "", 1, "an empty text still has its terminator"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Guard bytes after the buffer show any write past its end.
        char storage[20];
        std::memset(storage, 'G', sizeof(storage));
        DWORD size = c.capacity;
        EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, kKey, c.name, storage, &size), c.ok);
        EXPECT_STREQ(storage, c.text);
        EXPECT_EQ(size, c.size);
        // The storage is 20 bytes and the largest capacity 16, so at least four guard bytes are
        // checked in each case.
        for (DWORD i = c.capacity; i < sizeof(storage); ++i) ASSERT_EQ(storage[i], 'G') << "written past the end";
    }
    char buffer[16];
    DWORD size = sizeof(buffer);
    EXPECT_FALSE(RegReadString(HKEY_CURRENT_USER, "Software\\Nobody", "Folder", buffer, &size)) << "missing key";
    // With a size of 0 there is not even room for a terminator, so the read has to fail.
    size = 0;
    EXPECT_FALSE(RegReadString(HKEY_CURRENT_USER, kKey, "Folder", buffer, &size)) << "no room at all";
}

TEST_F(RegistryStrings, ReadValueTerminatesWhatItReads) {
    ASSERT_EQ(RegWriteString(HKEY_LOCAL_MACHINE, kKey, "Path", "/opt/mox"), ERROR_SUCCESS);
    // "/opt/mox" is 8 characters, and the ninth byte is for the terminator. Filling the buffer
    // with G first means that a zero found there was written by the read.
    BYTE buffer[9];
    std::memset(buffer, 'G', sizeof(buffer));
    DWORD size = sizeof(buffer);
    EXPECT_TRUE(RegReadValue(HKEY_LOCAL_MACHINE, kKey, "Path", buffer, &size));
    EXPECT_STREQ(reinterpret_cast<const char*>(buffer), "/opt/mox");
    EXPECT_EQ(size, 9u);
    size = sizeof(buffer);
    EXPECT_FALSE(RegReadValue(HKEY_CURRENT_USER, kKey, "Path", buffer, &size)) << "each root keeps its own keys";
}

TEST_F(RegistryStrings, WriteReturnsTheResultOfTheWrite) {
    // In ini syntax a value takes one line and a closing bracket ends a section name, so neither
    // text could be stored as given.
    EXPECT_EQ(RegWriteString(HKEY_CURRENT_USER, kKey, "Lines", "two\nlines"), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegWriteString(HKEY_CURRENT_USER, "Bad]Key", "Name", "text"), ERROR_INVALID_PARAMETER)
        << "the key cannot be made";
    WriteText(m_folder / "plain-file", "");
    // The path treats a plain file as a folder, so the registry file cannot be created there.
    SetRegistryFilePath(m_folder / "plain-file/registry.ini");
    EXPECT_EQ(RegWriteString(HKEY_CURRENT_USER, kKey, "Name", "text"), ERROR_CANTWRITE) << "no folder for the file";
}

}  // namespace
