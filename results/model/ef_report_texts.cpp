// What each cell of the tables reads: the heading lines above the columns
// (ages, retirement marks, years from now, the year), the row labels, and
// the amounts with their decimals, today's-dollars conversion and emphasis.

#include "core/current_plan.h"
#include "core/effect.h"
#include "core/format_number.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "core/utilities_growth.h"
#include "document/moxdoc.h"
#include "interview/model/person_states.h"
#include "results/model/ef_report_model.h"

using namespace ef_item;

namespace ef_texts_file {

constexpr uint32_t kAgeText = 6497;
constexpr uint32_t kYearsFromNowText = 6602;
constexpr uint32_t kMonthText = 6544;
constexpr uint32_t kYearText = 6600;
constexpr uint32_t kMonthlyText = 6545;
constexpr uint32_t kYearlyText = 6601;

// The heading lines as shown: the first person's age, the spouse's (only
// with a spouse), years from now, the year.
enum HeadingLine { kSelfAge, kSpouseAge, kYearsFromNow, kYearLine };

HeadingLine ShownLine(int line, bool hasSpouse) {
    return static_cast<HeadingLine>(!hasSpouse && line >= 1 ? line + 1 : line);
}

}  // namespace ef_texts_file

using namespace ef_texts_file;

std::string FormatInt(long value) { return std::to_string(value); }

int CEFReportModel::GetHeadingLineCount() const {
    if (m_options->hideDetails) return 1;
    return HasSpouse() ? 4 : 3;
}

bool CEFReportModel::IsRetirementYear(int year, bool* self, bool* spouse) const {
    const CStrDateA* events = &m_doc.GetEventDates();
    *self = WillRetireSelf(m_doc) && CSDate::YouRetire().Resolve(events).GetYear() == year;
    *spouse = WillRetireSpouse(m_doc) && CSDate::SpouseRetire().Resolve(events).GetYear() == year;
    return *self || *spouse;
}

std::string CEFReportModel::HeadingLabel(int line, int labelColumn) const {
    if (m_options->hideDetails || labelColumn != 0) return std::string();
    const CInfo& people = m_doc.GetInfo();
    switch (ShownLine(line, HasSpouse())) {
    case kSelfAge: return FormatTemplate(ResText(kAgeText), people.GetYourPossessive());
    case kSpouseAge: return FormatTemplate(ResText(kAgeText), people.GetSpousePossessive());
    case kYearsFromNow: return ResText(kYearsFromNowText);
    case kYearLine: return ResText(m_options->monthly ? kMonthText : kYearText);
    }
    return std::string();
}

std::string CEFReportModel::PersonHeading(int line, CSDate date) const {
    const bool self = ShownLine(line, HasSpouse()) == kSelfAge;
    const int year = date.GetYear();
    const CSDate death = CSDate::MakeSymbolic(self ? 3 : 4).Resolve(&m_doc.GetEventDates());
    if (year > death.GetYear()) return "--";
    bool selfRetires = false;
    bool spouseRetires = false;
    IsRetirementYear(year, &selfRetires, &spouseRetires);
    std::string text;
    if (self && selfRetires) text = "R ";
    if (!self && spouseRetires) text = "sR ";
    const CInfo& people = m_doc.GetInfo();
    const CSDate birth = self ? people.GetBirthDate() : people.GetSpouseBirthDate();
    return text + FormatInt(year - birth.GetYear());
}

CEFCellText CEFReportModel::HeadingCell(int line, int column) const {
    ScopedCurrentPlan current(&m_doc);
    CEFCellText cell;
    const CSDate date = ColumnDate(column);
    const bool yearly = IsYearlyColumn(column);
    bool selfRetires = false;
    bool spouseRetires = false;
    const bool retirementYear = IsRetirementYear(date.GetYear(), &selfRetires, &spouseRetires);
    if ((m_options->monthly && yearly) || retirementYear) cell.font = CellFont::Bold;
    std::string year;
    if (m_options->monthly) {
        year = ResText(yearly ? kYearlyText : kMonthlyText);
        if (EffectiveStart().GetYear() != EffectiveEnd().GetYear()) year += " " + date.FormatYear2();
    } else {
        year = FormatInt(date.GetYear());
    }
    if (m_options->hideDetails) {
        if (!m_options->monthly) {
            if (selfRetires) cell.text += "R";
            if (spouseRetires) cell.text += "sR";
            if (retirementYear) cell.text += " ";
        }
        cell.text += year;
        return cell;
    }
    if (!yearly) return cell;
    switch (ShownLine(line, HasSpouse())) {
    case kSelfAge:
    case kSpouseAge: cell.text = PersonHeading(line, date); break;
    case kYearsFromNow: cell.text = FormatInt(date.GetYear() - TodaySDate().GetYear()); break;
    case kYearLine: cell.text = year; break;
    }
    return cell;
}

CEFLabelText CEFReportModel::LabelText(const CEFRow& row, int labelColumn) const {
    CEFLabelText label;
    const CReportItem* item = row.item;
    if (item == nullptr) {
        if (row.effect != nullptr && labelColumn == 0 && row.kind == kDetail) label.text = row.effect->GetName();
        return label;
    }
    label.indent = std::max<int>(0, item->GetIndent());
    if (labelColumn != 0) {
        label.text = item->GetAltText();
        label.keepInColumn = true;
        return label;
    }
    switch (row.kind) {
    case kSubHeading:
    case kHeading:
    case kGrandTotal:
    case kDetail: label.text = item->GetName(); break;
    case kLineTotal:
    case kSectionTotal: {
        const bool bare =
            item->GetLabel().empty() || item->TestFlags(kBareLabel) || (row.kind == kLineTotal && TotalsOnly());
        label.text = bare ? item->GetName() : "Total " + item->GetName();
        break;
    }
    default: break;
    }
    return label;
}

CEFReportModel::ColumnFacts CEFReportModel::FactsOf(int column) const {
    ColumnFacts facts;
    facts.date = ColumnDate(column);
    bool selfRetires = false;
    bool spouseRetires = false;
    facts.bold = (m_options->monthly && IsYearlyColumn(column)) ||
                 IsRetirementYear(facts.date.GetYear(), &selfRetires, &spouseRetires);
    return facts;
}

CEFCellText CEFReportModel::CellText(const CEFRow& row, int column) const {
    ScopedCurrentPlan current(&m_doc);
    CEFCellText cell;
    const ColumnFacts facts =
        column >= 0 && static_cast<size_t>(column) < m_columns.size() ? m_columns[column] : FactsOf(column);
    CSDate date = facts.date;
    const bool yearly = IsYearlyColumn(column);
    if (facts.bold) cell.font = CellFont::Bold;
    const CReportItem* item = row.item;
    if (row.kind == kNote) {
        if (item != nullptr && column == 0) cell.text = item->GetName();
        return cell;
    }
    const bool heading = row.kind == kSubHeading || row.kind == kHeading;
    if (heading && item != nullptr &&
        (item->GetKind() == kSelectorSection || item->GetKind() == kSelectorLine ||
         (item->GetKind() == kSelectorHeaded && !TotalsOnly())))
        return cell;
    const CEffect* effect = row.effect;
    if (effect == nullptr) {
        if (row.kind >= kDetail && row.kind <= kGrandTotal) cell.text = "0";
        return cell;
    }
    double value = 0;
    int decimals = 0;
    if (m_options->monthly) {
        value = effect->PerMonthOfYear(effect->GetAtDate(date), date.GetYear()).Get();
        if (yearly) value *= 12;
        decimals = 2;
    } else {
        value = effect->GetAtDate(date).Get();
    }
    const uint32_t flags = item != nullptr ? item->GetFlags() : 0;
    if (flags & kPreviousYear) {
        date = date.MinusMonths(12);
        value = effect->GetAtDate(date).Get();
    }
    if (flags & kNegated) value = -value;
    if (flags & kOneDecimal) decimals = 1;
    if (m_options->todaysDollars && !(flags & kInTodaysDollars))
        value = ToTodaysDollars(value, (flags & kConvertYearAfter) ? date.PlusMonths(12) : date);
    cell.text = FormatMoney(value, decimals);
    if (heading) cell.font = CellFont::Normal;
    return cell;
}
