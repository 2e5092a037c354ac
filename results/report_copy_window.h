#pragma once
// "Full Window" of the notebook's report pages: a copy of the page's report
// (same plan, id and option values, options of its own) opened in a report
// window of its own whose page keeps its options in the plan. The window
// itself is made by the results' window opener, which the program installs
// here; without one nothing opens. Tests install a recorder.

#include <functional>
#include <memory>

class CMoxDoc;
class CReportDefinitionCtl;

using ReportCopyOpener = std::function<void(CMoxDoc& plan, std::unique_ptr<CReportDefinitionCtl> copy)>;
void SetReportCopyOpener(ReportCopyOpener opener);

// Hands the opener a copy of the report; false when none is installed.
bool OpenReportCopy(CMoxDoc& plan, const CReportDefinitionCtl& report);

// The print (57607) or preview (57609) command to the active view of the
// main frame's active window, which prints every printable control it shows.
void SendToActiveView(unsigned command);
