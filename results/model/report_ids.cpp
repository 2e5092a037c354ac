#include "results/model/report_ids.h"

#include "core/string_db.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "document/moxdoc.h"
#include "plan/info.h"

namespace {

// Suffixes, string table.
constexpr uint32_t kGraph = 6103;
constexpr uint32_t kReport = 6104;
constexpr uint32_t kTable = 6105;

// Plan titles, string table.
constexpr uint32_t kPlanTitleSingle = 6566;
constexpr uint32_t kPlanTitleCouple = 6567;

using K = ReportKind;
using T = TitleSource;

// The help contexts are numbered in id order; 53280 and 53296 are unused.
constexpr ReportIdEntry kReportIds[] = {
    {1, K::YearTable, T::StringTable, 6504, kTable, 0x1DF, 53265},
    {2, K::YearTable, T::StringTable, 6521, kTable, 0x1DF, 53266},
    {3, K::YearTable, T::StringTable, 6513, kTable, 0x1DF, 53267},
    {4, K::YearTable, T::StringTable, 6574, kTable, 0x15F, 53268},
    {5, K::YearTable, T::StringTable, 6598, kTable, 0x15F, 53269},
    {6, K::YearTable, T::StringTable, 6564, kTable, 0x15F, 53270},
    {7, K::YearTable, T::StringTable, 6549, kTable, 0x15F, 53271},
    {10, K::ScheduleTable, T::StringTable, 6577, kReport, 0x15F, 53272},
    {11, K::ScheduleTable, T::StringTable, 6525, kReport, 0x15F, 53273},
    {30, K::SummaryGraph, T::StringTable, 6504, kGraph, 0x397, 53274},
    {31, K::SummaryGraph, T::StringTable, 6521, kGraph, 0x397, 53275},
    {32, K::SummaryGraph, T::StringTable, 6513, kGraph, 0x397, 53276},
    {33, K::SummaryGraph, T::StringTable, 6574, kGraph, 0x317, 53277},
    {34, K::SummaryGraph, T::StringTable, 6598, kGraph, 0x317, 53278},
    {35, K::SummaryGraph, T::StringTable, 6564, kGraph, 0x317, 53279},
    {36, K::SummaryGraph, T::StringTable, 6549, kGraph, 0x317, 53281},
    {37, K::SummaryGraph, T::StringTable, 6540, kGraph, 0x317, 53282},
    {40, K::OneYearGraph, T::StringTable, 6443, kGraph, 0x093, 53283},
    {41, K::OneYearGraph, T::StringTable, 6442, kGraph, 0x093, 53284},
    {42, K::OneYearGraph, T::StringTable, 6445, kGraph, 0x013, 53285},
    {43, K::OneYearGraph, T::StringTable, 6447, kGraph, 0x013, 53286},
    {44, K::OneYearGraph, T::StringTable, 6446, kGraph, 0x013, 53287},
    {45, K::OneYearGraph, T::StringTable, 6441, kGraph, 0x013, 53288},
    {46, K::OneYearGraph, T::StringTable, 6444, kGraph, 0x013, 53289},
    {52, K::AllocationReport, T::StringTable, 6495, kReport, 0x008, std::nullopt},
    {81, K::TextReport, T::StringDb, 39, kReport, 0, 53290},
    {82, K::TextReport, T::StringDb, 40, kReport, 0, 53291},
    {83, K::TextReport, T::StringDb, 41, kReport, 0, 53292},
    {84, K::TextReport, T::StringDb, 42, kReport, 0, 53293},
    {85, K::TextReport, T::StringDb, 43, kReport, 0, 53294},
    {86, K::TextReport, T::StringDb, 44, kReport, 0x010, 53295},
    {87, K::TextReport, T::StringDb, 45, kReport, 0x010, 53297},
    {100, K::TextReport, T::StringDb, 46, kReport, 0, 53298},
    {101, K::TextReport, T::StringDb, 48, kReport, 0, 53299},
    {105, K::TextReport, T::StringDb, 47, kReport, 0x010, 53300},
    {106, K::TextReport, T::StringDb, 49, kReport, 0x008, 53301},
    {kPlanTitleReportId, K::PlanTitle, T::People, 0, kReport, 0x1DF, std::nullopt},
};

}  // namespace

const ReportIdEntry* FindReportId(int16_t id) {
    for (const ReportIdEntry& entry : kReportIds)
        if (entry.id == id) return &entry;
    return nullptr;
}

std::string GetPlanTitle(const CInfo& people) {
    if (people.HasSpouse())
        return FormatTemplate(ResText(kPlanTitleCouple), people.GetYourDisplayName(), people.GetSpousePossessive());
    return FormatTemplate(ResText(kPlanTitleSingle), people.GetYourPossessive());
}

std::string GetReportTitle(int16_t id, bool withSuffix, const CMoxDoc* plan) {
    const ReportIdEntry* entry = FindReportId(id);
    if (entry == nullptr) return {};
    std::string title;
    switch (entry->titleSource) {
    case TitleSource::StringTable: title = ResText(entry->title); break;
    case TitleSource::StringDb: title = DbString(entry->title); break;
    case TitleSource::People:
        if (plan == nullptr) return {};
        title = GetPlanTitle(plan->GetInfo());
        break;
    }
    if (withSuffix) title += ResText(entry->suffix);
    return title;
}

uint16_t GetReportTypeFlags(int16_t id) {
    const ReportIdEntry* entry = FindReportId(id);
    return entry != nullptr ? entry->mask : uint16_t{0};
}

std::optional<uint32_t> GetReportHelpContext(int16_t id) {
    const ReportIdEntry* entry = FindReportId(id);
    return entry != nullptr ? entry->helpContext : std::nullopt;
}
