#pragma once
// CDocument: the data that views show. It knows its views (it does not own
// them) and tells them when it changed. A document made by a template
// (doc_template.h) belongs to it: its title and path, the new, open, save
// question and close steps the template and the frames call.

#include <string>
#include <vector>

#include "platform/win/framework/cmd_target.h"

class CFrameWnd;
class CMultiDocTemplate;
class CView;

class CDocument : public CCmdTarget {
    DECLARE_DYNCREATE(CDocument)
public:
    CDocument() = default;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;
    // The views stay, without a document.
    ~CDocument() override;

    void AddView(CView* view);
    void RemoveView(CView* view);
    const std::vector<CView*>& GetViews() const { return m_viewList; }
    // OnUpdate for every view but the sender.
    void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* hintObject = nullptr);

    const std::string& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const std::string& title);
    const std::string& GetPathName() const { return m_strPathName; }
    virtual void SetPathName(const std::string& path);
    CMultiDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    // The PDF file the print dialog offers for a print to a file: beside the
    // document's file, named after it (Smith.bvp prints to Smith.pdf); empty
    // for a document never saved, where the dialog's own name stands.
    virtual std::string GetPrintFileName() const;

    // A new document's contents; FALSE stops its creation.
    virtual BOOL OnNewDocument() { return TRUE; }
    // The file's contents; FALSE stops the open.
    virtual BOOL OnOpenDocument(const char* path);
    // Before the document closes: TRUE when it may (the base asks nothing).
    virtual BOOL SaveModified() { return TRUE; }
    // Closing the frame would close the document: TRUE when it may.
    virtual BOOL CanCloseFrame(CFrameWnd* frame);
    // Destroys the frames of every view, then the document itself.
    virtual void OnCloseDocument();
    // A view was removed from this document (its window went).
    virtual void OnChangedViewList();

private:
    friend class CMultiDocTemplate;
    CMultiDocTemplate* m_pDocTemplate = nullptr;
    std::string m_strTitle;
    std::string m_strPathName;
    // Documents a template made are deleted when they close.
    bool m_bAutoDelete = false;
    bool m_closing = false;

    std::vector<CView*> m_viewList;
};
