#pragma once
// What the import's tests share: a copy of the sample finance data (with
// faults of the test's choosing) served by a stand-in of the test's own, an
// existing data file to open, the finance program's profile as the test
// states it, the progress and messages recorded, the string table loaded and
// today fixed at 15 June 2026.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/text_string_table.h"
#include "document/moxdoc.h"
#include "import/model/import_progress.h"
#include "import/model/t_import.h"
#include "platform/base/clock.h"
#include "shell/model/outside_settings.h"
#include "stubs/tconnect/tconnect_standin.h"
#include "tests/import/model/standin_connection.h"
#include "tests/platform/base/temp_folder.h"
#include "tests/shell/model/shell_fixtures.h"

class CFinanceProfile : public CNoOutsideSettings {
public:
    std::string GetFinanceProgramPath() const override { return programPath; }
    std::string GetFinanceProgramVersion() const override { return version; }
    std::string programPath;
    std::string version;
};

class CRecordingProgress : public IImportProgress {
public:
    bool Show() override {
        events.push_back("show");
        return true;
    }
    void Begin(uint32_t id) override { events.push_back("begin " + std::to_string(id)); }
    void SetStep(double step) override { events.push_back("step size " + std::to_string(step)); }
    void Step() override { ++steps; }
    void Close() override { events.push_back("close"); }
    std::vector<std::string> events;
    int steps = 0;
};

class ImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ProgramStringTable().Load(std::string(MOX_RUNTIME_DIR) + "/moxres.rdb"));
        WriteText(dataFile, "");
        UseData();
    }
    void TearDown() override { ProgramStringTable().Clear(); }

    // The sample with these faults (ordinal | call | status lines), or any
    // text in place of the whole file.
    void UseData(const std::vector<std::string>& faults = {}) {
        std::string text = ReadText(MOX_TCONNECT_SAMPLE);
        text = text.substr(0, text.find("[faults]")) + "[faults] " + std::to_string(faults.size()) + "\n";
        for (const std::string& fault : faults) text += fault + "\n";
        UseText(text);
    }
    void UseText(const std::string& text) {
        WriteText(folder / "tconnect.txt", text);
        standIn = std::make_unique<CTConnectStandIn>(folder / "tconnect.txt");
        connection = std::make_unique<CStandInConnection>(*standIn);
        import = std::make_unique<CTImport>(*connection, profile, &progress);
    }
    // The ordinals called, in order.
    std::vector<int> Ordinals() const {
        std::vector<int> ordinals;
        for (const TConCall& call : standIn->GetCallLog()) ordinals.push_back(call.ordinal);
        return ordinals;
    }
    int CallsOf(int ordinal) const {
        int count = 0;
        for (const TConCall& call : standIn->GetCallLog()) count += call.ordinal == ordinal ? 1 : 0;
        return count;
    }

    TempFolder folder{"mox-import"};
    const std::string dataFile = folder / "Household.tdb";
    ScopedFixedTime today{{2026, 6, 15}};
    CFinanceProfile profile;
    CRecordingProgress progress;
    RecordingMessages messages;
    std::unique_ptr<CTConnectStandIn> standIn;
    std::unique_ptr<CStandInConnection> connection;
    std::unique_ptr<CTImport> import;
};
