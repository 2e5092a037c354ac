#pragma once
// The sample single person: a small plan for one person in Quebec, so that
// the Quebec rows of the tax-rate table and the paths of a plan without a
// spouse run end to end. Camille, born May 1990, in January 2026: a salary
// of 92,000 growing 2.5 % a year until she retires at 64, an RRSP of 28,000
// that takes the year's room, a condominium bought in March 2021 for
// 410,000 (worth 455,000 today, growing 2.5 % a year, property tax 3,900 a
// year) with a 25-year mortgage of 280,000 at 5 % (compounded half-yearly,
// paid monthly), kept to the end; living expenses of 24,000 a year before
// retirement and 30,000 after; CPP and OAS from 65; every planned return
// 5 %; inflation 2 %; average tax rates from the table for Quebec.

#include "document/moxdoc.h"
#include "platform/base/clock.h"

// The month the plan starts: hold the clock here (ScopedFixedTime) while the
// plan is built and recalculated.
LocalTime SampleSingleToday();

// Fills a plan that has just had InitPlanDefaults (the builder
// makes a new plan's objects, CreateDefaultObjects, first) with Camille, through the
// plan's own makers; the program's data files must be installed
// (shipped_data.h) and the clock held at SampleSingleToday().
void BuildSampleSingle(CMoxDoc& doc);
