// The plan alerts and the action steps of the sample couple, built as a
// report control builds them (recalculated, audited).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/report_def.h"
#include "core/text_template.h"
#include "results/model/report_dispatcher.h"
#include "tests/plan/report_lines.h"
#include "tests/results/model/results_texts_fixture.h"

namespace alerts_steps_sample_test {

class AlertsStepsSampleCouple : public ResultsPlan {
protected:
    Lines Report(int16_t id) {
        CReportDef report(id);
        report.Build([&](CReportDef& store) { BuildReport(doc, store); });
        return ReportLines(report);
    }
};

TEST_F(AlertsStepsSampleCouple, TheAlertsCautionTheWholeSweepButNotTheInflation) {
    // A sweep of 1.0, and no inflation caution: 0.02 is not below 0.02.
    const Lines expected = {"4:" + FormatTemplate(Db(577), Db(614)) + "/", "4:" + FormatTemplate(Db(278), "100") + "/",
                            "0:"};
    EXPECT_TRUE(SameLines(expected, Report(100)));
}

// Avery dies at 61, before retiring at 65 and before the CPP and the pension
// would start: the summary tells that Avery does not retire, as the
// personal pages do, and no alert speaks of the dates the death cuts short.
TEST_F(AlertsStepsSampleCouple, ADeathBeforeRetiringIsToldAndRaisesNoDateAlert) {
    doc.GetInfo().SetYourDeathAge(61);
    for (const std::string& line : Report(100)) {
        EXPECT_EQ(line.find("<595|"), std::string::npos) << line;
        EXPECT_EQ(line.find("<267|"), std::string::npos) << line;
    }
    const Lines summary = Report(105);
    const auto told = [&](int entry) {
        const std::string start = "4:<" + std::to_string(entry) + "|";
        return std::any_of(summary.begin(), summary.end(),
                           [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    };
    EXPECT_TRUE(told(624));
    EXPECT_FALSE(told(459)) << "not \"You plan to retire at 65 and to live to 61\"";
}

TEST_F(AlertsStepsSampleCouple, TheActionStepsNumberFiveSteps) {
    Lines headings;
    for (const std::string& line : Report(106))
        for (int entry : {521, 522, 523, 524, 526, 527})
            if (line.rfind("4:<" + std::to_string(entry) + "|", 0) == 0) headings.push_back(line);
    const Lines expected = {"4:<521|1||||>/", "4:<522|2||||>/", "4:<523|3||||>/", "4:<524|4||||>/", "4:<526|5||||>/"};
    EXPECT_TRUE(SameLines(expected, headings));
}

}  // namespace alerts_steps_sample_test
