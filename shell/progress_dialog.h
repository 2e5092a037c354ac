#pragma once
// CInProgressDlg: the modeless panel long operations (opening and saving
// plans, building reports, importing) show while they run: a status text
// and a gauge from 0 to 1. The application keeps at most one and closes it
// at the next idle pause. Cancel (or Esc) only says "Canceling..." and tells
// the callback, when there is one; the operation goes on and the panel
// stays until its owner closes it.

#include <functional>
#include <string>
#include <vector>

#include "shell/mox_auto_subclass.h"
#include "shell/shell_ids.h"
#include "toolkit/panels/panel_dialog.h"

class C3DGauge;
class CStatic;

constexpr int kProgressAnimationId = 2378;

class CInProgressDlg : public CPanelDlg {
    DECLARE_DYNAMIC(CInProgressDlg)
public:
    using CancelCallback = std::function<void(CInProgressDlg*)>;

    // Creates the panel modeless from the template as a child of parent and
    // shows it at once.
    CInProgressDlg(UINT templateId, CWnd* parent, CancelCallback cancel = {});

    // While the gauge stands below 1: the status becomes the string-table
    // text with "%1".."%4" filled; then a default step.
    void SetStepMessage(UINT stringId, const std::vector<std::string>& arguments);
    // Sets the status text and draws it at once.
    void SetStatusText(const std::string& text);
    // Sets the gauge (0 to 1) and draws it at once.
    void SetProgressPos(double fraction);
    // Moves the gauge by step (0: the default step), capped at 1.
    void StepProgress(double step);
    // The default step (0 until set): what each step message moves the
    // gauge by.
    void SetDefaultStep(double step) { m_defaultStep = step; }
    double GetDefaultStep() const { return m_defaultStep; }
    double GetProgressPos() const;

    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnOK() override {}
    CAutoSubClass* GetAutoSubClass() override { return &m_subclass; }
    const ControlClassEntry* GetControlClassMap() override;

private:
    C3DGauge* Gauge() const;
    CStatic* Status() const;

    double m_defaultStep = 0.0;
    CancelCallback m_cancel;
    CMoxAutoSubClass m_subclass;
};
