// The beep of a recorded entry follows the program's "BeepOnRecord" option.

#include "shell/record_beep.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/win/input.h"
#include "tests/shell/shell_ui_fixture.h"

namespace {

// Each case switches the option on the live profile and calls the same function, so the option has
// to be read at every beep.
TEST_F(ShellUiTest, TheRecordBeepSoundsOnlyWithTheOptionOn) {
    struct Case {
        bool option;
        std::vector<DWORD> tones;
        const char* why;
    };
    const Case cases[] = {{true, {2400, 1800}, "the higher tone first"}, {false, {}, "silent, as by default"}};
    std::vector<DWORD> heard;
    // Records frequencies in call order, so one comparison checks both number and order.
    ToneHook previous = SetToneHook([&heard](DWORD frequency, DWORD milliseconds) {
        EXPECT_EQ(milliseconds, 10u);
        heard.push_back(frequency);
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        heard.clear();
        app->GetProgramProfile().SetBeepOnRecord(c.option);
        BeepOnRecord();
        EXPECT_EQ(heard, c.tones);
    }
    // The hook refers to the local list, so it must be gone before that list is.
    SetToneHook(std::move(previous));
}

}  // namespace
