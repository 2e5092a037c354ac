#pragma once
// What every topic report shares: the dates of one build, resolved once
// against the plan built; the frame of title, introduction and the
// before- and after-retirement sections under their year headings; and
// the small pieces the sections write their sentences with.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/effect_selector.h"
#include "core/flag_set.h"
#include "core/month_date.h"
#include "core/plan_status.h"
#include "results/model/topic_reports.h"

class CEffGen;
class CMoxDoc;
class CReportDef;
class CYearFlagsA;
enum class EffectList : int;

// The dates of a build, every one a plain month.
struct TopicDates {
    CSDate today;
    CSDate planStart;
    CSDate planEnd;
    CSDate lastMonth;        // the month before the plan end
    CSDate firstRetirement;  // the plan end when nobody retires
    // The month before the first retirement, at most the last month.
    CSDate beforeEnd;
    // The first retirement, or today when that is later, at most the last month.
    CSDate afterStart;

    static TopicDates Of(const CMoxDoc& doc);
    // Today lies within the plan's period.
    bool IsOpen() const { return today <= lastMonth; }
};

// Who is where today, from the plan's event dates.
bool NobodyRetiredToday(const CMoxDoc& doc);
bool AnyoneStillRetires(const CMoxDoc& doc);
bool IsRetirementAhead(const CMoxDoc& doc);

// The plan's status as the reports tell it: 4 (falls short) when the first
// retirement lies after the plan's end, whatever the projection said.
PlanStatus TopicStatus(const CMoxDoc& doc);

using TopicIntro = void (*)(CMoxDoc&, CReportDef&);
using TopicSection = void (*)(CMoxDoc&, CReportDef&, AlertClass);

// Title, introduction, then the general section and, while the plan runs,
// the before-retirement section under heading 257 (when nobody is retired
// today) and the after-retirement one under heading 258 (when someone
// retires before the plan ends); after the plan's period only row 596.
void BuildTopicFrame(CMoxDoc& doc, CReportDef& report, uint32_t titleId, TopicIntro intro, TopicSection general,
                     TopicSection beforeRetirement, TopicSection afterRetirement);
// The same for a report of one section.
void BuildOneSectionTopic(CMoxDoc& doc, CReportDef& report, uint32_t titleId, TopicIntro intro, TopicSection section);

// A year as the sentences write it.
inline std::string YearText(int year) { return std::to_string(year); }
// A value in the general number format.
std::string FormatGeneralText(double value);
// A fraction as a percentage with one decimal, without sign or symbol.
std::string PercentOneDecimal(double fraction);

// The sums' flags of the report's money: in today's dollars when its
// options ask for it. A sum is exact, not made of parts each rounded: the
// figure is rounded once, where it is shown, so that a table's total, a
// sentence and the yearly table read the same dollar.
int ReportSumFlags(const CReportDef& report);

// The plan's year-flag table.
CYearFlagsA& AuditCells(CMoxDoc& doc);
// The years from..to holding the bit, as a year list; empty when none.
std::string YearsWithBit(CMoxDoc& doc, int bit, CSDate from, CSDate to);
// The years from..to without the bit; empty when none.
std::string YearsWithoutBit(CMoxDoc& doc, int bit, CSDate from, CSDate to);
// Sets the bit in the years in which the effects of the kinds in the list
// (with the generator and link filters, null for any) are positive, and
// clears it in every other year.
void MarkEffectYears(CMoxDoc& doc, int bit, EffectList list, const CFlagSet& kinds, CEffGen* generator = nullptr,
                     CEffGen* link = nullptr);
// The names of the plan objects whose effects of the kinds (and link) are
// non-zero in from..to, the last joined by entry 22 when asked; effects no
// plan object made are named by nameOther when one is given.
std::string ListNames(CMoxDoc& doc, EffectList list, const CFlagSet& kinds, CSDate from, CSDate to, bool useConjunction,
                      CEffGen* link = nullptr, const EffectSelector::EffectNamer& nameOther = nullptr);

// The names of the income sources of a window (the plan objects' and each
// person's OAS, which the plan computes itself), then, when the portfolios
// paid the year's need (bit 19) in some year of it, "and" and entry 466
// with those years, or entry 467 without them; empty when neither.
enum class IncomeNeedWords { WithYears, WithoutYears };
std::string IncomeSourceNames(CMoxDoc& doc, CSDate from, CSDate to, IncomeNeedWords need);
// The same as entry 33's sentence part; empty when there are none.
std::string IncomeSourcesText(CMoxDoc& doc, CSDate from, CSDate to, IncomeNeedWords need);

// Lead rows: red before a problem in class 2, blue before a caution in class 4.
void AddProblemLead(CReportDef& report, AlertClass alertClass, uint32_t leadId);
void AddCautionLead(CReportDef& report, AlertClass alertClass, uint32_t leadId);
// A column-heading row of one cell in the headings' font.
void AddHeadingRow(CReportDef& report, std::string_view text);

// A section that may stay empty: its start mark, the red lead row in class
// 2 or else its heading, its body mark; End keeps it and adds a plain row when a
// sentence followed, else cuts it off.
class ProvisionalSection {
public:
    ProvisionalSection(CReportDef& report, AlertClass alertClass, uint32_t leadId, uint32_t headingId);
    void End();

private:
    CReportDef& m_report;
};

// The headings' toolkit font.
constexpr int kTopicHeadingFont = 4;
// String database: the report frame's texts.
constexpr uint32_t kBeforeRetirementHeading = 257;
constexpr uint32_t kAfterRetirementHeading = 258;
constexpr uint32_t kPlanPeriodOverText = 596;
// Lists' joining word, and the sentences' person words.
constexpr uint32_t kConjunctionText = 22;
constexpr uint32_t kYouText = 24;
constexpr uint32_t kSpouseText = 25;
constexpr uint32_t kYourselfText = 26;
constexpr uint32_t kBothOfYouText = 32;
