#pragma once
// The import dialogs' controllers over the stand-in: the couple's plan
// opened from its file (today June 2026), the questions answered as the
// test says and recorded, the messages recorded.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "import/model/import_questions.h"
#include "sample/shipped_data.h"
#include "tests/document/plan_file_fixtures.h"
#include "tests/import/model/import_fixture.h"

class CAnsweredQuestions : public IImportQuestions {
public:
    bool AskYesNo(uint32_t textId, const std::string& argument) override {
        asked.push_back(textId);
        arguments.push_back(argument);
        return answer;
    }
    bool answer = true;
    std::vector<uint32_t> asked;
    std::vector<std::string> arguments;
};

class DialogModelTest : public ImportTest {
protected:
    void SetUp() override {
        ImportTest::SetUp();
        ASSERT_TRUE(shipped.IsComplete());
        // The shipped data installed a sink of its own.
        SetAppMessageSink(&messages);
        std::filesystem::copy_file(std::string(MOX_RUNTIME_DIR) + "/sample_couple.bvp", folder / "couple.bvp");
        plan.GetPlanFile().SetUserInterface(&ui);
        ASSERT_TRUE(plan.OnOpenDocument(folder / "couple.bvp"));
        plan.GetSettings().SetLinkedDataFile(dataFile);
        plan.GetChanges().SetModified(false);
        plan.GetChanges().SetDirtyFlags(0);
    }
    std::vector<uint32_t> Shown() const {
        std::vector<uint32_t> ids;
        for (const ShownMessage& m : messages.shown) ids.push_back(m.id);
        return ids;
    }

    CShippedData shipped{MOX_RUNTIME_DIR};
    RecordingUi ui;
    CMoxDoc plan;
    CAnsweredQuestions questions;
};
