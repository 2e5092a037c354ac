// What a double-click on a row of the cash-flow tables does: open the
// row's line in a window of its own, drill down to the entry page of the
// row's effect, or nothing.

#include "core/effect.h"
#include "core/kind_sets.h"
#include "results/model/ef_report_model.h"
#include "results/model/report_ids.h"
#include "results/model/results_window_hooks.h"

using namespace ef_item;

namespace ef_click_file {

// Kinds without owners, income attributes and the further group.
CFlagSet Normalised(const CFlagSet& kinds) { return kinds.WithoutAttributeBits().WithoutExtraGroup(); }

// A null filter means that the window is not tied to one portfolio.
CEFClickOutcome Window(uint16_t line, int16_t reportId, CEffGen* filter) {
    CEFClickOutcome outcome;
    outcome.kind = CEFClickOutcome::Kind::LineWindow;
    outcome.line = line;
    outcome.reportId = reportId;
    outcome.portfolioFilter = filter;
    return outcome;
}

}  // namespace ef_click_file

using namespace ef_click_file;

// The item's line id and the row's kind decide first. Branches that break out fall through to the
// end, where a row with an effect drills down and a row without one gives the default outcome.
CEFClickOutcome CEFReportModel::DoubleClickOutcome(const CEFRow& row) const {
    const CReportItem* item = row.item;
    CEffect* effect = row.effect;
    if (item != nullptr) {
        const uint16_t line = item->GetExpandLine();
        if (row.kind == kDetail) {
            switch (line) {
            case 0:
            case 18: break;
            case 22:
                // For deposits and savings the portfolio is the effect's counterpart, the side
                // that receives the money.
                if (effect != nullptr) return Window(22, m_reportId, effect->GetCounterpart());
                break;
            case 30:
                if (effect != nullptr) return Window(30, report_id::kSavingsSchedule, effect->GetCounterpart());
                break;
            case 31: return CEFClickOutcome();
            default: return Window(line, m_reportId, nullptr);
            }
        } else if (row.kind == kLineTotal && line != 0) {
            CEffGen* filter = nullptr;
            if (effect != nullptr) {
                if (line == 30) filter = effect->GetCounterpart();
                if (line == 53 || line == 71) filter = effect->GetGenerator();
            }
            return Window(line, m_reportId, filter);
        }
    } else if (effect != nullptr) {
        // A row without an item is recognised by its kinds alone. Both sides are normalised, so
        // that owner or income bits do not spoil the comparison.
        const CFlagSet kinds = Normalised(effect->GetKinds());
        for (const CFlagSet& balance : {EffKindsDrillA(), EffKindsTaxDeferredPortfolios(), FlagSet_8003()})
            if (kinds == Normalised(balance)) return Window(53, report_id::kPortfolioValue, effect->GetGenerator());
    }
    CEFClickOutcome outcome;
    if (effect != nullptr) {
        outcome.kind = CEFClickOutcome::Kind::DrillDown;
        outcome.effect = effect;
    }
    return outcome;
}

void CEFReportModel::OnDoubleClick(const CEFRow& row, int firstColumn) const {
    const CEFClickOutcome outcome = DoubleClickOutcome(row);
    switch (outcome.kind) {
    case CEFClickOutcome::Kind::LineWindow: {
        CLineWindowRequest request;
        request.reportId = outcome.reportId;
        request.line = outcome.line;
        request.portfolioFilter = outcome.portfolioFilter;
        request.options = *m_options;
        // Changed in the request's copy only: the new window shows the detail rows even if this
        // one shows totals.
        request.options.totalsOnly = false;
        request.firstVisibleDate = FirstVisibleDate(firstColumn);
        OpenLineWindow(m_doc, request);
        break;
    }
    // DrillDown is set only together with a non-null effect, so the pointer can be followed here.
    case CEFClickOutcome::Kind::DrillDown: DrillDownToEntryPage(m_doc, *outcome.effect); break;
    case CEFClickOutcome::Kind::Nothing: break;
    }
}
