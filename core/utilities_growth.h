#pragma once
// Growth of an amount between two months: the conversions between today's
// dollars and the dollars of another year. Growth compounds once per calendar
// year over the difference of the two calendar years; months within a year do
// not count.

#include <span>

#include "core/cell.h"
#include "core/month_date.h"
#include "core/rate_spec.h"

// amount x (1 + rate)^(year(to) - year(from)); the amount itself within one
// calendar year; 0 for a rate of -100 % or lower.
double GrowAmountBetweenDates(CSDate from, CSDate to, double amount, double rate);
// The same over a count of calendar years already known (negative discounts).
double GrowAmountOverYears(int years, double amount, double rate);
// GrowAmountOverYears(firstYears + k, amounts[k], rate) in place for each
// amount k: the same figures, for a run of consecutive years.
void GrowAmountsOverYears(int firstYears, std::span<CCell> amounts, double rate);

// An amount in the dollars of the date's year, in today's dollars at the
// plan's first named rate (inflation).
double ToTodaysDollars(double amount, CSDate date);

// Compounds through periods: period p runs until the year of ends[p] (an unset
// or invalid end, or one past `to`, stops at `to`) at rates[p]; periods past
// the span of the two years are not used. Discounts when `to` is earlier.
// Periods are the first min(rates.size(), ends.size()) entries.
double GrowAmountOverPeriods(CSDate from, CSDate to, double amount, std::span<const RateSpec> rates,
                             std::span<const CSDate> ends);
