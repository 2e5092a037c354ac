// The desktop's open action: the opener found on the search path is
// started with the address as its one argument, untouched by any shell; no
// opener is a failure at once, an opener that ends in failure (no browser)
// is reported later, from the message loop.

#include "platform/win/shell_open.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/win/message_loop.h"
#include "tests/platform/base/temp_folder.h"

namespace shell_open_test {

class ShellOpenTest : public testing::Test {
protected:
    void SetUp() override {
        const char* path = std::getenv("PATH");
        m_path = path ? path : "";
        ::setenv("PATH", folder.Path().c_str(), 1);
    }
    void TearDown() override { ::setenv("PATH", m_path.c_str(), 1); }

    // An opener that writes each argument on a line of its own, then ends
    // with the status.
    void InstallOpener(int status) {
        const std::string opener = folder / "xdg-open";
        WriteText(opener, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + (folder / "args.tmp") +
                              "\"\n/bin/mv \"" + (folder / "args.tmp") + "\" \"" + (folder / "args") + "\"\nexit " +
                              std::to_string(status) + "\n");
        ::chmod(opener.c_str(), 0755);
    }
    // Runs the loop until the condition holds or a generous bound passes.
    template <typename Condition>
    static bool PumpUntil(Condition done) {
        const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < bound) PumpMessagesFor(10);
        return done();
    }

    TempFolder folder{"mox-shell-open"};

private:
    std::string m_path;
};

// Blanks, quotes and the shell's own characters reach the opener as they
// are, in one argument.
constexpr const char* kAddress = "https://example.org/a?b=1&c='x';$(touch /tmp/no)|`id`";

TEST_F(ShellOpenTest, WithoutAnOpenerNothingStartsAndTheCallerIsToldAtOnce) {
    auto failed = std::make_shared<int>(0);
    EXPECT_FALSE(ShellOpen("https://example.org/", [failed] { ++*failed; }));
    PumpMessages();
    EXPECT_EQ(*failed, 0) << "the answer says it already";
}

TEST_F(ShellOpenTest, TheOpenerGetsTheAddressAsItsOneArgumentAndAFailureIsReportedLater) {
    const struct {
        int status;
        int failures;
    } cases[] = {{0, 0}, {3, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        std::filesystem::remove(folder / "args");
        InstallOpener(c.status);
        auto failed = std::make_shared<int>(0);
        ASSERT_TRUE(ShellOpen(kAddress, [failed] { ++*failed; }));
        ASSERT_TRUE(PumpUntil([&] { return std::filesystem::exists(folder / "args"); }));
        EXPECT_EQ(ReadText(folder / "args"), std::string(kAddress) + "\n");
        if (c.failures > 0) {
            EXPECT_TRUE(PumpUntil([&] { return *failed > 0; }));
        }
        EXPECT_EQ(*failed, c.failures);
    }
    EXPECT_FALSE(std::filesystem::exists("/tmp/no"));
}

TEST_F(ShellOpenTest, AHookAnswersInPlaceOfTheDesktop) {
    InstallOpener(0);
    std::string seen;
    const ShellOpenHook previous = SetShellOpenHook([&](const std::string& address) {
        seen = address;
        return FALSE;
    });
    EXPECT_FALSE(ShellOpen("https://example.org/x"));
    EXPECT_EQ(seen, "https://example.org/x");
    EXPECT_FALSE(std::filesystem::exists(folder / "args")) << "no opener started";
    SetShellOpenHook(previous);
}

}  // namespace shell_open_test
