#pragma once
// What the shell's model tests share: the program's string table loaded from
// the runtime folder (the files' section and key names and the messages are
// string-table texts), and a sink that records the messages shown.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/text_string_table.h"
#include "shell/model/app_messages.h"

inline const std::string kRuntimeFolder = MOX_RUNTIME_DIR;

struct ShownMessage {
    uint32_t id;
    MessageIcon icon;
    std::string text;
};

class RecordingMessages : public CAppMessageSink {
public:
    RecordingMessages() { SetAppMessageSink(this); }
    ~RecordingMessages() override { SetAppMessageSink(nullptr); }
    void ShowMessage(uint32_t id, MessageIcon icon, const std::string& text) override {
        shown.push_back({id, icon, text});
    }
    std::vector<ShownMessage> shown;
};

// Loads the shipped string table for the test and empties it afterwards.
class ShellModelTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(ProgramStringTable().Load(kRuntimeFolder + "/moxres.rdb")); }
    void TearDown() override { ProgramStringTable().Clear(); }
    RecordingMessages messages;
};
