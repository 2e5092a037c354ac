#pragma once
// The yearly renewable term-insurance rates by age, sex and smoking, per
// dollar of the premium at some base age: a renewable premium grows from its
// start by the ratio of the rate of each later age to the rate of the age at
// the start. Ages below 20 take the rate of 20, above 99 that of 99.

#include "core/cell.h"
#include "core/month_date.h"

// The rate of the age (a factor around 1 at age 20).
CCell RenewableRate(bool female, bool smoker, int age);

// Whole years from one month to another: the difference of the calendar
// years, one less while the month of the year of `to` is before that of
// `from`. Both are plain months (resolved in the plan's event dates).
int CompletedYears(CSDate from, CSDate to);
