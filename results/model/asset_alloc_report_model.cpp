#include "results/model/asset_alloc_report_model.h"

#include <strings.h>
#include <algorithm>
#include <cmath>

#include "core/current_plan.h"
#include "core/format_number.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "document/moxdoc.h"
#include "plan/account.h"
#include "plan/investment.h"
#include "portfolio/asset_alloc.h"
#include "portfolio/asset_class.h"
#include "portfolio/inv_port.h"
#include "portfolio/planned_alloc.h"
#include "portfolio/tax_def_port.h"
#include "portfolio/taxable_port.h"
#include "results/model/asset_alloc_graph_model.h"

using namespace aa_report;

namespace {

constexpr uint32_t kOverMaximumText = 6492;
constexpr uint32_t kUnderMinimumText = 6493;
constexpr uint32_t kChangeText = 6488;
constexpr uint32_t kCurrentValueText = 6489;
constexpr uint32_t kNotApplicableText = 6490;
constexpr uint32_t kPlannedValueText = 6491;
constexpr uint32_t kUnknownShareText = 6496;

// The blanks label column 0 leaves for the colour mark.
constexpr const char* kMarkRoom = "    ";
constexpr const char* kPrintedMarkRoom = "       ";

void AddValue(CClassValueA& values, AssetClassRef assetClass, CCell value) {
    if (CClassValue* held = values.FindClass(assetClass)) {
        held->value += value;
        return;
    }
    const CClassValue element{value, assetClass};
    values.Append(&element);
}

CCell ValueOf(const CClassValueA& values, AssetClassRef assetClass) {
    const CClassValue* element = values.FindClass(assetClass);
    return element ? element->value : CCell();
}

bool HasNoPlannedShare(const CAARowItem& item) { return item.plannedShare.Get() == kNoPlannedShare; }

}  // namespace

CAssetAllocRepModel::CAssetAllocRepModel(CMoxDoc& plan) : m_plan(plan), m_reportDate(CSDate::MakeSymbolic(6)) {}

std::string CAssetAllocRepModel::FormatShare(double share, bool signed_) {
    // Whole percents, halves away from zero.
    const long percent = std::lround(share * 100.0);
    return std::string("(") + (signed_ && percent > 0 ? "+" : "") + std::to_string(percent) + "%)";
}

CAARowItem& CAssetAllocRepModel::NewItem(uint16_t type) {
    m_items.push_back(std::make_unique<CAARowItem>());
    m_items.back()->type = type;
    return *m_items.back();
}

void CAssetAllocRepModel::AddRow(uint16_t kind, const CAARowItem* item, uint32_t flags, const CInvPort* portfolio) {
    m_rows.push_back(CAARow{kind, flags, item, portfolio});
}

void CAssetAllocRepModel::SuggestedShares(const CInvPort& portfolio, CClassValueA& shares) const {
    const CAssetAlloc* alloc = portfolio.SuggestedAllocationAt(m_reportDate);
    if (!alloc) return;
    const CClassValueA& mix = alloc->GetMix();
    for (int i = 0; i < mix.GetCount(); ++i)
        if (mix.At(i).value != 0.0) AddValue(shares, mix.At(i).assetClass, mix.At(i).value);
}

int CAssetAllocRepModel::Build() {
    m_items.clear();
    m_rows.clear();
    ScopedCurrentPlan current(&m_plan);
    if (m_plan.GetSettings().GetOneOverallMix()) {
        // The five portfolios of the retirement goal as one, at the joint
        // taxable portfolio's planned return.
        const CInvPort* five[] = {m_plan.GetSelfTaxablePort(), m_plan.GetSpouseTaxablePort(),
                                  m_plan.GetJointTaxablePort(), m_plan.GetSelfTaxDefPort(),
                                  m_plan.GetSpouseTaxDefPort()};
        CClassValueA held;
        for (const CInvPort* portfolio : five)
            if (portfolio) held.Add(portfolio->GetHoldings());
        m_sectionMembers.assign(std::begin(five), std::end(five));
        CClassValueA shares;
        if (const CInvPort* joint = m_plan.GetJointTaxablePort()) {
            SuggestedShares(*joint, shares);
            BuildSection(nullptr, *joint, held, shares);
        }
    } else {
        const bool spouse = m_plan.HasSpouse();
        CEffGenA& portfolios = m_plan.GetPortfolioList();
        for (int i = 0; i < portfolios.GetSize(); ++i) {
            const auto* portfolio = dynamic_cast<const CInvPort*>(portfolios.GetGenerator(i));
            if (!portfolio) continue;
            if (!spouse && (portfolio == m_plan.GetSpouseTaxDefPort() || portfolio == m_plan.GetSpouseTaxablePort()))
                continue;
            m_sectionMembers.assign(1, portfolio);
            CClassValueA shares;
            SuggestedShares(*portfolio, shares);
            BuildSection(portfolio, *portfolio, portfolio->GetHoldings(), shares);
        }
    }
    AddRow(kBlankRow, nullptr);
    SortDetailRuns();
    return static_cast<int>(m_rows.size());
}

bool CAssetAllocRepModel::InSection(const CInvestment& holding) const {
    // A holding of no portfolio lies in no section.
    const CEffGen* owner = holding.GetPortfolio();
    if (!owner) return false;
    return std::any_of(m_sectionMembers.begin(), m_sectionMembers.end(),
                       [owner](const CInvPort* member) { return member && member == owner; });
}

void CAssetAllocRepModel::BuildSection(const CInvPort* portfolio, const CInvPort& ratePortfolio,
                                       const CClassValueA& current, const CClassValueA& plannedShares) {
    const CCell rate = ratePortfolio.MixSource().GetPlannedReturnAt(m_reportDate);
    const bool under = rate < m_plan.GetFrontierLowerBound();
    const bool over = rate > m_plan.GetFrontierUpperBound();
    const bool outside = under || over;
    // A return outside the suggested mixes takes the nearest of them (the
    // riskiest above, the safest below), as the section's closing message
    // says; only a plan without any suggested mix has no planned shares.
    const bool noMix = plannedShares.GetCount() == 0;
    const CCell total = current.Total();
    const bool empty = !(total.Get() != 0.0);

    AddRow(kGraphRow, nullptr, 0, portfolio);
    AddRow(kHeadingRow, &NewItem(kHeadings));

    // The classes of both mixes: the suggested mix's, then those only held.
    CClassValueA classes;
    for (int i = 0; i < plannedShares.GetCount(); ++i) AddValue(classes, plannedShares.At(i).assetClass, 0.0);
    for (int i = 0; i < current.GetCount(); ++i) AddValue(classes, current.At(i).assetClass, 0.0);

    const CInvestmentA& investments = m_plan.GetInvestmentList();
    for (int c = 0; c < classes.GetCount(); ++c) {
        const AssetClassRef assetClass = classes.At(c).assetClass;
        const CAssetClass* resolved = ResolveAssetClassRef(assetClass);
        const std::string name = resolved ? resolved->GetName() : ResText(asset_alloc_graph::kUnknownClassText);
        const uint32_t colour = resolved ? resolved->GetColor() : 0;
        const CCell held = ValueOf(current, assetClass);
        const CCell plannedShare = ValueOf(plannedShares, assetClass);
        const CCell planned = plannedShare * total;
        if (held.Get() == 0.0 && planned.Get() == 0.0) continue;

        bool headed = false;
        for (int i = 0; !m_totalsOnly && i < investments.GetSize(); ++i) {
            const CInvestment* holding = investments.GetInvestment(i);
            if (!holding || !holding->IsInUse() || holding->GetReportFlag() != 0 ||
                !(holding->GetAssetClass() == assetClass) || !InSection(*holding))
                continue;
            if (!headed) {
                CAARowItem& heading = NewItem(kClass);
                heading.assetClass = assetClass;
                heading.text = name;
                heading.colour = colour;
                AddRow(kHeadingRow, &heading);
                headed = true;
            }
            CAARowItem& row = NewItem(kHolding);
            row.holding = holding;
            const CAccount* account = holding->GetAccount();
            row.text =
                (account && account->IsSingleBalance() ? account->GetName() + " " : std::string()) + holding->GetName();
            row.currentValue = holding->GetValue();
            row.currentShare = empty ? CCell() : holding->GetValue() / total;
            AddRow(kDetailRow, &row, kHoldingFlag);
        }

        CAARowItem& row = NewItem(kClass);
        row.assetClass = assetClass;
        row.text = name;
        row.colour = headed ? 0 : colour;
        row.currentValue = held;
        row.currentShare = empty ? CCell() : held / total;
        if (noMix) {
            row.plannedShare = kNoPlannedShare;
        } else {
            row.plannedShare = plannedShare;
            row.plannedValue = planned;
            row.shareChange = plannedShare - row.currentShare;
            row.valueChange = planned - held;
        }
        AddRow(m_totalsOnly ? kDetailRow : kTotalRow, &row);
        if (!m_totalsOnly) AddRow(kBlankRow, nullptr);
    }

    CAARowItem& sum = NewItem(kGrandTotal);
    sum.currentShare = empty ? 0.0 : 1.0;
    sum.currentValue = total;
    sum.plannedShare = empty ? 0.0 : 1.0;
    sum.plannedValue = total;
    AddRow(kTotalRow, &sum);

    if (outside) {
        CAARowItem& message = NewItem(kMessage);
        message.text = FormatTemplate(ResText(under ? kUnderMinimumText : kOverMaximumText),
                                      FormatDecimals(rate.Get() * 100.0, 1));
        AddRow(kBlankRow, nullptr);
        AddRow(kMessageRow, &message);
    }
}

void CAssetAllocRepModel::SortDetailRuns() {
    const auto byLabel = [](const CAARow& a, const CAARow& b) {
        return strcasecmp(a.item->text.c_str(), b.item->text.c_str()) < 0;
    };
    auto run = m_rows.begin();
    while (run != m_rows.end()) {
        if (run->kind != kDetailRow) {
            ++run;
            continue;
        }
        auto end = run;
        while (end != m_rows.end() && end->kind == kDetailRow) {
            const bool ends = (end->flags & kRunEndFlag) != 0;
            ++end;
            if (ends) break;
        }
        std::stable_sort(run, end, byLabel);
        run = end;
    }
}

std::string CAssetAllocRepModel::GetCellText(const CAARow& row, int column, bool copying) const {
    if (!row.item) return std::string();
    const CAARowItem& item = *row.item;
    if (row.kind == kHeadingRow && item.type == kHeadings) {
        const uint32_t texts[] = {kCurrentValueText, kPlannedValueText, kChangeText};
        return column >= 0 && column < 3 ? ResText(texts[column]) : std::string();
    }
    if (row.kind == kMessageRow) return column == 0 ? item.text : std::string();
    if (row.kind != kDetailRow && row.kind != kTotalRow) return std::string();
    const bool holding = item.type == kHolding;
    if (holding && column != 0) return std::string();
    if (copying) {
        if (column != 0 && HasNoPlannedShare(item)) return std::string();
        const CCell amounts[] = {item.currentValue, item.plannedValue, item.valueChange};
        return column >= 0 && column < 3 ? FormatMoney(amounts[column].Get(), 0) : std::string();
    }
    switch (column) {
    case 0: return FormatShare(item.currentShare.Get(), false);
    case 1: return HasNoPlannedShare(item) ? ResText(kUnknownShareText) : FormatShare(item.plannedShare.Get(), false);
    case 2: return HasNoPlannedShare(item) ? ResText(kNotApplicableText) : FormatShare(item.shareChange.Get(), true);
    default: return std::string();
    }
}

std::string CAssetAllocRepModel::GetAmountText(const CAARow& row, int column) const {
    if (!row.item || (row.kind != kDetailRow && row.kind != kTotalRow)) return std::string();
    const CAARowItem& item = *row.item;
    if (column != 0 && (item.type == kHolding || HasNoPlannedShare(item))) return std::string();
    const CCell amounts[] = {item.currentValue, item.plannedValue, item.valueChange};
    return column >= 0 && column < 3 ? FormatMoney(amounts[column].Get(), 0) : std::string();
}

std::string CAssetAllocRepModel::GetLabelText(const CAARow& row, int labelColumn, bool printing) const {
    if (row.kind == kMessageRow) return std::string();
    if (labelColumn == 0 || row.kind == 1) return printing ? kPrintedMarkRoom : kMarkRoom;
    if (!row.item) return std::string();
    if (row.kind == kTotalRow) return "Total " + row.item->text;
    return row.item->text;
}

uint32_t CAssetAllocRepModel::GetMarkColour(const CAARow& row, int labelColumn) const {
    if (labelColumn != 0 || !row.item || row.item->type != kClass) return 0;
    return row.item->colour;
}

const CInvestment* CAssetAllocRepModel::GetDoubleClickHolding(const CAARow& row) const {
    if (!row.item || row.item->type != kHolding || m_plan.IsRapidoPlan()) return nullptr;
    return row.item->holding;
}
