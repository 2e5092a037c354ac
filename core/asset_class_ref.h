#pragma once
// AssetClassRef: which asset class an amount or share belongs to. 0 or below
// names the application's built-in class at index -ref; above 0 the plan's
// own class at index ref - 1. Default 0: the first built-in class.

#include <cstdint>

class CArchive;
class CAssetClass;
class CAssetClassSource;

class AssetClassRef {
public:
    static constexpr int16_t kSchema = 0x70;

    constexpr AssetClassRef() = default;
    constexpr explicit AssetClassRef(int16_t raw) : m_value(raw) {}

    constexpr int16_t GetRaw() const { return m_value; }
    constexpr bool IsBuiltIn() const { return m_value <= 0; }

    // True when the reference names an existing class of the given lists.
    bool IsInRange(const CAssetClassSource& classes) const;

    // One block of schema 0x70, version 1, holding the value. Loading refuses
    // (archive error) a built-in reference beyond the current application's
    // built-in table, which is fixed before any plan is read.
    void Serialize(CArchive& ar);

    friend constexpr bool operator==(const AssetClassRef&, const AssetClassRef&) = default;

private:
    int16_t m_value = 0;
};

CArchive& SerializeAssetClassRef(CArchive& ar, AssetClassRef& ref);

// The class a reference names in the current lists (or the given ones); null
// when there are no lists or the reference names no element of them.
CAssetClass* ResolveAssetClassRef(AssetClassRef ref);
CAssetClass* ResolveAssetClassRef(AssetClassRef ref, const CAssetClassSource* classes);
