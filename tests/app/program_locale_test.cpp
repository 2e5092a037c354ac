// The program's figures under a comma-decimal locale. The application object
// sets the C library's locale from the environment; the window layer puts
// numbers back to the C locale at once, and the figures are the same even
// where the whole locale is set again after it, since nothing converts a
// number by the C library's locale.

#include <gtest/gtest.h>

#include <clocale>
#include <sstream>
#include <string>

#include "cli/headless_document.h"
#include "cli/projection_csv.h"
#include "core/current_plan.h"
#include "core/growth_rate.h"
#include "core/kind_sets.h"
#include "plan/expense.h"
#include "plan/salary.h"
#include "platform/base/clock.h"
#include "platform/win/message_loop.h"
#include "sample/sample_households.h"
#include "sample/shipped_data.h"
#include "tests/cli/run_tool.h"
#include "tests/core/scoped_c_locale.h"
#include "tests/support/csv_table.h"

namespace program_locale_test {

// Run with the comma-decimal locale in the environment (the CTest test
// app_tests.ProgramLocaleUnderACommaDecimalEnvironment): the application
// object takes it for every category but the numbers'.
TEST(ProgramLocale, TheApplicationObjectLeavesNumbersInTheCLocale) {
    InitWindowSystem();
    const std::string monetary = std::setlocale(LC_MONETARY, nullptr);
    if (monetary != kCommaDecimalLocale)
        GTEST_SKIP() << "the environment names no comma-decimal locale: run with LC_ALL=" << kCommaDecimalLocale;
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}

// The yearly table of a household built in this process, and of its plan
// file as the build wrote it, with the month mox-project's records are
// made at.
struct Tables {
    std::string built;
    std::string opened;
};

Tables ProjectSample(const SampleHousehold& household) {
    Tables tables;
    {
        ScopedFixedTime today(household.today());
        std::ostringstream messages;
        CHeadlessDocument plan(messages);
        CMoxDoc& doc = plan.Doc();
        doc.InitPlanDefaults();
        household.build(doc);
        doc.SetDirty(kDirtyRecalc);
        doc.Recalc(nullptr, false, false);
        std::ostringstream table;
        WriteProjectionCsv(doc, table);
        tables.built = table.str();
    }
    ScopedFixedTime today(LocalTime{2026, 1, 1});
    std::ostringstream messages;
    CHeadlessDocument plan(messages);
    EXPECT_TRUE(plan.Open(std::string(MOX_RUNTIME_DIR) + "/" + SamplePlanFileName(household))) << messages.str();
    std::ostringstream table;
    WriteProjectionCsv(plan.Doc(), table);
    tables.opened = table.str();
    return tables;
}

// The sample households' tables computed after the application object, with
// the whole C library locale set to the comma-decimal one, are the C locale's
// byte for byte: the reviewed records beside the command-line tests.
TEST(ProgramLocale, SampleProjectionsAreTheSameUnderACommaDecimalLocale) {
    InitWindowSystem();
    const CShippedData data{MOX_RUNTIME_DIR};
    ASSERT_TRUE(data.IsComplete());
    for (const SampleHousehold* household : kSampleHouseholds) {
        SCOPED_TRACE(household->name);
        const Tables underC = [household] {
            const ScopedCLocale c("C");
            return ProjectSample(*household);
        }();
        EXPECT_EQ(underC.opened,
                  ReadWholeFile(std::string(MOX_SAMPLE_RECORDS) + "/sample_" + household->name + ".csv"));
        ScopedCLocale comma(kCommaDecimalLocale);
        if (!comma.IsSet()) GTEST_SKIP() << kCommaDecimalLocale << " is not installed (scripts/setup.sh makes it)";
        const Tables underComma = ProjectSample(*household);
        EXPECT_TRUE(SameTable(underC.built, underComma.built)) << "the plan built in this process";
        EXPECT_TRUE(SameTable(underC.opened, underComma.opened)) << "the plan file";
    }
}

// A new plan as the program makes it, with a salary and spending, so that
// the yearly surplus grows at the planned return the new plan takes from the
// program's texts.
std::string NewPlanTable() {
    ScopedFixedTime today(LocalTime{2026, 1, 15});
    std::ostringstream messages;
    CHeadlessDocument plan(messages);
    CMoxDoc& doc = plan.Doc();
    EXPECT_TRUE(doc.OnNewDocument());
    ScopedCurrentPlan current(&doc);
    doc.GetInfo().SetYourBirthDate("5/1990");
    CIncomeA& incomes = doc.GetIncomeList();
    for (int i = 0; i < incomes.GetSize(); ++i) {
        auto* salary = dynamic_cast<CSalary*>(incomes.GetGenerator(i));
        if (salary == nullptr || salary->GetOwnerKinds() != EffKindsOwnerSelf()) continue;
        salary->SetAmount(92000.0, RateSpec::Fixed(0.025));
        salary->SetInUse(1);
    }
    doc.GetLivingExpenses()->SetLinkedAmount(24000.0);
    doc.GetSettings().SetSweepFraction(1.0);
    doc.SetDirty(kDirtyRecalc);
    doc.Recalc(nullptr, false, false);
    std::ostringstream table;
    WriteProjectionCsv(doc, table);
    return table.str();
}

TEST(ProgramLocale, ANewPlansProjectionIsTheSameUnderACommaDecimalLocale) {
    InitWindowSystem();
    const CShippedData data{MOX_RUNTIME_DIR};
    ASSERT_TRUE(data.IsComplete());
    const std::string underC = [] {
        const ScopedCLocale c("C");
        return NewPlanTable();
    }();
    ScopedCLocale comma(kCommaDecimalLocale);
    if (!comma.IsSet()) GTEST_SKIP() << kCommaDecimalLocale << " is not installed (scripts/setup.sh makes it)";
    const std::string underComma = NewPlanTable();
    EXPECT_NE(underC.find("\n2030,"), std::string::npos) << "a table of the plan's years";
    EXPECT_TRUE(SameTable(underC, underComma));
}

}  // namespace program_locale_test
