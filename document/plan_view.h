#pragma once
// CPlanView: one window showing the plan, as the document's recalculation
// and view update see it. The shell registers its views with the document
// in the document's view order.

class CPlanView {
public:
    virtual ~CPlanView() = default;
    // Whether this is the plan's notebook window.
    virtual bool IsNotebook() const = 0;
    // The report id of the view's first enabled printable control, or -1
    // when it shows none.
    virtual int GetReportId() const = 0;
    // Redraws from the document.
    virtual void OnUpdate() = 0;
};
