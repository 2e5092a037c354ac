#pragma once
// CVendorAssetClass: a class name as an investment vendor gives it, with the
// class number that goes with it. The application owns one list of them,
// which starts empty and is filled only by loading archived objects.

#include <cstdint>
#include <string>

#include "core/gen_ptr_array.h"
#include "core/model_obj.h"

class CVendorAssetClass : public CModelObj {
    DECLARE_SERIAL(CVendorAssetClass)
public:
    static constexpr uint16_t kSchema = 126;

    CVendorAssetClass() = default;
    CVendorAssetClass(const std::string& name, int16_t classNumber) : m_name(name), m_classNumber(classNumber) {}
    CVendorAssetClass(const CVendorAssetClass&) = default;
    CVendorAssetClass& operator=(const CVendorAssetClass&) = default;
    ~CVendorAssetClass() override = default;

    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CVendorAssetClass>(*this); }

    // Block of schema 126, version 1: the model-object part, the name, the
    // class number.
    void Serialize(CArchive& ar) override;

    const std::string& GetName() const { return m_name; }
    int16_t GetClassNumber() const { return m_classNumber; }

private:
    std::string m_name;
    int16_t m_classNumber = 0;
};

class CVendorAssetClassA : public CGenPtrA {
    DECLARE_SERIAL(CVendorAssetClassA)
public:
    static constexpr uint16_t kSchema = 171;

    CVendorAssetClass* GetVendorClass(int index) const { return GetArrayElement<CVendorAssetClass>(index); }
    // The first element named exactly so (case counts), or null.
    CVendorAssetClass* FindByName(const std::string& name) const;

    // Block of schema 171, version 1, around the pointer array; loading
    // refuses elements of another class.
    void Serialize(CArchive& ar) override;
};
