/*
 * Reads and writes performance records, each with two texts, time stamps, a date, an asset class
 * and a row of figures, and the list that holds them. One routine serves both directions, so the
 * order of its steps is the file format and must stay the same for loading and storing. The list
 * checks its elements after a load and empties itself if anything fails.
 */
#include "portfolio/invest_perform.h"

#include "core/archive_block.h"
#include "core/plan_archive.h"
#include "platform/base/archive.h"
#include "portfolio/app_asset_tables.h"
#include "portfolio/asset_class.h"

IMPLEMENT_SERIAL(CInvestPerform, CEffGen, CInvestPerform::kSchema)
IMPLEMENT_SERIAL(CInvestPerformA, CEffGenA, CInvestPerformA::kSchema)

CInvestPerform::CInvestPerform() {
    const CAssetClassA* builtIn = BuiltInAssetClasses();
    // With no built-in class to take, the reference keeps its initial state.
    if (builtIn != nullptr && builtIn->GetSize() > 0 && builtIn->GetClass(0) != nullptr)
        m_assetClass = AssetClassRef(builtIn->GetClass(0)->GetId());
    // The first three figures keep their initial values.
    for (size_t i = 3; i < m_figures.size(); ++i) m_figures[i] = kNotAvailable;
}

void CInvestPerform::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, 1, RUNTIME_CLASS(CInvestPerform));
    CEffGen::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_firstText << m_secondText;
        for (int32_t stamp : m_timeStamps) WriteTimeValue(ar, stamp);
    } else {
        ar >> m_firstText >> m_secondText;
        for (int32_t& stamp : m_timeStamps) stamp = ReadTimeValue(ar);
    }
    m_date.Serialize(ar);
    SerializeAssetClassRef(ar, m_assetClass);
    for (CCell& figure : m_figures) {
        if (ar.IsStoring())
            ar << figure;
        else
            ar >> figure;
    }
}

// A list whose block fails to load keeps none of what it read.
void CInvestPerformA::Serialize(CArchive& ar) try {
    CArchiveBlock block(ar, 1, RUNTIME_CLASS(CInvestPerformA));
    CEffGenA::Serialize(ar);
    if (ar.IsLoading()) CheckLoadedElements(*this, RUNTIME_CLASS(CInvestPerform));
    // Ending the block inside the try sends a failure here to the handler too.
    block.End();
} catch (...) {
    // A failed store leaves the list untouched.
    if (ar.IsLoading()) RemoveAll();
    throw;
}
