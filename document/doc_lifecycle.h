#pragma once
// The plan document's lifecycle, as far as it needs no window: a new plan,
// opening and saving a file, the question before a modified plan closes, and
// the investment values an import connection brings. New and open
// recalculate the plan themselves. What it needs of the application and of
// the plan's windows comes through CDocLifecycleHooks, which the shell
// implements; what it tells and asks the user through CDocUserInterface
// (doc_user_interface.h).

#include <cstdint>
#include <string>

#include "core/month_date.h"

class CMoxDoc;

// The windows' measures a new plan's notebook frame is made from: the
// dialog base units of the notebook's font (the pixels of 4 dialog units
// across and of 8 down; the classic desktop's by default) and whether the
// application's active child window is maximised (false without one).
struct NewFrameMeasures {
    int baseUnitWidth = 8;
    int baseUnitHeight = 16;
    bool activeChildMaximised = false;
};

class CDocLifecycleHooks {
public:
    virtual ~CDocLifecycleHooks() = default;

    // The open plans, this one included; at kMaxOpenPlans or more the user
    // has been told to close one.
    virtual int CountOpenPlans() = 0;
    // The program was started to make a plan from a tax program's export
    // file; ImportTaxData fills the new plan from it.
    virtual bool IsTaxImportStart() = 0;
    virtual void ImportTaxData(CMoxDoc& doc) = 0;
    // The page open in the plan's notebook stores its edits: false when they
    // are not valid (the page has told the user and stays open).
    virtual bool CommitEdits(CMoxDoc& doc) = 0;
    // What a new plan's notebook frame is placed from.
    virtual NewFrameMeasures MeasureNewFrame() = 0;
    // Before a save: the notebook's frame and state into the desk tops.
    virtual void CaptureWindowState(CMoxDoc& doc) = 0;
    // After a save: the plan's summary for the profile library.
    virtual void ExportPlanSummary(CMoxDoc& doc, const std::string& path) = 0;
    // After an open: the investment values refreshed from the plan's linked
    // data file, when the plan asks for it.
    virtual void AutoUpdateInvestments(CMoxDoc& doc) = 0;
};

// An open is refused at this many open plans, the new one included.
constexpr int kMaxOpenPlans = 10;

// An opened plan reminds the user to import investments when its reminder
// period is 1 to 24 months, its last import a real date before today and at
// least the period ago, in whole months.
bool ShouldRemindImport(uint16_t periodMonths, CSDate lastImport, CSDate today);

// Files of major version 3 or less get the old-version notice after they open.
bool ShowsOldVersionNotice(uint16_t majorVersion);
