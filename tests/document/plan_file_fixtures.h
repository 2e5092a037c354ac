#pragma once
// What the plan-file tests share: a user interface that records what the
// document shows and answers from a script, a plan's bytes in memory, and a
// file that fails after a given number of bytes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/plan_archive.h"
#include "core/text_string_table.h"
#include "document/doc_user_interface.h"
#include "document/moxdoc.h"
#include "document/password_hash.h"
#include "plan/goal.h"
#include "platform/base/file.h"
#include "tests/document/source_plan.h"

class RecordingUi : public CDocUserInterface {
public:
    void ShowWarning(const std::string& text) override { shown.push_back(text); }
    std::optional<std::string> AskPassword() override {
        ++passwordPrompts;
        if (passwords.empty()) return std::nullopt;
        std::optional<std::string> typed = passwords.front();
        passwords.pop_front();
        return typed;
    }
    Answer AskYesNoCancel(const std::string& text) override {
        questions.push_back(text);
        return answer;
    }
    std::optional<std::string> AskSaveAsPath(const std::string&) override { return saveAsPath; }
    void ShowImportReminder(const std::string& path) override { reminders.push_back(path); }
    void ShowOldVersionNotice(const std::string& path) override { notices.push_back(path); }

    std::vector<std::string> shown;
    // Each prompt takes the next; nothing is a cancelled dialog.
    std::deque<std::optional<std::string>> passwords;
    int passwordPrompts = 0;
    Answer answer = Answer::cancel;
    std::vector<std::string> questions;
    std::optional<std::string> saveAsPath;
    std::vector<std::string> reminders;
    std::vector<std::string> notices;
};

// Texts of the shipped string table, cheap password hashes, one built-in
// asset class for holdings to name, and a document that reports to a
// recording user interface.
class PlanFileTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(ProgramStringTable().Load(std::string(MOX_RUNTIME_DIR) + "/moxres.rdb"));
        SetPasswordHashCost(LowestPasswordHashCost());
    }
    static void TearDownTestSuite() { SetPasswordHashCost(DefaultPasswordHashCost()); }

    void SetUp() override {
        doc.GetPlanFile().SetUserInterface(&ui);
        MakeSmallestPlan(doc);
    }

    // Defaults and the retirement goal, which every plan holds.
    static void MakeSmallestPlan(CMoxDoc& plan) {
        plan.InitPlanDefaults();
        plan.CreateRetirementGoal();
    }

    // The plan as a save writes it.
    static std::vector<uint8_t> SaveBytes(CMoxDoc& plan) {
        CMemFile file;
        plan.GetPlanFile().WritePlan(file);
        return file.Bytes();
    }

    bool LoadBytes(CMoxDoc& plan, const std::vector<uint8_t>& bytes) {
        CMemFile file(bytes);
        return plan.GetPlanFile().LoadFrom(file);
    }

    static std::string Text(uint32_t id) { return ResText(id); }

    OneBuiltInClass tables;
    ScopedAppAssetTables installed{&tables};
    CMoxDoc doc;
    RecordingUi ui;
};

// Header bytes: the block frame (10 bytes), the magic, then major and minor.
constexpr size_t kHeaderMajorOffset = 14;

inline void PutWord(std::vector<uint8_t>& bytes, size_t at, uint16_t value) {
    bytes[at] = static_cast<uint8_t>(value & 0xFF);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

// A disk file whose writes fail once limit bytes have been written, and
// whose flush fails when told to (a full disk found at the last moment).
class FailingFile : public CFile {
public:
    FailingFile(size_t limit, bool failFlush) : m_limit(limit), m_failFlush(failFlush) {}
    void Write(const void* buffer, size_t count) override {
        if (m_written + count > m_limit) {
            const size_t part = m_limit - m_written;
            if (part > 0) CFile::Write(buffer, part);
            m_written = m_limit;
            throw CFileException(CFileException::diskFull, 0, GetFilePath());
        }
        CFile::Write(buffer, count);
        m_written += count;
    }
    void Flush() override {
        if (m_failFlush) throw CFileException(CFileException::diskFull, 0, GetFilePath());
        CFile::Flush();
    }

private:
    size_t m_limit;
    bool m_failFlush;
    size_t m_written = 0;
};

// Equal byte blocks, or the first offset where they differ.
inline ::testing::AssertionResult SamePlanFileBytes(const std::vector<uint8_t>& expected,
                                                    const std::vector<uint8_t>& found) {
    const size_t common = std::min(expected.size(), found.size());
    for (size_t i = 0; i < common; ++i) {
        if (expected[i] != found[i])
            return ::testing::AssertionFailure() << "first difference at byte " << i << ": expected "
                                                 << int{expected[i]} << ", found " << int{found[i]};
    }
    if (expected.size() != found.size())
        return ::testing::AssertionFailure() << "sizes " << expected.size() << " and " << found.size();
    return ::testing::AssertionSuccess();
}
