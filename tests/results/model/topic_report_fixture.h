#pragma once
// The topic reports over the hand-filled plan (results_plan_fixture.h),
// read through the shipped string table and the fixture string database, whose entry n reads
// "<n|%1|...|%5>": a row names its entry and what filled it. The first
// retirement is the first person's, January 2040; the plan has no spouse
// unless a test gives it one.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/report_def.h"
#include "core/string_db.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "core/year_flags.h"
#include "results/model/report_dispatcher.h"
#include "results/model/topic_frame.h"
#include "tests/plan/report_lines.h"
#include "tests/results/model/results_plan_fixture.h"

class TopicReportTest : public ResultsPlanTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(OpenStringDb(std::string(MOX_RUNTIME_DIR) + "/fixtures/moxstr_fixture.sdb"));
        ASSERT_TRUE(ProgramStringTable().Load(std::string(MOX_RUNTIME_DIR) + "/moxres.rdb"));
        ApplyDates();
    }
    void TearDown() override {
        CloseStringDb();
        ProgramStringTable().Clear();
    }

    // The plan's event dates as the test wants them; ApplyDates writes them
    // all, since the people rewrite them whenever they change.
    struct PlanDates {
        CSDate youRetire = CSDate(2040, 1);
        CSDate spouseRetire = CSDate(2042, 1);
        CSDate yourDeath = CSDate(2058, 1);
        CSDate spouseDeath = CSDate(2059, 1);
        CSDate planEnd = kPlanEnd;
        CSDate firstRetirement = CSDate(2040, 1);
    } dates;
    void ApplyDates() {
        doc.SetEventDate(event_date::kYouRetire, dates.youRetire);
        doc.SetEventDate(event_date::kSpouseRetire, dates.spouseRetire);
        doc.SetEventDate(event_date::kYourDeath, dates.yourDeath);
        doc.SetEventDate(event_date::kSpouseDeath, dates.spouseDeath);
        doc.SetEventDate(event_date::kEndOfPlan, dates.planEnd);
        doc.SetEventDate(event_date::kLastProjectedMonth, dates.planEnd.MinusMonths(1));
        doc.SetEventDate(event_date::kFirstRetirement, dates.firstRetirement);
    }
    void SetSpouse(bool spouse) {
        doc.GetInfo().SetHasSpouse(spouse ? 1 : 0);
        ApplyDates();
    }

    // A whole report as its builder composes it.
    Lines Build(ReportBuilder build, CellDetail detail = CellDetail::Text) {
        CReportDef report;
        report.Build([&](CReportDef& store) { build(doc, store); });
        title = report.GetTitle();
        return ReportLines(report, detail);
    }
    // One section in an alert class.
    Lines Section(TopicSection section, AlertClass alertClass) {
        CReportDef report;
        report.Build([&](CReportDef& store) { section(doc, store, alertClass); });
        return ReportLines(report);
    }
    // Raises the bit of the plan's year-flag table in the years.
    void Flag(int bit, std::initializer_list<int> years) {
        for (int year : years) doc.GetProjection().GetAuditCells().ElementForDate(CSDate(year, 1)).SetFlag(bit, true);
    }

    // Entry n filled as the reports fill it.
    static std::string Fill(int n, std::initializer_list<std::string_view> texts = {}) {
        std::string_view s[5] = {};
        int i = 0;
        for (std::string_view text : texts) s[i++] = text;
        return texts.size() == 0 ? Db(n) : FormatTemplate(Db(n), s[0], s[1], s[2], s[3], s[4]);
    }
    // A text row and the blank row after it.
    static Lines Row(int n, std::initializer_list<std::string_view> texts = {}) {
        return {"4:" + Fill(n, texts) + "/", "0:"};
    }
    // A red or blue lead row.
    static std::string Red(int n) { return "4:" + Fill(576, {Db(n)}) + "/"; }
    static std::string Blue(int n) { return "4:" + Fill(577, {Db(n)}) + "/"; }
    // A year list's range, "first-last".
    static std::string Range(int first, int last) {
        return Fill(kYearRangePatternText, {std::to_string(first), std::to_string(last)});
    }
    static std::string And() { return Db(kYearListConjunctionText); }
    static std::string Comma() { return Db(kYearListSeparatorText); }

    // Whether a row reads exactly so; whether any row holds entry n.
    static bool Has(const Lines& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    static bool HasEntry(const Lines& lines, int entry) {
        const std::string marker = "<" + std::to_string(entry) + "|";
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(marker) != std::string::npos; });
    }

    // Joins the groups of rows into one.
    static Lines Join(std::initializer_list<Lines> parts) {
        Lines all;
        for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    }

    std::string title;
};
