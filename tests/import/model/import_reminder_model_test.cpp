#include <gtest/gtest.h>

#include <string>

#include "import/model/import_reminder_model.h"
#include "tests/import/model/dialog_model_fixture.h"

namespace import_reminder_model_test {

using ImportReminder = DialogModelTest;

TEST_F(ImportReminder, OpensOnThePlansPeriodAndStoresTheChoice) {
    struct Case {
        uint16_t period;
        bool noReminder;
    };
    for (const Case c : {Case{0, true}, Case{3, false}, Case{24, false}, Case{25, true}}) {
        plan.GetSettings().SetImportReminderMonths(c.period);
        const CImportReminderModel model(plan);
        EXPECT_EQ(model.GetNoReminder(), c.noReminder) << c.period;
        EXPECT_EQ(model.GetMonths(), c.period) << "the months shown stay the plan's";
    }
    CImportReminderModel model(plan);
    model.Store(true, 6);
    EXPECT_EQ(plan.GetSettings().GetImportReminderMonths(), 0);
    model.Store(false, 6);
    EXPECT_EQ(plan.GetSettings().GetImportReminderMonths(), 6);
}

TEST_F(ImportReminder, TheSentenceNamesTheLastImportAndTheTitleThePlanFile) {
    plan.GetSettings().SetLastImportDate(CSDate(2026, 1));
    EXPECT_EQ(CImportReminderModel(plan).Sentence("last imported in %1."), "last imported in 1/2026.");
    EXPECT_EQ(ReminderTitle("/home/alex/Plans/Our plan.bvp"), "OUR PLAN.BVP");
    EXPECT_EQ(ReminderTitle("plan.bvp"), "PLAN.BVP");
    EXPECT_EQ(ReminderTitle("/home/alex/"), "/HOME/ALEX/");
}

}  // namespace import_reminder_model_test
