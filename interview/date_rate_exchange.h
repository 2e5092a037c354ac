#pragma once
// Month dates, years, birth dates and rates between a page's members and its
// edit controls, one call per field inside DoDataExchange. Loading writes the
// display text; saving reads the text, checks it against the plan of the window
// (what is accepted, and which message refuses it, is decided in
// interview/model) and stores it; a refusal shows its message, puts the focus
// on the control and ends the exchange. The date and rate controls and the
// register columns read and write through the same helpers.

#include <cstdint>
#include <string>

#include "core/growth_rate.h"
#include "core/month_date.h"
#include "platform/win/win_types.h"

class CDataExchange;

void DDX_SDate(CDataExchange* pDX, int id, CSDate& date, BOOL allowEmpty = FALSE, BOOL pastAllowed = TRUE);
void DDX_SDateYear(CDataExchange* pDX, int id, CSDate& date, BOOL pastAllowed = TRUE);
// The until field of a whole-years period: end is the period's stored end,
// the field shows and reads the last year it runs (ExchangeLastYear).
void DDX_SDateLastYear(CDataExchange* pDX, int id, CSDate& end, BOOL pastAllowed = TRUE);
void DDX_BirthDate(CDataExchange* pDX, int id, std::string& text, BOOL futureAllowed = FALSE);
void DDX_Rate(CDataExchange* pDX, int id, RateSpec& rate);

// TRUE when the window's text (at most 99 characters) is a set, valid month
// date; date receives what was read in any case, and *monthGiven (when
// given) is cleared when no month was typed.
BOOL ReadWindowSDate(HWND window, CSDate& date, BOOL pastAllowed, BOOL* monthGiven = nullptr);
void SetWindowSDate(HWND window, CSDate date);
BOOL ReadWindowYear(HWND window, CSDate& date, BOOL pastAllowed);
void SetWindowYear(HWND window, CSDate date);
// The normalised birth-date text on success; text untouched otherwise.
BOOL ReadWindowFullDate(HWND window, std::string& text);
void SetWindowFullDate(HWND window, const std::string& text);
// TRUE when the text reads as a valid rate; rate receives it in any case.
BOOL ReadWindowRate(HWND window, RateSpec& rate);
void SetWindowRate(HWND window, const RateSpec& rate);

// Fails the exchange with 6912 or 6913 when the date's year lies outside the
// dialog's plan.
void CheckYearWithinPlan(CDataExchange* pDX, CSDate date);
