#pragma once
// What the results ask of the windows above them: opening a window that
// shows one cash-flow line, one graph or a printed plan of a plan, and the drill-down from an effect to
// the page where its source is entered. The program installs both at start
// and clears them at exit; without them nothing is opened and nothing fails.
// Tests install recorders.

#include <cstdint>
#include <functional>

#include "core/display_options.h"
#include "core/month_date.h"

class CEffGen;
class CEffect;
class CMoxDoc;

// A window for one line: the table id it belongs to, the line, the
// portfolio it is restricted to (none: all), its own options, and the month
// its first column shows.
struct CLineWindowRequest {
    int16_t reportId = 0;
    uint16_t line = 0;
    CEffGen* portfolioFilter = nullptr;
    CDisplayOptions options;
    CSDate firstVisibleDate;
};

// A window for one graph: its id and its own options (a one-year graph
// shows the year of their start).
struct CGraphWindowRequest {
    int16_t graphId = 0;
    CDisplayOptions options;
};

// A window for a new printed plan of the plan, built with its defaults
// (its sections and options from the plan's desk-top book), on the report
// window's template; the window keeps the printed plan's options.
struct CPrintedPlanWindowRequest {
    static constexpr unsigned kReportWindowTemplate = 3059;
    unsigned templateId = kReportWindowTemplate;
    bool keepOptions = true;
};

using ResultsWindowOpener = std::function<void(CMoxDoc& plan, const CLineWindowRequest& request)>;
using GraphWindowOpener = std::function<void(CMoxDoc& plan, const CGraphWindowRequest& request)>;
using PrintedPlanWindowOpener = std::function<void(CMoxDoc& plan, const CPrintedPlanWindowRequest& request)>;
using DrillDownHook = std::function<void(CMoxDoc& plan, CEffect& effect)>;

void SetResultsWindowOpener(ResultsWindowOpener opener);
void SetGraphWindowOpener(GraphWindowOpener opener);
void SetPrintedPlanWindowOpener(PrintedPlanWindowOpener opener);
void SetDrillDownHook(DrillDownHook hook);

// Each hands its arguments to the installed hook; false when none is.
bool OpenLineWindow(CMoxDoc& plan, const CLineWindowRequest& request);
bool OpenGraphWindow(CMoxDoc& plan, const CGraphWindowRequest& request);
bool OpenPrintedPlanWindow(CMoxDoc& plan, const CPrintedPlanWindowRequest& request);
bool DrillDownToEntryPage(CMoxDoc& plan, CEffect& effect);
