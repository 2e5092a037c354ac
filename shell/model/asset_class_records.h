#pragma once
// The built-in asset classes and the efficient-frontier portfolio sets as
// the constants file describes them. The asset-class and allocation objects
// of the portfolio model are built from these records; until that library is
// linked here the application keeps the records themselves.
//
// Figures are fractions (the file's 6.6 is 0.066).

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/cell.h"

struct AssetClassRecord {
    // 0 or negative: the class of AssetClassRef id.
    int16_t id = 0;
    std::string name;
    // Expected return, minimum 1-year return, maximum 5-year return, likely
    // low, likely high, and a sixth figure kept as read.
    std::array<CCell, 6> figures{};
    // Yearly historical returns from historyFirstYear on; empty when the
    // file gives no history.
    int historyFirstYear = 0;
    int historyLastYear = 0;
    CCell historyAverage;
    std::vector<CCell> historyReturns;
};

struct FrontierPortfolio {
    std::string name;
    // Expected return and four statistics.
    std::array<CCell, 5> figures{};
    // Non-zero shares by asset-class index (the index into the built-in
    // classes, 0 for the first), in class order.
    std::vector<std::pair<int, CCell>> shares;
};

struct FrontierSet {
    // Element 0 is "Unknown", every figure 0; the set's portfolios follow.
    std::vector<FrontierPortfolio> portfolios;
    // The smallest expected return of the portfolios, at most 1, and the
    // largest, at least 0.
    CCell lowerBound = 1.0;
    CCell upperBound = 0.0;
};

// Where a plan takes its suggested portfolios from.
enum class FrontierSource { builtIn, partner };
// Which of the two sets of a source: no limit on foreign content, or limited.
enum class ForeignContent { unlimited, limited };
