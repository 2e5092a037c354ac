#pragma once
// CPersonInfoDlg: what the You and Spouse pages share. Each stands in two
// rows of the Personal section, told apart by the row's parameter: a
// non-zero one is the Full Plan page, zero the RapidoPlan page, which also
// asks for the person's sex. The page edits a copy of the person's name,
// birth date (never in the future), retirement age and sex, and stores it
// through the people record's setters when it commits (pages/model); the
// sentence under the fields tells when the person retires.

#include "interview/book_dlg.h"
#include "pages/model/people_entry.h"

class CInfo;

// A person page's templates and controls.
// The birth date's hint, "(mm/dd/yyyy)" in the templates, rewritten in the
// date order in force.
constexpr int kBirthDateHintId = 11091;

struct PersonPageIds {
    UINT fullPlanTemplate;
    UINT rapidoPlanTemplate;
    int name;
    int birthDate;
    int retireAge;
    int male;  // the first button of the sex group; RapidoPlan templates only
    int female;
    int result;
};

class CPersonInfoDlg : public CBookDlg {
    DECLARE_DYNAMIC(CPersonInfoDlg)
public:
    // The person's values are read from the current plan.
    CPersonInfoDlg(PagePerson person, const PersonPageIds& ids);

    BOOL CreateSieve(CWnd* parent) override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    const ControlClassEntry* GetControlClassMap() override;

    // The RapidoPlan page is the row of parameter 0.
    bool IsRapidoPlanPage() const { return IsFirstPersonPage(); }
    const PersonEntry& GetEntry() const { return m_entry; }

protected:
    // The plan's people record; null without a current plan.
    CInfo* Info() const;
    // Stores the entry; the spouse page says first whether the spouse is in.
    virtual void SaveEntry(CInfo& info);
    void RefillResult();
    HWND Item(int id) const { return ::GetDlgItem(m_hWnd, id); }

    const PagePerson m_person;
    const PersonPageIds m_ids;
    PersonEntry m_entry;
    std::string m_resultTemplate;

private:
    ControlClassEntry m_classMap[3] = {};
};
