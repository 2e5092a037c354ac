#pragma once
// The drill-down from a figure of a cash-flow table to where its source is
// entered, acted on for the table's plan: the entry page opened in that
// plan's notebook with the source selected, a message explaining the
// figure, or the Advanced Planning Options on the tab that governs it. The
// program installs it as the results' drill-down hook.

class CEffect;
class CMoxDoc;

void ZoomToEntryPage(CMoxDoc& plan, CEffect& effect);
