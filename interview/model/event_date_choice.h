#pragma once
// How a date field that offers the plan's named event dates ties a typed date
// to an event, so that the stored date follows the plan (a salary that ends
// "2056 You Retire" moves when the retirement age does), and which events it
// lists for choosing.

#include <string>
#include <string_view>
#include <vector>

#include "core/month_date.h"

class CMoxDoc;

struct SDateFieldOptions {
    bool offersEvents = false;
    // A field that starts something: events that end something (the deaths,
    // End of Plan) are neither offered nor matched.
    bool startDateMode = true;
    bool yearOnly = false;
    bool includesStartOfPlan = false;
};

// A field that offers events: a plain date the user typed becomes the first
// of You Retire, Sps Retire (with a spouse) and End of Plan (not for a start
// date) whose year, and month when one was typed outside year-only mode, it
// shares. A field without events turns an event into its plain month (its
// year's January in year-only mode). Other dates pass unchanged.
CSDate MatchEventDate(CSDate date, CMoxDoc* doc, const SDateFieldOptions& options, bool typed, bool monthGiven);

struct EventDateEntry {
    CSDate date;       // the event itself (a reference)
    std::string text;  // its display form, "2056 You Retire"
};
// The events the field lists, in the plan's order. Retirements already past
// are left out unless the field shows one of them now.
std::vector<EventDateEntry> EventDateEntries(CMoxDoc* doc, const SDateFieldOptions& options,
                                             std::string_view currentText);
