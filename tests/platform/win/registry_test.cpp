// The registry stand-in: string values written, read back from the file,
// missing keys and values, the key's default value, the sizes it reports and
// what it refuses.

#include "platform/win/registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/platform/base/scoped_env.h"
#include "tests/platform/base/temp_folder.h"

namespace registry_test {

// Checks string values through a full round trip: Write creates or opens a key, stores a value and
// closes the key, and Read opens the key again and turns the outcome into text that one comparison
// can check. The two helpers share no handle, so the registry file named in SetUp is the state
// that links them. That path is global to the process, so it has to be set before the first
// registry call and changed back after each test. Tests about sizes, access rights and closed
// handles call the registry functions directly, because the helpers hide those details.
class Registry : public testing::Test {
protected:
    // A folder that does not exist yet: the first write makes it.
    void SetUp() override { SetRegistryFilePath(m_folder / "config/mox/registry.ini"); }
    // Runs before the fixture's members are destroyed, so the path stops pointing into m_folder
    // while that object still exists.
    void TearDown() override { SetRegistryFilePath(""); }

    static LONG Write(const char* subKey, const char* name, const std::string& text) {
        HKEY key = nullptr;
        LONG result = RegCreateKeyEx(HKEY_CURRENT_USER, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                                     nullptr, &key, nullptr);
        // No key was opened here, so there is nothing to close.
        if (result != ERROR_SUCCESS) return result;
        // The size includes the terminator: "last" is passed as 5 bytes.
        result = RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                               static_cast<DWORD>(text.size() + 1));
        // The key is closed whether or not the value was stored; the caller gets the result of
        // storing it, not of closing.
        RegCloseKey(key);
        return result;
    }
    // The value's text, or "<error n>".
    static std::string Read(const char* subKey, const char* name) {
        HKEY key = nullptr;
        LONG result = RegOpenKeyEx(HKEY_CURRENT_USER, subKey, 0, KEY_READ, &key);
        if (result != ERROR_SUCCESS) return "<error " + std::to_string(result) + ">";
        // The filler exposes a query that reports success without writing: the caller would get
        // "untouched" instead of the stored text. With the terminator counted, texts of up to 99
        // characters fit.
        char buffer[100] = "untouched";
        DWORD size = sizeof(buffer);
        DWORD type = 0;
        result = RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
        RegCloseKey(key);
        if (result != ERROR_SUCCESS) return "<error " + std::to_string(result) + ">";
        // EXPECT, since googletest's ASSERT macros cannot be used in a function that returns a
        // value.
        EXPECT_EQ(type, REG_SZ);
        EXPECT_EQ(size, std::strlen(buffer) + 1) << "the size counts the terminator";
        return buffer;
    }

    // googletest builds a new fixture object for each test, so values written by one test are not
    // in the folder of the next.
    TempFolder m_folder;
};

struct TextCase {
    const char* text;
    const char* why;
};

TEST_F(Registry, ReadsBackWhatWasWritten) {
    const TextCase cases[] = {
        {"C:\\Plans\\family.bvp", "backslashes"},
        {"  blanks at both ends  ", "blanks survive the profile's trimming"},
        {"\"quoted\"", "quotes of the text survive"},
        {"a=b;c[d]", "profile punctuation inside the text"},
        {"", "an empty text"},
    };
    // Every case overwrites the same value, so a write that did nothing would show up as the text
    // of the case before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_EQ(Write("Software\\Mox\\Test", "Value", c.text), ERROR_SUCCESS);
        EXPECT_EQ(Read("Software\\Mox\\Test", "Value"), c.text);
    }
    ASSERT_EQ(Write("Software\\Mox\\Test", "Value", "last"), ERROR_SUCCESS);
    EXPECT_EQ(Read("SOFTWARE\\mox\\test", "VALUE"), "last") << "key and value names ignore case";
    // Split at the backslashes this gives empty, Software, empty, Mox, Test, empty; without the
    // empty parts it is the key written above.
    EXPECT_EQ(Read("\\Software\\\\Mox\\Test\\", "Value"), "last") << "empty parts of a path are dropped";
}

TEST_F(Registry, KeepsTheDefaultValueApartFromNamedValues) {
    ASSERT_EQ(Write("Software\\Mox", "Name", "named"), ERROR_SUCCESS);
    // 2 is ERROR_FILE_NOT_FOUND. The key exists by now, since "Name" was stored in it, so it is
    // the value that is missing.
    EXPECT_EQ(Read("Software\\Mox", nullptr), "<error 2>") << "no default value yet";
    ASSERT_EQ(Write("Software\\Mox", nullptr, "default"), ERROR_SUCCESS);
    EXPECT_EQ(Read("Software\\Mox", nullptr), "default");
    EXPECT_EQ(Read("Software\\Mox", ""), "default") << "an empty name is the default value too";
    EXPECT_EQ(Read("Software\\Mox", "Name"), "named");
}

TEST_F(Registry, ReportsMissingKeysAndValues) {
    // Has to come before the first Write, which makes the file; SetUp only names it.
    EXPECT_EQ(Read("Software\\Nobody", "Value"), "<error 2>") << "no file at all";
    ASSERT_EQ(Write("Software\\Mox", "Value", "x"), ERROR_SUCCESS);
    EXPECT_EQ(Read("Software\\Nobody", "Value"), "<error 2>") << "missing key";
    EXPECT_EQ(Read("Software\\Mox", "Other"), "<error 2>") << "missing value";

    HKEY key = nullptr;
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Mox", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                             nullptr, &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    RegCloseKey(key);
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "Software\\Mox", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                             nullptr, &key, &disposition),
              ERROR_SUCCESS);
    // The variable still held REG_OPENED_EXISTING_KEY from the call before, so this also shows
    // that it was set anew.
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY) << "each root key has keys of its own";
    RegCloseKey(key);
}

TEST_F(Registry, ReportsTheSizeItNeeds) {
    ASSERT_EQ(Write("Software\\Mox", "Value", "12345"), ERROR_SUCCESS);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Mox", 0, KEY_READ, &key), ERROR_SUCCESS);

    DWORD size = 0;
    EXPECT_EQ(RegQueryValueEx(key, "Value", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 6u) << "without a buffer only the size, terminator included";

    char small[5] = {'a', 'b', 'c', 'd', 'e'};
    // The size goes in as the buffer's capacity and comes out as the bytes needed, here 5 in and 6
    // out, so it is set again before each query.
    size = sizeof(small);
    EXPECT_EQ(RegQueryValueEx(key, "Value", nullptr, nullptr, reinterpret_cast<BYTE*>(small), &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 6u);
    // The array has no terminator, so the length is given explicitly.
    EXPECT_EQ(std::string(small, 5), "abcde") << "a buffer too small is left as it was";

    // The smallest buffer that works: five characters and the terminator.
    char exact[6];
    size = sizeof(exact);
    EXPECT_EQ(RegQueryValueEx(key, "Value", nullptr, nullptr, reinterpret_cast<BYTE*>(exact), &size), ERROR_SUCCESS);
    EXPECT_STREQ(exact, "12345");
    EXPECT_EQ(size, 6u);
    RegCloseKey(key);
}

TEST_F(Registry, RefusesWhatTheFileCannotHold) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Mox", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                             nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const BYTE text[] = "text";
    const DWORD number = 7;
    struct Case {
        const char* name;
        DWORD type;
        const BYTE* data;
        DWORD size;
        LONG result;
        const char* why;
    };
    // Every refused case named "Value" would leave that value behind if it were stored, which the
    // Read after the loop would find. The size 10 of the first case is nine characters, line break
    // included, plus the terminator.
    const Case cases[] = {
        {"Value", REG_SZ, reinterpret_cast<const BYTE*>("two\nlines"), 10, ERROR_INVALID_PARAMETER,
         "a line break in the text"},
        {"a=b", REG_SZ, text, 5, ERROR_INVALID_PARAMETER, "\"=\" in a name"},
        {"@name", REG_SZ, text, 5, ERROR_INVALID_PARAMETER, "a name that looks like the default value"},
        {" padded", REG_SZ, text, 5, ERROR_INVALID_PARAMETER, "a blank before a name"},
        {"Value", REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4, ERROR_INVALID_PARAMETER,
         "only strings are kept"},
        {"Value", REG_SZ, nullptr, 5, ERROR_INVALID_PARAMETER, "no data for a size"},
        {"Cut", REG_SZ, text, 2, ERROR_SUCCESS, "text without a terminator within its size"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(RegSetValueEx(key, c.name, 0, c.type, c.data, c.size), c.result);
    }
    RegCloseKey(key);
    EXPECT_EQ(Read("Software\\Mox", "Value"), "<error 2>") << "nothing refused was written";
    // Two bytes went in without a terminator, yet Read also checks that the reported size is 3, so
    // one is supplied on the way.
    EXPECT_EQ(Read("Software\\Mox", "Cut"), "te");

    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Mox", 0, KEY_READ, &key), ERROR_SUCCESS);
    // The same name, type and data shape as an acceptable write, so only the access asked for at
    // opening can be the reason for refusal.
    EXPECT_EQ(RegSetValueEx(key, "Value", 0, REG_SZ, text, 5), ERROR_ACCESS_DENIED) << "opened for reading";
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE) << "closed twice";
    // The arguments that gave ERROR_ACCESS_DENIED above now give ERROR_INVALID_HANDLE, because the
    // key is closed.
    EXPECT_EQ(RegSetValueEx(key, "Value", 0, REG_SZ, text, 5), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS) << "root keys stay open";
}

// Uses no fixture, so it resets the path itself at both ends; a path left by another test would
// otherwise hide the environment's effect.
TEST(RegistryFile, LivesInTheUsersConfigFolder) {
    SetRegistryFilePath("");
    ScopedEnv home("HOME", "/home/someone");
    {
        // The inner block limits this setting to one check, so the next one starts from its own.
        ScopedEnv config("XDG_CONFIG_HOME", "/tmp/config");
        EXPECT_EQ(GetRegistryFilePath(), "/tmp/config/mox/registry.ini");
    }
    {
        ScopedEnv config("XDG_CONFIG_HOME", "relative/config");
        EXPECT_EQ(GetRegistryFilePath(), "/home/someone/.config/mox/registry.ini")
            << "a relative config folder is ignored";
    }
    ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(GetRegistryFilePath(), "/home/someone/.config/mox/registry.ini");
    // HOME is still set here, so this shows that an explicit path wins over the environment.
    SetRegistryFilePath("/tmp/elsewhere.ini");
    EXPECT_EQ(GetRegistryFilePath(), "/tmp/elsewhere.ini");
    SetRegistryFilePath("");
}

}  // namespace registry_test
