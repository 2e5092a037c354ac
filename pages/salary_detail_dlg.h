#pragma once
// CSalaryDtlDlg: the salary detail (template 8003, "%1 Salary") over a
// working copy of a salary: its owner, name, start and end, gross salary
// and yearly increase, employment status and the CPP and EI switches. A new
// salary is appended to the plan's incomes on OK, an edited one takes the
// copy's values back; Cancel leaves the plan as it was.

#include <memory>
#include <string>

#include "core/flag_set.h"
#include "core/growth_rate.h"
#include "core/month_date.h"
#include "interview/detail_dlg.h"
#include "interview/model/detail_edit.h"
#include "pages/pages_ids.h"

class CSalary;

class CSalaryDtlDlg : public CDetailDlg, public CSalaryDtlDlgIds {
public:
    // salary null: a new salary for the first person.
    CSalaryDtlDlg(CSalary* salary, CWnd* parent);
    ~CSalaryDtlDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // A start after the end is refused (6683); else the plan takes the
    // salary.
    void OnOK() override;

    const CSalary& GetWorkingCopy() const { return m_edit.Working(); }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void LoadFromCopy();
    void StoreIntoCopy();
    void OnOwner(int owner);
    void OnStatus(int status);
    // The date and rate fields prepared for the values of the members.
    void PrepareFields();

    CDetailEdit<CSalary> m_edit;
    int m_owner = 0;
    int m_status = 0;
    RateSpec m_rate;
    std::string m_name;
    CSDate m_start;
    CSDate m_end;
    CFlagSet m_kinds;
    double m_gross = 0;
    int m_cppPaid = 1;
    int m_eiPaid = 1;
};
