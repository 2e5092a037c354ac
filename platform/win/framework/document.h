#pragma once
// CDocument: the data that views show. It knows its views (it does not own
// them) and tells them when it changed.

#include <vector>

#include "platform/win/framework/cmd_target.h"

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

private:
    std::vector<CView*> m_viewList;
};
