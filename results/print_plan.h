#pragma once
// Printing and previewing a plan's printed plan through a view: the view
// is handed a printed plan built with defaults as the printable it owns,
// then the view's own Print or Print Preview command runs on it. Printing
// lets the printable go when the job ends; the preview keeps it until it
// closes.
//
// RunPrintPlan is the work of the main menu's Print Plan command over the
// plan of the active window: the Print Plan dialog on that plan, then
// printing or previewing as the user chose there.

class CCoreView;
class CMoxDoc;
class CPlanTemplateDoc;

// The view's printable becomes a new printed plan of the plan, unless the
// view holds one already.
void PreparePrintedPlan(CMoxDoc& plan, CCoreView& view);
void PrintPlan(CMoxDoc& plan, CCoreView& view);
void PreviewPlan(CMoxDoc& plan, CCoreView& view);

// The view of the main frame's active plan window (a notebook's too); null
// when none.
CCoreView* ActivePlanView();

// The Print Plan dialog on the document's plan, then PrintPlan or
// PreviewPlan through the active view as chosen; nothing when the dialog
// was closed or no view is active.
void RunPrintPlan(CPlanTemplateDoc& doc);
// The same through the given view.
void RunPrintPlan(CPlanTemplateDoc& doc, CCoreView* view);
