#pragma once
// CPercentA: shares in whole percent, each naming a model object it does not
// own (where an object's money goes, or where it comes from).

#include <cstdint>

#include "core/gen_obj_array.h"

class CEffGen;

struct PercentLink {
    static constexpr uint16_t kSchema = 181;

    uint16_t percent = 0;
    CModelObj* object = nullptr;  // not owned
};

class CPercentA : public CGenObjA {
    DECLARE_SERIAL(CPercentA)
public:
    static constexpr uint16_t kSchema = 0xAB;

    CPercentA() : CGenObjA(sizeof(PercentLink)) {}
    CPercentA(const CPercentA&) = default;
    CPercentA& operator=(const CPercentA&) = default;

    PercentLink& At(int index) { return *static_cast<PercentLink*>(GetAt(index)); }
    const PercentLink& At(int index) const { return *static_cast<const PercentLink*>(GetAt(index)); }
    int Add(uint16_t percent, CModelObj* object) {
        const PercentLink link{percent, object};
        return Append(&link);
    }

    // The entry's object when it is an effect generator; null otherwise.
    CEffGen* GetGenerator(int index) const;
    // For lists whose objects are effect generators (they are marked dirty
    // through the list, and effects name them): every entry read from a file
    // must be null or a generator, else badClass.
    void CheckGenerators() const;

    // The list header, then per element a block of schema 181, version 1:
    // the percentage, then the object reference.
    void Serialize(CArchive& ar) override;
};
