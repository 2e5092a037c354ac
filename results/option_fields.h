#pragma once
// The fields the results' options dialogs share: a year field that also
// takes the plan's event dates, the step list, and a switch exchanged into
// a flag.

#include <cstdint>

#include "core/month_date.h"

class CDataExchange;
class CMoxDoc;
class CWnd;

// The field shows the year of the date (or the event it names) in
// year-only mode, as a range's start or end, with the plan's events offered.
void PrepareYearField(CWnd& dialog, int id, CSDate date, bool startField, CMoxDoc* plan);
// The step list's entries with the step's selected (none for a step it does
// not list); the step the user chose, or the given one without a choice.
void FillStepList(CWnd& dialog, int id, int16_t step);
int16_t ReadStepList(CWnd& dialog, int id, int16_t otherwise);
void ExchangeSwitch(CDataExchange* dx, int id, bool& value);
