#pragma once
// The results' windows, opened for the frame's Forecasts, Reports and New
// Window commands (the shell's hook), for a line or a graph a click asks for
// (the results' opener hooks) and for a page's full-window copy. Each opens a
// report or graph window of the plan (its notebook's document) holding a new
// page around the control; at the window limit the user is told (6819) and
// the page and its control are discarded.

#include <functional>
#include <memory>

#include "platform/win/win_types.h"

class C3DGraph;
class C3DReport;
class CMoxDoc;
class CPlanTemplateDoc;
struct CGraphWindowRequest;
struct CLineWindowRequest;
struct CPrintedPlanWindowRequest;
class CReportDefinitionCtl;

// The document of the plan's notebook; null when the plan has none open.
CPlanTemplateDoc* FindPlanDocument(const CMoxDoc& plan);

// A window of the report (104) or graph (102) template showing the id, with
// the plan's options; the printed plan (1000) runs Print Plan instead and
// opens no window; an id no window shows opens nothing.
void OpenResultWindowFor(CPlanTemplateDoc& doc, UINT shellTemplateId, int reportId);

// The control in a new page of the template, in a new report (graph) window
// of the plan; false when none opened. keepOptions: the page loads and saves
// its options in the plan's desk-top options.
BOOL OpenItemWindow(CPlanTemplateDoc& doc, UINT templateId, BOOL keepOptions, std::unique_ptr<C3DReport> control);
BOOL OpenGraphItemWindow(CPlanTemplateDoc& doc, UINT templateId, BOOL keepOptions, std::unique_ptr<C3DGraph> control);

// The answers to the results' opener hooks: one line of a table, scrolled
// to the request's first month, or one graph, each on its own options.
void OpenLineWindowOf(CMoxDoc& plan, const CLineWindowRequest& request);
void OpenGraphWindowOf(CMoxDoc& plan, const CGraphWindowRequest& request);

// A new printed plan built with the plan's defaults (the Print Plan page's
// command), and a notebook page's "Full Window" copy of its report.
void OpenPrintedPlanWindowOf(CMoxDoc& plan, const CPrintedPlanWindowRequest& request);
void OpenReportCopyWindowOf(CMoxDoc& plan, std::unique_ptr<CReportDefinitionCtl> copy);

// Print Plan over the plan's notebook document (the program's answer).
void RunPrintPlanOf(CMoxDoc& plan);

// Print Plan, which the program installs (none: nothing runs).
using PrintPlanRunner = std::function<void(CMoxDoc&)>;
void SetPrintPlanRunner(PrintPlanRunner runner);
