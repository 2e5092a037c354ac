#pragma once
// The readable source of the regional tax-rate table (data/taxrates.txt) and
// the table file the program reads (TAXRATES.TBL). The source, one statement
// a line, "#" starting a comment line:
//
//     year 2026
//     bounds 0 10000 20000 ...          lower bound of each bracket, dollars
//     region Alberta                    a region: its name, then its three lines
//     A 0 0 6 10 ...                    average-rate parts and marginal rate
//     B 0 0 0 0 ...                     of each bracket, percent
//     C 0.00 0.00 22.00 ...
//
// The table file: header "BVP 2.0", year, region count, bracket count, the
// bounds, then per region its name and lines A, B and C; numbers with two
// decimals separated by commas, LF line ends.

#include <string>
#include <string_view>
#include <vector>

namespace taxtbl {

constexpr size_t kMaxRegions = 52;
constexpr size_t kMaxBrackets = 20;

struct Region {
    std::string name;
    std::vector<double> a;
    std::vector<double> b;
    std::vector<double> c;
};

struct TaxTableSource {
    int year = 0;
    std::vector<double> bounds;
    std::vector<Region> regions;
};

// False with "<name>:<line>: <why>" in error on the first defect: an unknown
// statement, a number that is not one, a bracket count beyond 1-20, bounds
// not rising, rates that are negative or not one a bracket, a region without
// all three lines, more than 52 regions or none.
bool ParseTaxTableSource(std::string_view text, const std::string& name, TaxTableSource& table, std::string& error);

std::string WriteTaxTable(const TaxTableSource& table);

}  // namespace taxtbl
