#pragma once
// CMultiDocTemplate: makes documents of one class and, for each, child
// frames of the main MDI frame holding a view of one class; it keeps its
// open documents and the menu and accelerators its frames share (loaded by
// its resource id). CRecentFileList: the most recent files, shown as the
// File menu's numbered items.

#include <string>
#include <vector>

#include "platform/win/framework/cmd_target.h"
#include "platform/win/menu.h"

class CDocument;
class CFrameWnd;
class CMDIFrameWnd;

class CMultiDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CMultiDocTemplate)
public:
    CMultiDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                      const CRuntimeClass* viewClass);
    // Destroys the shared menu unless it was dropped (another template's).
    ~CMultiDocTemplate() override;
    CMultiDocTemplate(const CMultiDocTemplate&) = delete;
    CMultiDocTemplate& operator=(const CMultiDocTemplate&) = delete;

    UINT GetResourceId() const { return m_resourceId; }
    const CRuntimeClass* GetFrameClass() const { return m_frameClass; }
    const CRuntimeClass* GetViewClass() const { return m_viewClass; }
    // Shared by its frames; the template owns them.
    HMENU m_hMenuShared = nullptr;
    HACCEL m_hAccelTable = nullptr;

    const std::vector<CDocument*>& GetDocuments() const { return m_docs; }
    void AddDocument(CDocument* doc);
    void RemoveDocument(CDocument* doc);

    // A new document of the class, held by this template; null when the
    // class cannot be made.
    CDocument* CreateNewDocument();
    // A child frame of the main frame showing doc in a new view, placed at
    // rect in the frame's client area; shown and made active. Null when it
    // could not be made.
    CFrameWnd* CreateNewFrame(CDocument* doc, CMDIFrameWnd* mainFrame, const RECT& rect);
    // A new document (null path) or one read from the file, with its first
    // frame; null when creation or reading failed (nothing is left open).
    CDocument* OpenDocumentFile(const char* path, CMDIFrameWnd* mainFrame, const RECT& rect);

private:
    UINT m_resourceId;
    const CRuntimeClass* m_docClass;
    const CRuntimeClass* m_frameClass;
    const CRuntimeClass* m_viewClass;
    std::vector<CDocument*> m_docs;
};

// The framework's ids of the recent-file items (File1 to File4).
constexpr UINT ID_FILE_MRU_FILE1 = 57616;

class CRecentFileList {
public:
    explicit CRecentFileList(size_t size) : m_size(size) {}
    // Most recent first; an entry already there moves to the front.
    void Add(const std::string& path);
    void Remove(size_t index);
    const std::vector<std::string>& GetEntries() const { return m_entries; }
    void SetEntries(std::vector<std::string> entries);
    size_t GetMaxSize() const { return m_size; }
    // Replaces the items 57616.. of the menu's pop-up that holds the first
    // of them by "&1 name" items; with an empty list one grayed "Recent
    // File" item stays in the first place.
    void UpdateMenu(HMENU menu) const;

private:
    size_t m_size;
    std::vector<std::string> m_entries;
};
