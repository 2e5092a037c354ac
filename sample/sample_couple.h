#pragma once
// The sample couple: one whole plan, the same for the tests, the
// command-line tool and the benchmarks, so that their figures can be
// compared. An Ontario couple in January 2026, born January 1991 and January
// 1993, earning 95,000 and 70,000 (growing 2.5 % a year), retiring at 65 and
// 63 with CPP and OAS from 65, both living until the first turns 95 (a
// 60-year plan); RRSPs of 80,000 and 40,000 that each take the year's room;
// own taxable investments of 30,000 and 25,000 at cost and a joint 50,000
// that cost 40,000; living expenses of 70,000 a year before retirement and
// 60,000 after, inflation 2 %; every planned return 5 %; every surplus saved
// in the joint taxable portfolio; average tax rates from the tax-rate table
// for Ontario.

#include "document/moxdoc.h"
#include "platform/base/clock.h"

// The month the couple's plan starts: hold the clock here (ScopedFixedTime)
// while the plan is built and recalculated, or its dates move.
LocalTime SampleCoupleToday();

// Fills a plan that has just had InitPlanDefaults with the couple, through
// the plan's own makers: the retirement goal with its portfolios, accounts
// with their holdings and contributions, salaries, living expenses, people,
// tax settings, plan-wide settings, and a new plan's desk tops. The program's string table, constants
// and tax-rate table must be installed (shipped_data.h) and the clock held
// at SampleCoupleToday().
void BuildSampleCouple(CMoxDoc& doc);
