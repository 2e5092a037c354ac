#pragma once
// The sample family: a whole household that uses every kind of plan object,
// the same for the tests, the command-line tool and the benchmarks. An
// Ontario couple in January 2026: Daniel, born April 1978, and Priya, born
// September 1980, with two children, Maya (born March 2009, at university
// from 2027) and Leo (born August 2011, in high school). Every figure is
// stated once, in the builder (sample_family.cpp):
//   salaries 128,000 (+3 % a year) and 96,000 (+2.5 %); Daniel in a
//   defined-benefit pension plan (6 % of salary, a pension of 42,000 in
//   today's dollars from 62), Priya in a defined-contribution plan (5 %,
//   matched in full up to 5 % of salary) and a DPSP (4 % from the employer);
//   Daniel's RRSP and his spousal RRSP for Priya, Priya's RRSP, each taking
//   the year's room; an RESP for each child with the grant; taxable
//   accounts; holdings in six asset classes; planned returns of 6 % before
//   retirement and 4.5 % after;
//   CPP from 65 for Daniel and from 60 for Priya, OAS from 65;
//   a home bought June 2012 for 520,000 (worth 1,050,000 today) with its
//   mortgage, sold in June 2045; a cottage with its own loan; a car loan; a
//   stock-option grant exercised in January 2029; an inheritance of 180,000
//   in July 2032; Maya's wedding in June 2035 (30,000);
//   a term policy on Daniel and a whole-life policy on Priya, and both
//   insurance-needs records; the health answers and the life expectancy
//   they give; living expenses item by item, lower after retirement; the
//   notebook's desk top.

#include "document/moxdoc.h"
#include "platform/base/clock.h"

// The month the family's plan starts: hold the clock here (ScopedFixedTime)
// while the plan is built and recalculated.
LocalTime SampleFamilyToday();

// Fills a plan that has just had InitPlanDefaults (the builder
// makes a new plan's objects, CreateDefaultObjects, first) with the family, through
// the plan's own makers, filling the objects a new plan offers (salaries,
// accounts, pensions, CPP benefits, insurance-needs records, desk tops) and
// adding the others as the interview does. The program's data files must be
// installed (shipped_data.h) and the clock held at SampleFamilyToday().
void BuildSampleFamily(CMoxDoc& doc);
