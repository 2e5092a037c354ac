#pragma once
// CRateCtl: the rate field. The user types a percentage or the name of one
// of the plan's named rates, or picks one from the shared rate pop-down;
// leaving the field rewrites a valid rate in its display form. The parent
// hears C3DM_VALUECHANGED (1227) when the user changed the value, and
// WM_COMMAND code 0x8000 for a text that is no valid rate (answer -1 to keep
// the control from beeping).

#include <string>

#include "core/growth_rate.h"
#include "interview/entry_field.h"

class C3DPopdownRateCalndr;

class CRateCtl : public CEntryField {
    DECLARE_DYNCREATE(CRateCtl)
public:
    static constexpr int kTextLimit = 15;

    CRateCtl();

    // Prepares the field: the text limit, and the pop-down's list emptied.
    // The text itself comes from the exchange.
    void ClearList(const RateSpec& rate);

    BOOL Validate(const std::string& text) override;
    // 30406 with the text.
    void ShowInvalidMessage() override;
    CWnd* GetPopdown() override;
    void HidePopdown() override;
    void ShowPopdown() override;
    void OnButton() override;

    C3DPopdownRateCalndr* m_popdown = nullptr;  // shared, never owned

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnLeaveField() override;
    void OnTextSetByCode() override;
};
