#include "platform/win/framework/document.h"

#include <algorithm>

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
