#include "platform/win/framework/document.h"

#include <algorithm>
#include <filesystem>

#include "platform/win/framework/doc_template.h"
#include "platform/win/framework/frame_wnd.h"
#include "platform/win/framework/view.h"

IMPLEMENT_DYNCREATE(CDocument, CCmdTarget)

CDocument::~CDocument() {
    for (CView* view : m_viewList) view->m_pDocument = nullptr;
}

void CDocument::AddView(CView* view) {
    if (!view || view->m_pDocument == this) return;
    if (view->m_pDocument) view->m_pDocument->RemoveView(view);
    m_viewList.push_back(view);
    view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view) {
    auto it = std::find(m_viewList.begin(), m_viewList.end(), view);
    if (it == m_viewList.end()) return;
    m_viewList.erase(it);
    view->m_pDocument = nullptr;
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* hintObject) {
    // A view may leave while others update: work on a copy.
    const std::vector<CView*> views = m_viewList;
    for (CView* view : views) {
        if (view != sender && std::find(m_viewList.begin(), m_viewList.end(), view) != m_viewList.end()) {
            view->OnUpdate(sender, hint, hintObject);
        }
    }
}

void CDocument::SetTitle(const std::string& title) { m_strTitle = title; }

void CDocument::SetPathName(const std::string& path) {
    m_strPathName = path;
    const size_t slash = path.find_last_of('/');
    SetTitle(slash == std::string::npos ? path : path.substr(slash + 1));
}

std::string CDocument::GetPrintFileName() const {
    if (m_strPathName.empty()) return {};
    return std::filesystem::path(m_strPathName).replace_extension(".pdf").string();
}

BOOL CDocument::OnOpenDocument(const char*) { return TRUE; }

BOOL CDocument::CanCloseFrame(CFrameWnd* frame) {
    // Another frame still showing the document keeps it open: no question.
    for (CView* view : m_viewList)
        if (view->GetParentFrame() != frame) return TRUE;
    return SaveModified();
}

void CDocument::OnCloseDocument() {
    m_closing = true;
    // Destroying a frame removes its views: work on a copy.
    const std::vector<CView*> views = m_viewList;
    for (CView* view : views) {
        if (std::find(m_viewList.begin(), m_viewList.end(), view) == m_viewList.end()) continue;
        if (CFrameWnd* frame = view->GetParentFrame()) frame->DestroyWindow();
    }
    if (m_pDocTemplate) m_pDocTemplate->RemoveDocument(this);
    if (m_bAutoDelete) delete this;
}

void CDocument::OnChangedViewList() {
    if (m_viewList.empty() && m_bAutoDelete && !m_closing) OnCloseDocument();
}
