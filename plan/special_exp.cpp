/*
 * Stores a special expense, reads its older file forms, and lays out its report row. Loading first
 * decides whether the expense has a block of its own, then lets the base expense read its data,
 * and last turns on the duration flag for forms that predate it. The report row takes its wording
 * from whether the duration is zero.
 */
#include "plan/special_exp.h"

#include "core/archive_block.h"
#include "core/current_plan.h"
#include "core/indexed_amount.h"
#include "core/kind_sets.h"
#include "core/plan_archive.h"
#include "core/report_def.h"
#include "core/string_db.h"
#include "plan/report_texts.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CSpecialExp, CExpense, CSpecialExp::kSchema)

namespace {

// Database texts of the report rows.

// Plan files before 1.2 wrote a special expense as a bare expense.
bool IsBareExpenseFile(const CArchive& ar) {
    // An archive that is not a plan archive gives null here and counts as the current form. Among
    // plan files, 1.1 is bare, while 1.2 and 2.0 are not.
    const auto* plan = dynamic_cast<const CPlanArchive*>(&ar);
    return plan != nullptr && plan->GetFileMajorVersion() == 1 && plan->GetFileMinorVersion() < 2;
}

}  // namespace

CSpecialExp::CSpecialExp(const std::string& name, CSDate start, CEffGen* source1, CEffGen* source2, CCell amount)
    : CExpense(name, EffKindsSpecialExpenses(), start, start, source1, source2, amount) {
    SetDuration(0);
}

void CSpecialExp::Serialize(CArchive& ar) {
    // Decided before the block is opened, because a bare file has no such block to read. Storing
    // always writes the block.
    if (ar.IsLoading() && IsBareExpenseFile(ar)) {
        CExpense::Serialize(ar);
        SetDurationFlag(1);
        return;
    }
    CArchiveBlock block(ar, kVersion, RUNTIME_CLASS(CSpecialExp));
    CExpense::Serialize(ar);
    if (ar.IsLoading() && block.GetVersion() < 2) SetDurationFlag(1);
}

void CSpecialExp::AddReportRows(CReportDef& report) {
    // Without detail rows the base builds everything, headings included; with them it is not
    // called at all.
    if (!report.TestBuildFlags(kReportDetailRows)) {
        CExpense::AddReportRows(report);
        return;
    }
    if (report.TestBuildFlags(kReportHeadingCells)) {
        report.AddDbTextCell(report_text::kItemHeading);
        report.AddDbTextCell(report_text::kYearlyAmountHeading);
        report.SetCellAlignment(kAlignCentre);
        report.AddDbTextCell(report_text::kDurationHeading);
        report.SetCellAlignment(kAlignCentre);
    }
    const bool oneTime = HasZeroDuration();
    report.NewRow(kRowDetail);
    if (oneTime) {
        std::string text;
        LoadDbFormat(text, report_text::kNameAndDate, GetName(), FormatSDate(GetStartDate(), ObjectEventDates(*this)));
        report.AddTextCell(text);
    } else {
        report.AddTextCell(GetDateRangeText());
    }
    if (const CIndexedAmt* amount = GetIndexedAmt()) {
        report.AddMoneyCell(amount->AmountToday().Get(), true, 0, false);
        report.AddRateCell(amount->GetFirstRate());
        report.SetCellAlignment(kAlignCentre);
    }
    if (oneTime) {
        report.AddDbTextCell(report_text::kOneTime);
    } else {
        std::string text;
        LoadDbFormat(text, report_text::kYears, std::to_string(GetYears()));
        report.AddTextCell(text);
    }
    // Shared by both branches above: centres the "One time" or years cell, whichever was added
    // last.
    report.SetCellAlignment(kAlignCentre);
}
