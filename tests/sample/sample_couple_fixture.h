#pragma once
// What the sample couple's tests share: the runtime folder with the shipped
// data files, a document that computes its series, and the figures a
// recalculation gives, compared whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "document/moxdoc.h"

inline const std::string kRuntimeFolder = MOX_RUNTIME_DIR;
inline constexpr int kFirstYear = 2026;
// End of Plan is January 2086, when the first turns 95.
inline constexpr int kLastYear = 2086;

// What a recalculation gives: the verdict and every computed series.
struct Figures {
    PlanStatus status = 0;
    CSDate statusDate;
    double statusAmount = 0.0;
    std::vector<CSDate> starts;
    std::vector<std::vector<double>> series;
};

inline Figures FiguresOf(CMoxDoc& doc) {
    ScopedCurrentPlan current(&doc);
    Figures figures{doc.GetPlanStatus(),
                    doc.GetProjection().GetStatusDate().Resolve(doc.GetEventDateSource()),
                    doc.GetProjection().GetStatusAmount().Get(),
                    {},
                    {}};
    for (int s = 0; s < kDocSeriesCount; ++s) {
        const CSumEff& series = doc.GetSeries(static_cast<DocSeries>(s));
        figures.starts.push_back(series.GetStart());
        std::vector<double>& cells = figures.series.emplace_back();
        for (int i = 0; i < series.GetCount(); ++i) cells.push_back(series[i].Get());
    }
    return figures;
}

// Equal, or each cell within the tolerance relative to its size (at least
// a dollar's).
inline ::testing::AssertionResult SameFigures(const Figures& expected, const Figures& found, double tolerance = 0.0) {
    if (expected.status != found.status || expected.statusDate != found.statusDate ||
        expected.statusAmount != found.statusAmount)
        return ::testing::AssertionFailure()
               << "status " << found.status << " at " << found.statusDate.GetYear() << "/"
               << found.statusDate.GetMonth() << " short " << found.statusAmount << ", expected " << expected.status
               << " at " << expected.statusDate.GetYear() << "/" << expected.statusDate.GetMonth() << " short "
               << expected.statusAmount;
    for (int s = 0; s < kDocSeriesCount; ++s) {
        if (expected.starts[s] != found.starts[s] || expected.series[s].size() != found.series[s].size())
            return ::testing::AssertionFailure()
                   << "series " << s << " covers " << found.starts[s].GetYear() << " + " << found.series[s].size()
                   << ", expected " << expected.starts[s].GetYear() << " + " << expected.series[s].size();
        for (size_t i = 0; i < expected.series[s].size(); ++i)
            if (std::abs(expected.series[s][i] - found.series[s][i]) >
                tolerance * std::max(std::abs(expected.series[s][i]), 1.0))
                return ::testing::AssertionFailure() << "series " << s << ", year " << i << ": " << found.series[s][i]
                                                     << ", expected " << expected.series[s][i];
    }
    return ::testing::AssertionSuccess();
}
