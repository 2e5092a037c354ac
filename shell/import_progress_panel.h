#pragma once
// CImportProgressPanel: what an import shows while it works, on the
// application's progress panel: the panel takes no input while it is open,
// its status is the import's text and its gauge steps one record at a time.

#include "import/model/import_progress.h"

class CMoxApp;
class CWnd;

class CImportProgressPanel : public IImportProgress {
public:
    // The panel's parent: the main window's active frame when none is given.
    explicit CImportProgressPanel(CMoxApp& app, CWnd* parent = nullptr);

    bool Show() override;
    void Begin(uint32_t statusTextId) override;
    void SetStep(double step) override { m_step = step; }
    void Step() override;
    void Close() override;

private:
    CMoxApp& m_app;
    CWnd* m_parent;
    double m_step = 0.0;
    bool m_shown = false;
};
