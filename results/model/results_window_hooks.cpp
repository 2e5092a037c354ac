/*
 * Holds four replaceable callbacks through which results code opens windows or drills down without
 * depending on the window code. The setters fill the slots, and each opening function forwards to
 * its own slot.
 */
#include "results/model/results_window_hooks.h"

#include <utility>

namespace {

// A static inside a function is built on first use, so a hook can be installed during static
// initialisation in any order.
ResultsWindowOpener& Opener() {
    static ResultsWindowOpener opener;
    return opener;
}

GraphWindowOpener& GraphOpener() {
    static GraphWindowOpener opener;
    return opener;
}

PrintedPlanWindowOpener& PrintedPlanOpener() {
    static PrintedPlanWindowOpener opener;
    return opener;
}

DrillDownHook& DrillDown() {
    static DrillDownHook hook;
    return hook;
}

}  // namespace

// Replaces the earlier opener; passing an empty function clears it.
void SetResultsWindowOpener(ResultsWindowOpener opener) { Opener() = std::move(opener); }

void SetGraphWindowOpener(GraphWindowOpener opener) { GraphOpener() = std::move(opener); }

void SetPrintedPlanWindowOpener(PrintedPlanWindowOpener opener) { PrintedPlanOpener() = std::move(opener); }

void SetDrillDownHook(DrillDownHook hook) { DrillDown() = std::move(hook); }

bool OpenLineWindow(CMoxDoc& plan, const CLineWindowRequest& request) {
    // Calling an empty std::function throws, hence the test. True means the opener was called; it
    // returns nothing that could report failure.
    if (!Opener()) return false;
    Opener()(plan, request);
    return true;
}

bool OpenGraphWindow(CMoxDoc& plan, const CGraphWindowRequest& request) {
    if (!GraphOpener()) return false;
    GraphOpener()(plan, request);
    return true;
}

bool OpenPrintedPlanWindow(CMoxDoc& plan, const CPrintedPlanWindowRequest& request) {
    if (!PrintedPlanOpener()) return false;
    PrintedPlanOpener()(plan, request);
    return true;
}

bool DrillDownToEntryPage(CMoxDoc& plan, CEffect& effect) {
    if (!DrillDown()) return false;
    DrillDown()(plan, effect);
    return true;
}
