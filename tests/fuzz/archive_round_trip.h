#pragma once
// The round of the plan-file fuzz targets: up to maxObjects objects of any
// stored class read one after the other through one plan archive over the
// bytes, as a plan's parts are (later objects may refer back to earlier
// ones); what loaded whole is handed to work and saved again. Damaged data
// may raise the archive's errors; everything the reading made is deleted.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/effect.h"
#include "core/gen_ptr_array.h"
#include "core/plan_archive.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"

// Lists of model objects own their elements but leave emptying to their
// owner (a plan empties its lists before it goes).
inline void DiscardLoaded(CObject* object) {
    if (auto* list = dynamic_cast<CGenPtrA*>(object)) list->RemoveAll();
    delete object;
}

inline void RoundTripObjects(const uint8_t* data, size_t size, int maxObjects,
                             const std::function<void(CObject*)>& work = {}) {
    CMemFile file(std::vector<uint8_t>(data, data + size));
    CPlanArchive ar(&file, CArchive::load);
    std::vector<CObject*> loaded;
    try {
        for (int i = 0; i < maxObjects; ++i) {
            CObject* object = ar.ReadOwnedObject(nullptr);
            if (object == nullptr) break;
            loaded.push_back(object);
        }
        if (work)
            for (CObject* object : loaded) work(object);
        // What loaded whole can be saved again, whatever values it holds.
        CMemFile saved;
        CPlanArchive out(&saved, CArchive::store);
        for (const CObject* object : loaded) out.WriteObject(object);
        out.Close();
    } catch (const CArchiveException&) {
    } catch (const CFileException&) {}
    // Objects only pointed at (an effect's generator) that no list took are
    // the loader's to delete, like the objects it asked for.
    const std::vector<CObject*> unowned = ar.TakeUnownedObjects();
    // Last first: a later object may point at an earlier one.
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) DiscardLoaded(*it);
    for (CObject* object : unowned) DiscardLoaded(object);
}
