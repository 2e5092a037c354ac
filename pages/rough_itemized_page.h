#pragma once
// CRoughItemizedPage: a register page that also takes a rough estimate in
// place of its items. Two radios choose the mode and two panels of one frame
// show it (the itemized register first, the rough amounts second). A click
// of the other radio commits the row being typed into and the page's fields
// before the other mode shows; a refused commit keeps the mode and the radios
// show it again. The rough amounts are kept fields (what a field cannot show
// is kept, and only what the user typed over is written back), and the rough
// panel has an Import button of its own. The page supplies what entering
// each mode and the rough import do.

#include <cstdint>

#include "interview/fo_reg_dlg.h"
#include "interview/kept_fields.h"
#include "platform/base/scoped_value.h"
#include "platform/win/framework/data_exchange.h"
#include "toolkit/panels/tab_entry.h"

// The rough panel's Import button.
constexpr int kRoughImportButtonId = 1600;

// The template's controls of the switch.
struct RoughItemizedLayout {
    int roughRadio;
    int itemizedRadio;
    WORD itemizedPanel;
    WORD roughPanel;
    PanelFrameRecord frames;
};

template <typename Register>
class CRoughItemizedPage : public Register {
public:
    CRoughItemizedPage(UINT templateId, const RoughItemizedLayout& layout)
        : Register(templateId, nullptr), m_layout(layout) {
        m_panels[0] = {kTabRowIsTab, 0, 0, nullptr, layout.itemizedPanel, 0, 0};
        m_panels[1] = {kTabRowIsTab, 0, 0, nullptr, layout.roughPanel, 0, 0};
        this->Describe({.frames = &m_layout.frames, .panels = m_panels});
    }

    bool IsRough() const { return m_mode == 0; }

protected:
    // Entering each mode; userSwitched: the user's click, not the page's
    // opening. Each calls ShowMode once its mode may show.
    virtual void EnterRough(bool userSwitched) = 0;
    virtual void EnterItemized() = 0;
    // The row being typed into commits before the mode changes.
    virtual bool CommitsForSwitch() { return this->CommitRow(); }
    // After every click of a radio, the switch made or not.
    virtual void OnModeClicked() {}
    virtual void OnRoughImport() = 0;

    // From the page's constructor: the mode the plan holds.
    void StartIn(bool rough) { m_mode = m_radio = rough ? 0 : 1; }
    void ShowMode(bool rough) {
        this->SelectPanelByFrame(rough ? m_layout.roughPanel : m_layout.itemizedPanel, FALSE);
        m_mode = rough ? 0 : 1;
    }
    // From the page's OnInitDialog: the page's mode entered, its radio focused.
    void EnterInitialMode() {
        if (IsRough()) {
            EnterRough(false);
        } else {
            EnterItemized();
        }
        if (CWnd* radio = this->GetDlgItem(IsRough() ? m_layout.roughRadio : m_layout.itemizedRadio)) radio->SetFocus();
    }
    void ExchangeMode(CDataExchange* pDX) { DDX_Radio(pDX, m_layout.roughRadio, m_radio); }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        m_fields.OnCommand(wParam, this->m_inExchange != 0);
        const int id = LOWORD(static_cast<std::uintptr_t>(wParam));
        if (HIWORD(static_cast<std::uintptr_t>(wParam)) == BN_CLICKED) {
            if (id == kRoughImportButtonId) {
                OnRoughImport();
                return TRUE;
            }
            if (id == m_layout.roughRadio || id == m_layout.itemizedRadio) {
                SwitchMode(id == m_layout.roughRadio);
                return TRUE;
            }
        }
        return Register::OnCommand(wParam, lParam);
    }

    CKeptFields m_fields{this};

private:
    void SwitchMode(bool rough) {
        if (m_switching) return;
        const ScopedValue<bool> switching(m_switching, true);
        if (rough != IsRough()) {
            m_radio = m_mode;
            if (CommitsForSwitch() && this->UpdateData(TRUE)) {
                if (rough) {
                    EnterRough(true);
                } else {
                    EnterItemized();
                }
            }
        }
        m_radio = m_mode;
        const int shown = IsRough() ? m_layout.roughRadio : m_layout.itemizedRadio;
        ::CheckRadioButton(this->m_hWnd, m_layout.roughRadio, m_layout.itemizedRadio, shown);
        OnModeClicked();
    }

    const RoughItemizedLayout& m_layout;
    TabEntry m_panels[3]{};
    int16_t m_mode = 1;
    int m_radio = 1;
    bool m_switching = false;
};
