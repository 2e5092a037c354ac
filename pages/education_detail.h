#pragma once
// CEducationDtlDlg: the education expense dialog (template 8322, "%1
// Education Expense") over a working copy of one dependant's education, in
// five entries: the student, the description, the starting age and the
// years; the costs with the three that may be left out; the cost inflation
// and the financial aid; the student's contribution and the gifts; a summary
// of one year and of the years still to pay. The plan takes the copy only at
// OK.

#include <cstdint>
#include <memory>
#include <string>

#include "core/month_date.h"
#include "interview/detail_dlg.h"
#include "interview/model/detail_edit.h"
#include "pages/pages_ids.h"

class CCollegeExp;

class CEducationDtlDlg : public CDetailDlg, public CEducationDtlDlgIds {
    DECLARE_DYNAMIC(CEducationDtlDlg)
public:
    // The summary: one year, then the years still to pay.
    static constexpr int kOneYear[7] = {8300, 8302, 8292, 8296, 8306, 8304, 8298};
    static constexpr int kAllYears[7] = {8301, 8303, 8293, 8297, 8307, 8305, 8299};

    // The plan's expense to edit, or null for a new one.
    CEducationDtlDlg(CCollegeExp* expense, CWnd* parent);
    ~CEducationDtlDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    BOOL NextPanel() override;
    void OnEntryShown() override;

    CCollegeExp* GetWorkingExpense() const { return m_edit ? &m_edit.Working() : nullptr; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void Load();
    void Store();
    void FillStudents();
    void ChooseStudent(const std::string& name);
    void UpdateDescription();
    void EnableCosts();
    void ShowSummary();
    int YearsLeft() const;
    // The first entry's check; false (the user told) when refused.
    bool ValidateFirstEntry();
    std::string ControlText(int id) const;

    CDetailEdit<CCollegeExp> m_edit;
    CSDate m_thisMonth;
    std::string m_defaultName;
    std::string m_description;
    std::string m_student;
    uint16_t m_age = 18;
    uint16_t m_years = 4;
    int m_includeRoom = 1;
    int m_includeBooks = 1;
    int m_includeOther = 1;
    double m_tuition = 0.0;
    double m_room = 0.0;
    double m_books = 0.0;
    double m_other = 0.0;
    double m_inflation = 0.0;
    double m_aid = 0.0;
    double m_contribution = 0.0;
    double m_gifts = 0.0;
    std::string m_summaryTemplates[14];
    bool m_loaded = false;
};
