// An asset's report rows and the labels of its effects.

#include "core/current_plan.h"
#include "core/effect.h"
#include "core/format_amount.h"
#include "core/format_number.h"
#include "core/kind_sets.h"
#include "core/report_def.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "core/typed_values.h"
#include "core/utilities_growth.h"
#include "plan/asset.h"
#include "plan/asset_rows.h"
#include "plan/expense.h"
#include "plan/plan_document.h"
#include "plan/special_income.h"

namespace {

// String-table labels of effects filed without owner bits.
constexpr uint32_t kProceedsLabelId = 6166;     // "the proceeds from the sale of %1"
constexpr uint32_t kLossLabelId = 6190;         // "the loss on the sale of %1"
constexpr uint32_t kDownPaymentLabelId = 6191;  // "the down payment on %1"

// Database texts of the report rows.
constexpr uint32_t kRateHeadingId = 14;
constexpr uint32_t kTaxRateHeadingId = 17;
constexpr uint32_t kPurchaseId = 182;     // "%1": the start
constexpr uint32_t kDownPaymentId = 183;  // "%1": the percentage
constexpr uint32_t kSaleValueId = 185;    // "%1": the end
constexpr uint32_t kValueId = 186;        // "%1": the value date
constexpr uint32_t kIncomeId = 188;       // "%1" to "%2": the years
constexpr uint32_t kExpenseId = 189;      // "%1" to "%2": the years
constexpr uint32_t kGainHeadingId = 190;
constexpr uint32_t kSalePriceId = 191;
constexpr uint32_t kCostBaseId = 192;
constexpr uint32_t kSellingCostsId = 193;  // "%1": the percentage
constexpr uint32_t kGainId = 194;
constexpr uint32_t kTaxRateId = 195;
constexpr uint32_t kTaxId = 196;
constexpr uint32_t kProceedsHeadingId = 197;
constexpr uint32_t kTaxAtRateId = 198;  // "%1": the rate
constexpr uint32_t kLoansPaidId = 199;
constexpr uint32_t kNetProceedsId = 200;
constexpr uint32_t kKeptId = 201;
// Date check and advice.
constexpr uint32_t kDateCheckId = 578;
constexpr uint32_t kValueAfterEndId = 282;  // "%1" name, "%2" value date, "%3" end
constexpr uint32_t kLossAdviceHeadingId = 618;
constexpr uint32_t kLossAdviceId = 280;  // "%1" the loss, "%2" the name
constexpr uint32_t kOldValueHeadingId = 619;
constexpr uint32_t kOldValueId = 268;  // "%1" the name, "%2" the value date
constexpr uint32_t kSaleHeadingId = 620;
constexpr uint32_t kSaleAdviceId = 281;  // "%1" the name, "%2" the end, "%3" the proceeds

constexpr int32_t kCentred = kAlignCentre;

std::string Year(CSDate date, const CStrDateA* events) { return std::to_string(date.Resolve(events).GetYear()); }

}  // namespace

std::string asset_rows::NumberText(CCell value) { return FormatAmount(value.Get(), 2, true, false); }

using namespace asset_rows;

void CAsset::GetName(std::string& out, const CEffect* effect) const {
    if (effect != nullptr) {
        const CFlagSet& kinds = effect->GetKinds();
        uint32_t id = 0;
        if (kinds == EffKindsSaleProceedsAsset() || kinds == EffKindsSaleProceedsHome())
            id = kProceedsLabelId;
        else if (kinds == EffKindsDownPaymentAsset() || kinds == EffKindsDownPaymentHome())
            id = kDownPaymentLabelId;
        else if (kinds == EffKindsLossOnSaleAsset() || kinds == EffKindsLossOnSaleHome())
            id = kLossLabelId;
        if (id != 0) {
            out = FormatTemplate(ResText(id), GetName());
            return;
        }
    }
    out = GetName();
}

void CAsset::AddReportRows(CReportDef& report) {
    if (!report.TestBuildFlags(kReportDetailRows)) CSuperFinObj::AddReportRows(report);
    if (IsSpouseOwner() && !PlanHasSpouseOfAsset()) return;
    if (report.TestBuildFlags(kReportDetailRows)) AddDetailRows(report);
    if (report.TestBuildFlags(kReportDateChecks)) AddDateCheckRows(report);
    if (report.TestBuildFlags(kReportAdvice)) AddAdviceRows(report);
}

void CAsset::AddDetailRows(CReportDef& report) const {
    AddValueRows(report, {kPurchaseId, kDownPaymentId, kSaleValueId, kValueId});
    AddRateHeadingCells(report);
    AddChildRows(report, kIncomeId, kExpenseId);
    Blank(report);
    if (IsDisposition(kKept)) {
        Label(report, kKeptId, kItem);
        return;
    }
    Heading(report, kGainHeadingId);
    Label(report, kSalePriceId, kLine);
    Money(report, GetValueAtEnd());
    Label(report, kCostBaseId, kSubLine);
    Minus(report, GetCostBase());
    Label(report, kSellingCostsId, kSubLine, {NumberText(GetSellingCostPercent())});
    Minus(report, GetSellingCosts());
    Marked(report);
    AddGainAndTaxRows(report);
    AddProceedsRows(report,
                    {kProceedsHeadingId, kSalePriceId, kSellingCostsId, kTaxAtRateId, kLoansPaidId, kNetProceedsId});
}

void CAsset::AddValueRows(CReportDef& report, const ValueIds& ids) const {
    const CStrDateA* events = ObjectEventDates(*this);
    Name(report, GetName());
    Label(report, ids.purchase, kItem, {FormatSDate(GetStartDate(), events)});
    Money(report, GetPurchasePrice());
    if (ids.downPayment != 0 && StartsAfterToday()) {
        Label(report, ids.downPayment, kItem, {NumberText(GetDownPaymentPercent())});
        Money(report, GetDownPaymentAtPurchase());
    }
    if (!IsDisposition(kKept)) {
        Label(report, ids.saleValue, kItem, {FormatSDate(GetEndDate(), events)});
        Money(report, GetValueAtEnd());
    }
    Label(report, ids.value, kItem, {FormatSDate(GetValueDate(), events)});
    Money(report, GetValueAmount());
}

void CAsset::AddGainAndTaxRows(CReportDef& report) const {
    Label(report, kGainId, kLine);
    Money(report, GetCapitalGain());
    Label(report, kTaxRateId, kSubLine);
    report.AddTextCell(FormatPercent(GetGainTaxRate().Get(), 2));
    Marked(report);
    Label(report, kTaxId, kLine);
    Money(report, GetTaxOnSale());
    Blank(report);
}

bool CAsset::HasIncome() const {
    const CSpecialInc* income = GetIncomeChild();
    const CIndexedAmt* amount = income != nullptr ? income->GetIndexedAmt() : nullptr;
    return amount != nullptr && amount->GetAmount() > 0.0;
}

void CAsset::AddRateHeadingCells(CReportDef& report) const {
    if (!HasIncome()) return;
    report.AddDbTextCell(kRateHeadingId);
    Marked(report);
    report.SetCellAlignment(kCentred);
    report.AddDbTextCell(kTaxRateHeadingId);
    Marked(report);
}

void CAsset::AddChildRows(CReportDef& report, uint32_t incomeId, uint32_t expenseId) const {
    const CStrDateA* events = ObjectEventDates(*this);
    if (HasIncome()) {
        const CSpecialInc* income = GetIncomeChild();
        const CIndexedAmt* amount = income->GetIndexedAmt();
        Label(report, incomeId, kItem, {Year(income->GetStartDate(), events), Year(income->GetEndDate(), events)});
        Money(report, amount->GetAmount());
        report.AddRateCell(amount->GetFirstRate());
        report.SetCellAlignment(kCentred);
        report.AddRateCell(RateSpec::Fixed(income->GetTaxRate().Get()));
    }
    const CExpense* expense = GetExpenseChild();
    const CIndexedAmt* amount = expense != nullptr ? expense->GetIndexedAmt() : nullptr;
    if (amount != nullptr && amount->GetAmount() > 0.0) {
        Label(report, expenseId, kItem, {Year(expense->GetStartDate(), events), Year(expense->GetEndDate(), events)});
        Money(report, amount->GetAmount());
        report.AddRateCell(amount->GetFirstRate());
        report.SetCellAlignment(kCentred);
    }
}

void CAsset::AddProceedsRows(CReportDef& report, const ProceedsIds& ids) const {
    Heading(report, ids.heading);
    Label(report, ids.salePrice, kLine);
    Money(report, GetValueAtEnd());
    Label(report, ids.sellingCosts, kSubLine, {NumberText(GetSellingCostPercent())});
    Minus(report, GetSellingCosts());
    Label(report, ids.tax, kSubLine, {NumberText(GetGainTaxRate() * 100.0)});
    Minus(report, GetTaxOnSale());
    Label(report, ids.loans, kSubLine);
    Minus(report, GetLoanBalanceAtEnd());
    Marked(report);
    Label(report, ids.net, kLine);
    Money(report, GetNetSaleProceeds());
    Blank(report);
}

void CAsset::AddDateCheckRows(CReportDef& report) const {
    const CStrDateA* events = ObjectEventDates(*this);
    if (!MonthBefore(GetEndDate(), GetValueDate(), events)) return;
    report.AddRedTextRow(kDateCheckId);
    report.AddDbFormatRow(kValueAfterEndId,
                          {GetName(), FormatSDate(GetValueDate(), events), FormatSDate(GetEndDate(), events)});
}

void CAsset::AddAdviceRows(CReportDef& report) const {
    const CStrDateA* events = ObjectEventDates(*this);
    const CCell net = GetNetSaleProceeds();
    // The sale's amounts are in the dollars of its year; a report in today's
    // dollars shows them as its tables do.
    const CSDate sold = GetEndDate().Resolve(events);
    const auto saleAmount = [&](double amount) {
        return ShowCurrency(report.GetOptions().todaysDollars ? ToTodaysDollars(amount, sold) : amount, 0);
    };
    if (net < 0.0) {
        report.AddBlueTextRow(kLossAdviceHeadingId);
        report.AddDbFormatRow(kLossAdviceId, {saleAmount(-net.Get()), GetName()});
    }
    if (MonthBefore(GetValueDate(), TodaySDate().MinusMonths(12), events)) {
        report.AddBlueTextRow(kOldValueHeadingId);
        report.AddDbFormatRow(kOldValueId, {GetName(), FormatSDate(GetValueDate().Resolve(events), nullptr)});
    }
    if (IsDisposition(kSold) && net > 0.0) {
        report.AddBlueTextRow(kSaleHeadingId);
        report.AddDbFormatRow(kSaleAdviceId, {GetName(), FormatSDate(sold, nullptr), saleAmount(net.Get())});
    }
}
