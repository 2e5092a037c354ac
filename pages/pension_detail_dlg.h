#pragma once
// CPensionDtlDlg: the pension detail (template 8055, "%1 Pension Plan") over
// a working copy of a pension (or a new one): the person it belongs to, its
// name, the age it starts at, the yearly benefit and the dollars it is
// stated in, the cost-of-living increase and the survivor's share. On OK the
// edited pension takes the copy's values, or the plan's pensions the new one;
// Cancel leaves the plan as it was.

#include <cstdint>
#include <string>

#include "core/growth_rate.h"
#include "core/month_date.h"
#include "interview/detail_dlg.h"
#include "interview/model/detail_edit.h"
#include "pages/pages_ids.h"

class CPension;

class CPensionDtlDlg : public CDetailDlg, public CPensionDtlDlgIds {
public:
    // pension null: a new pension for the first person.
    CPensionDtlDlg(CPension* pension, CWnd* parent);
    ~CPensionDtlDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void LoadPension();
    void StorePension();
    // The date field follows the dollars kind, and so does the pension.
    void ApplyDollarsKind(int kind);
    void ShowStartDateDollars();
    void EnableSurvivor(BOOL enable);
    void SetPersonTexts();
    void OnPerson(int person);
    void OnSurvivor(int survivor);

    CDetailEdit<CPension> m_edit;
    int m_person = 0;
    int m_dollars = 0;
    int m_survivor = 0;
    std::string m_name;
    int16_t m_startAge = 0;
    double m_benefit = 0;
    CSDate m_benefitDate;
    RateSpec m_increase;
    uint16_t m_survivorShare = 0;
    std::string m_startDateTemplate;
    int m_appliedDollars = -1;
};
