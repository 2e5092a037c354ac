/*
 * Stores a frame window's placement and replaces an unusable one with one derived from the screen
 * size. Record and SetChecked both set the flag that the base class writes, so a placement counts
 * as recorded once either has run. The frame's block encloses the base's block, and loading must
 * read the fields in the order they were stored.
 */
#include "core/desk_top.h"

#include "core/archive_block.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CDeskTop, CModelObj, CDeskTop::kSchema)
IMPLEMENT_SERIAL(CDeskTopFrame, CDeskTop, CDeskTopFrame::kSchema)

void CDeskTop::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, kVersion, RUNTIME_CLASS(CDeskTop));
    if (ar.IsStoring())
        ar << m_recorded;
    else
        ar >> m_recorded;
}

std::unique_ptr<CModelObj> CDeskTop::Clone() const { return std::make_unique<CDeskTop>(*this); }

void CDeskTopFrame::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, kVersion, RUNTIME_CLASS(CDeskTopFrame));
    CDeskTop::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_normal.left << m_normal.top << m_normal.right << m_normal.bottom << m_minimised << m_maximised;
        return;
    }
    if (block.GetVersion() >= 2) {
        ar >> m_normal.left >> m_normal.top >> m_normal.right >> m_normal.bottom;
    } else {
        // Version 1 stored 16-bit coordinates, so they are read into variables of that width and
        // then widened.
        int16_t left = 0, top = 0, right = 0, bottom = 0;
        ar >> left >> top >> right >> bottom;
        m_normal = DeskTopRect{left, top, right, bottom};
    }
    ar >> m_minimised >> m_maximised;
}

std::unique_ptr<CModelObj> CDeskTopFrame::Clone() const { return std::make_unique<CDeskTopFrame>(*this); }

void CDeskTopFrame::Record(const DeskTopRect& normal, bool minimised, bool maximised) {
    m_normal = normal;
    m_minimised = minimised ? 1 : 0;
    m_maximised = maximised ? 1 : 0;
    m_recorded = 1;
}

void CDeskTopFrame::SetChecked(const DeskTopRect& normal, int32_t minimised, int32_t maximised,
                               const ScreenMetrics& screen) {
    Record(normal, minimised != 0, maximised != 0);
    const int32_t values[6] = {normal.left, normal.top, normal.right, normal.bottom, minimised, maximised};
    bool rejected = false;
    for (int32_t value : values) rejected = rejected || value == kNoValue;
    // On a screen 768 high, a height of 868 still passes and 869 is rejected.
    rejected =
        rejected || normal.bottom - normal.top > screen.height + 100 || normal.right - normal.left > screen.width + 100;
    if (!rejected) return;
    // A 1024 by 768 screen gives 15, 15, 994, 738, kept as the normal rectangle behind a maximised
    // window.
    if (screen.height > 480) {
        m_normal = DeskTopRect{15, 15, screen.width - 30, screen.height - 30};
        m_maximised = 1;
    } else {
        m_normal = DeskTopRect{0, 0, screen.width - screen.frameX, screen.height - screen.frameY + 1};
        m_maximised = 0;
    }
    m_minimised = 0;
}
