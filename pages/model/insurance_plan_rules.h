#pragma once
// The insurance planner's rules below the window: which fields a plan
// allows (dependants already born, a spouse alive, loans in force today),
// the survivor date's check, the future events the insurance may cover with
// each person's choice kept as a scenario bit in the event's kinds, the
// needs record's inputs as one value, and how a needs result is shown (the
// graph's texts, the result's label and the status with its colour).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/cell.h"
#include "core/flag_set.h"
#include "core/month_date.h"

class CEffGen;
class CFinObj;
class CInsInfo;
class CMoxDoc;

// Dependants whose age today is 0 or more.
int CountBornDependants(CMoxDoc& doc);
// The current balances of the loans in force today (started by today and
// ending today or later), over every kind of liability.
CCell SumCurrentLoans(CMoxDoc& doc);

// 0 when the survivor date may stand; else the message: 6917 after End of
// Plan, 6433 before today.
uint32_t CheckSurvivorDate(CSDate date, const CStrDateA* events);

// The scenario bit an unticked event carries for the person: 121 for the
// first person, 122 for the spouse.
int NeedsScenarioBit(bool firstPerson);
// The future events in their five groups: special expenses, special
// incomes, the asset array's insurance-kind objects, personal loans and
// education expenses. An object is listed when in use and starting after
// today; an expense or income also when it ends after today.
std::vector<CFinObj*> CollectNeedsEvents(CMoxDoc& doc);
// An event's amount in the list: an income's value today, a loan's opening
// balance, any other object's indexed amount (0 without one).
CCell NeedsEventAmount(const CFinObj& event);
bool IsEventIncluded(const CEffGen& event, bool firstPerson);
// The kinds with or without the person's bit; nothing happens when they
// already are so.
void SetEventIncluded(CEffGen& event, bool firstPerson, bool included);

// The needs record's inputs, and the need found last.
struct NeedsInputs {
    CSDate survivorUntil;
    CCell childAllowance;
    int16_t childAge = 0;
    CCell finalExpenses;
    CCell bequests;
    CCell probateFees;
    bool payOffLoans = false;
    CCell need;
};
NeedsInputs ReadNeedsInputs(const CInsInfo& record);
// The inputs through the record's setters; the need only with withNeed.
void WriteNeedsInputs(CInsInfo& record, const NeedsInputs& inputs, bool withNeed);

// The graph the choice's index (0-6) shows and the string-database entries
// of its two texts for the person.
struct NeedsGraphChoice {
    short graphId = 0;
    uint32_t firstText = 0;
    uint32_t secondText = 0;
};
constexpr int kNeedsGraphChoices = 7;
NeedsGraphChoice NeedsGraphFor(int index, bool firstPerson);

// The status line: its string-database entry and fill colour (blue in the
// high byte), first matching: needs stale, coverage exactly met, a surplus,
// a deficit.
struct NeedsStatus {
    uint32_t text = 0;
    uint32_t colour = 0;
};
NeedsStatus ChooseNeedsStatus(bool stale, CCell difference, bool firstPerson);
// The result's value and its label's string-table id ("Surplus:" for a
// negative difference, shown as its absolute value; else "Deficit:").
std::pair<CCell, uint32_t> NeedsResultShown(CCell difference);
