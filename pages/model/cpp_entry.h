#pragma once
// The CPP and EI pages on their model side: the method both people share,
// the adjustment both people's benefits take, and the explanation's texts
// filled with this year's figures.

#include <string>

class CMoxDoc;

// Both people's method: nonzero for the rough estimate.
void StoreCppMethod(CMoxDoc& doc, uint32_t roughEstimate);
// percent x 0.01 (cut to a whole number) as both people's reduction, and
// both people's share flag.
void StoreCppAdjustment(CMoxDoc& doc, double percent, bool share);
// The first person's reduction as a whole percentage; 0 without CPP benefits.
double CppReductionPercent(const CMoxDoc& doc);

// The earnings percent a person's first visit sets: this year's salaries
// paying CPP over this year's YMPE, at most 100; 100 without either.
double FirstVisitEarningsPercent(CMoxDoc& doc, bool firstPerson);
// The YMPE of today.
double YmpeToday();

// The texts of the explanation page, their "%n" filled with this year's
// figures from the application's constants.
std::string FillCppExemptionText(const std::string& pattern);  // 11035
std::string FillCppRatesText(const std::string& pattern);      // 11032
// This year's CPP contribution rate as a percentage: the employee's, or the
// self-employed's, who pay both halves.
std::string FillEmployeeCppRateText(const std::string& pattern);      // 11092
std::string FillSelfEmployedCppRateText(const std::string& pattern);  // 11093
std::string FillEiText(const std::string& pattern);                   // 11033
