#pragma once
// The Web Links section's page (template 8369): up to six links of the
// partner file, each a picture button and a text beside it; a click opens
// the link's address through the one checked opener. What it shows and
// opens comes from LoadLinks (import/model/web_links.h); the page reads no
// plan and keeps nothing: it reads the partner file each time it is made.
//
// Variants differ only in the page number text of their partner keys and
// the number put into the title ("Web Links %1"); the notebook shows
// CWebDlg0, which reads page 1 and shows no number.

#include <string>

#include "import/import_ids.h"
#include "import/model/web_links.h"
#include "interview/book_dlg.h"

class CWebDlg : public CBookDlg {
    DECLARE_DYNCREATE(CWebDlg)
public:
    CWebDlg();

    // The number of the page in the partner keys and in the title.
    virtual std::string GetPageNumberText() const { return "0"; }
    virtual std::string GetTitleNumberText() const { return GetPageNumberText(); }

    // Opens the slot's address when the check accepts it; nothing else.
    void OpenLink(int slot);
    const WebLinks& GetLinks() const { return m_links; }

    BOOL OnInitDialog() override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ShowSlot(int slot);

    WebLinks m_links;
};

#define MOX_WEB_PAGE_VARIANT(name, page, title)                           \
    class name : public CWebDlg {                                         \
        DECLARE_DYNCREATE(name)                                           \
    public:                                                               \
        std::string GetPageNumberText() const override { return page; }   \
        std::string GetTitleNumberText() const override { return title; } \
    };
MOX_WEB_PAGE_VARIANT(CWebDlg0, "1", "")
MOX_WEB_PAGE_VARIANT(CWebDlg1, "1", "1")
MOX_WEB_PAGE_VARIANT(CWebDlg2, "2", "2")
#undef MOX_WEB_PAGE_VARIANT
