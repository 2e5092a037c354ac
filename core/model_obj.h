#pragma once
// CModelObj: the base of every persistent object of a plan. It carries one
// flag: an object not in use stays in the plan but produces nothing.

#include <cstdint>
#include <memory>

#include "platform/base/runtime_class.h"

class CArchive;
class CReportDef;

class CModelObj : public CObject {
    DECLARE_SERIAL(CModelObj)
public:
    static constexpr uint16_t kSchema = 0x64;
    static constexpr uint8_t kVersion = 2;

    CModelObj() = default;
    CModelObj(const CModelObj&) = default;
    CModelObj& operator=(const CModelObj&) = default;
    ~CModelObj() override = default;

    // Block of schema 0x64, version 2, holding the 32-bit flag; a version-1
    // block holds nothing and reads as in use.
    void Serialize(CArchive& ar) override;
    virtual bool IsSame(const CModelObj* other) const { return other == this; }
    virtual void SetInUse(uint32_t inUse) { m_inUse = inUse; }
    // A new object copied from this one; classes with more data override it.
    virtual std::unique_ptr<CModelObj> Clone() const;
    // Adds the object's detail rows to a report; nothing in the base.
    virtual void AddReportRows(CReportDef& report);

    bool IsInUse() const { return m_inUse != 0; }
    uint32_t GetInUse() const { return m_inUse; }

private:
    uint32_t m_inUse = 1;
};

// An embedded object is stored by its own Serialize.
inline void SerializeEmbedded(CArchive& ar, CModelObj& object) { object.Serialize(ar); }

// An object pointer with its class record; reading refuses (badClass) an
// object whose class is not a CModelObj.
CArchive& operator<<(CArchive& ar, const CModelObj* object);
CArchive& operator>>(CArchive& ar, CModelObj*& object);
