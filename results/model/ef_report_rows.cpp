// The rows the items lay out as: which rows each item type adds with and
// without totals only, their drill-down and fixed marks, the blank rows
// between blocks, and the detail runs sorted by label.

#include <algorithm>

#include "core/effect.h"
#include "core/effect_selector.h"
#include "results/model/ef_report_model.h"
#include "results/model/report_ids.h"
#include "results/model/report_progress.h"

using namespace ef_item;

namespace ef_rows_file {

// Flattens the report's items into display rows in one walk that serves both for counting and for
// filling. LayoutRows sends its rows through the writer, which counts them and stores them only
// when it was given a vector; Rows is the filling call. An item may add nothing, a single row, or
// a block drawn from its selector. Sorting comes last, on the finished vector, because it has to
// see where a run of detail rows ends.
class CRowWriter {
public:
    explicit CRowWriter(std::vector<CEFRow>* rows) : m_rows(rows) {}

    void Add(uint16_t kind, const CReportItem* item, CEffect* effect, bool drill, bool fixed = false) {
        ++m_count;
        if (m_rows != nullptr) m_rows->push_back({kind, item, effect, drill, fixed});
    }
    // A blank row, but never a second one in a row while filling.
    void AddBlank() {
        // Without a vector there is no last row to look at, so a counting pass counts neighbouring
        // blanks separately and can return more than the filled vector holds.
        if (m_rows != nullptr && !m_rows->empty() && m_rows->back().kind == kBlank) return;
        Add(kBlank, nullptr, nullptr, false);
    }
    int Count() const { return m_count; }

private:
    std::vector<CEFRow>* m_rows;
    int m_count = 0;
};

// A detail row's label as LabelText gives it in the first column, without a
// copy: sorting compares each row's label several times.
const std::string& DetailLabel(const CEFRow& row) {
    static const std::string kNone;
    if (row.item != nullptr) return row.item->GetName();
    return row.effect != nullptr ? row.effect->GetName() : kNone;
}

}  // namespace ef_rows_file

using namespace ef_rows_file;

int CEFReportModel::LayoutRows(std::vector<CEFRow>* rows) const {
    if (rows != nullptr) ShowCreatingReport(m_reportId, &m_doc);
    const bool totalsOnly = TotalsOnly();
    CRowWriter out(rows);
    for (size_t i = 0; i < m_items.size(); ++i) {
        const CReportItem& item = *m_items[i];
        const uint32_t flags = item.GetFlags();
        const bool zero = (flags & kZero) != 0;
        const bool alwaysDrill = (flags & kAlwaysDrill) != 0;
        const bool detailDrill = !zero || alwaysDrill;
        // Unless kAlwaysDrill is set, a line total drills down only in the totals-only layout;
        // otherwise the detail rows do. kZero takes the drill-down from both.
        const bool totalDrill = (totalsOnly && !zero) || alwaysDrill;
        CEffect* effect = item.GetEffect();
        const uint16_t type = item.GetKind();
        bool blankAfter = false;
        auto details = [&] {
            EffectSelector* selector = item.GetSelector();
            if (totalsOnly || selector == nullptr) return;
            // All-zero effects are left out unless the item has kKeep. The walk moves the
            // selector's own cursor, so it is set back afterwards for the next reader.
            for (selector->Reset(); !selector->AtEnd(); selector->Next()) {
                CEffect* shown = selector->Current();
                if (!(flags & kKeep) && IsAllZero(*shown)) continue;
                out.Add(kDetail, nullptr, shown, detailDrill, (flags & kFixed) != 0);
            }
            selector->Reset();
        };
        // The comparison relies on the numeric order of the kinds. An item skipped here adds
        // nothing, not even its blank row.
        if (type >= kSelectorSection && item.GetMatchCount() <= 0) continue;
        switch (type) {
        case kBlank: blankAfter = true; break;
        case kSubHeading:
            if (!totalsOnly || (flags & kKeep) || effect != nullptr) out.Add(kSubHeading, &item, effect, false);
            break;
        case kHeading:
        case kNote: out.Add(type, &item, effect, false); break;
        case kDetail:
            if (!totalsOnly) out.Add(kDetail, &item, effect, detailDrill, (flags & kFixed) != 0);
            break;
        case kLineTotal:
            out.Add(kLineTotal, &item, effect, totalDrill);
            // With totals only, line totals stay packed together, and a blank follows only where
            // the next item is a heading.
            blankAfter = !totalsOnly || (i + 1 < m_items.size() && m_items[i + 1]->GetKind() == kHeading);
            break;
        case kSectionTotal:
        case kGrandTotal:
            out.Add(type, &item, effect, false);
            blankAfter = true;
            break;
        // Three effects, one of them all zero and no kKeep, give a heading, two details and the
        // total, then a blank; with totals only, just the total.
        case kSelectorSection:
            if (!totalsOnly) out.Add(kHeading, &item, effect, false);
            details();
            out.Add(kSectionTotal, &item, effect, false);
            blankAfter = !totalsOnly;
            break;
        case kSelectorLine:
            if (!totalsOnly) out.Add(kSubHeading, &item, effect, false);
            details();
            out.Add(kLineTotal, &item, effect, totalDrill);
            blankAfter = !totalsOnly;
            break;
        case kSelectorHeaded:
            out.Add(kSubHeading, &item, effect, totalDrill);
            details();
            break;
        case kSelectorRows: details(); break;
        default: break;
        }
        if (blankAfter && !(flags & kNoBlankAfter)) out.AddBlank();
    }
    if (rows != nullptr) SortDetailRuns(*rows);
    return out.Count();
}

std::vector<CEFRow> CEFReportModel::Rows() const {
    std::vector<CEFRow> rows;
    LayoutRows(&rows);
    return rows;
}

void CEFReportModel::SortDetailRuns(std::vector<CEFRow>& rows) const {
    // The portfolio-value table keeps its rows in the order of each
    // portfolio's roll-forward.
    if (m_reportId == report_id::kPortfolioValue) return;
    auto sortable = [](const CEFRow& row) { return row.kind == kDetail && !row.fixed; };
    for (auto run = rows.begin(); run != rows.end();) {
        if (!sortable(*run)) {
            ++run;
            continue;
        }
        const auto end = std::find_if_not(run, rows.end(), sortable);
        // Equal labels keep their order. Rows C, A, a fixed B, then D come out as A, C, B, D,
        // because the fixed row splits the run.
        std::stable_sort(run, end, [](const CEFRow& a, const CEFRow& b) { return DetailLabel(a) < DetailLabel(b); });
        run = end;
    }
}
