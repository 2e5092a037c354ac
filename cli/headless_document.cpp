#include "cli/headless_document.h"

#include "core/doc_dirty.h"
#include "core/doc_series.h"

CHeadlessDocument::CHeadlessDocument(std::ostream& messages) : m_ui(messages) {
    m_doc.GetPlanFile().SetUserInterface(&m_ui);
}

bool CHeadlessDocument::Open(const std::string& path) {
    if (!m_doc.OnOpenDocument(path)) return false;
    // The opening may leave the recalculation to the application, and
    // here there is none to run it.
    if (m_doc.GetChanges().TestDirty(kDirtyRecalc)) m_doc.Recalc(nullptr, false, true);
    return true;
}
