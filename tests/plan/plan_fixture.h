#pragma once
// The setting of the plan-object tests: the shipped string table, the
// string-database fixture (entry n reads "<n|%1|%2|%3|%4|%5>"), the clock at
// 15 January 2024, application constants with a life-expectancy table read
// from a small constants file, and a fake document made current.

#include <gtest/gtest.h>

#include <string>

#include "core/effect.h"
#include "core/string_db.h"
#include "core/text_string_table.h"
#include "fake_plan_document.h"
#include "plan/life_expectancy_table.h"
#include "platform/base/clock.h"
#include "tests/core/fake_app_constants.h"
#include "tests/platform/base/temp_folder.h"

// The program's string table and the fixture string database, for one scope.
class ScopedPlanTexts {
public:
    ScopedPlanTexts() {
        EXPECT_TRUE(ProgramStringTable().Load("moxres.rdb"));
        EXPECT_TRUE(OpenStringDb("fixtures/moxstr_fixture.sdb"));
    }
    ~ScopedPlanTexts() {
        CloseStringDb();
        ProgramStringTable().Clear();
    }
    ScopedPlanTexts(const ScopedPlanTexts&) = delete;
    ScopedPlanTexts& operator=(const ScopedPlanTexts&) = delete;
};

// The effect of the list with exactly these kinds; null when there is none.
inline const CEffect* FindEffect(CEffectA& list, const CFlagSet& kinds) {
    for (int i = 0; i < list.GetSize(); ++i)
        if (list.GetEffect(i)->GetKinds() == kinds) return list.GetEffect(i);
    return nullptr;
}

// Writes the file in the folder and gives its path.
inline std::string WriteFileIn(const TempFolder& folder, const std::string& name, const std::string& text) {
    const std::string path = folder / name;
    WriteText(path, text);
    return path;
}

// Remaining years for a few ages; every other age reads the default text.
inline const char* const kLifeTableIni =
    "[Life Expectancy]\n"
    "Age15=50, 40, 60, 45\n"
    "Age60=25, 18, 28, 20\n"
    "Age64=21, 14, 24, 16\n"
    "Age65=20.5\n"
    "Age110=1, 0.5, 2, 1.5\n";

// Installed constants with RESP contributions from 0 to 21, a transfer at 18
// and grants to 17.
struct PlanConstants : FakeAppConstants {
    explicit PlanConstants(CLifeExpectancyTable* table) : FakeAppConstants(table) {
        respMaxContribAge = 21;
        respTransferAge = 18;
        respMaxMatchAge = 17;
    }
};

class PlanTest : public ::testing::Test {
protected:
    ScopedPlanTexts texts;
    ScopedFixedTime clock{LocalTime{2024, 1, 15}};
    TempFolder folder;
    CLifeExpectancyTable table{WriteFileIn(folder, "moxrodat.ini", kLifeTableIni)};
    PlanConstants constants{&table};
    // Made with the constants above: the people's life expectancies read them.
    FakePlanDocument doc;
    ScopedCurrentPlan current{&doc};
};
