#pragma once
// CFlagSet: the 128 kind bits every effect and effect generator carries.
//
//   0-3      direction: 0 inflow, 1 outflow, 0+1 an asset balance, 2 a debt balance
//   4-7      attributes: 4 first person, 5 spouse, 6 taxable income, 7 the
//            second income attribute (withdrawals, proceeds, benefits)
//   8-103    category, one bit per kind of flow or balance
//   104-119  a further group, matched like the category
//   120-127  scenario bits that leave generators out of a run; not matched
//
// Bit n lies in word n / 32 at position n % 32. Stored as the four words,
// 16 raw bytes, inside the owner's block.

#include <cstdint>
#include <initializer_list>

class CArchive;

class CFlagSet {
public:
    static constexpr int kBits = 128;

    constexpr CFlagSet() = default;
    // The set of the listed bits.
    static constexpr CFlagSet Of(std::initializer_list<int> bits) {
        CFlagSet set;
        for (int bit : bits) set.Set(bit);
        return set;
    }
    // The bits first to last inclusive.
    static constexpr CFlagSet Range(int first, int last) {
        CFlagSet set;
        for (int bit = first; bit <= last; ++bit) set.Set(bit);
        return set;
    }
    // A 32-bit mask into bits 0-31.
    static constexpr CFlagSet FromWord(uint32_t mask) {
        CFlagSet set;
        set.m_words[0] = mask;
        return set;
    }

    constexpr void MakeEmpty() { *this = CFlagSet(); }
    constexpr void Clear() { MakeEmpty(); }
    constexpr void AssignFrom(const CFlagSet& other) { *this = other; }

    constexpr void Set(int bit, bool on = true) {
        const uint32_t mask = uint32_t{1} << (bit % 32);
        if (on)
            m_words[bit / 32] |= mask;
        else
            m_words[bit / 32] &= ~mask;
    }
    constexpr bool Test(int bit) const { return (m_words[bit / 32] >> (bit % 32)) & 1u; }
    constexpr bool IsClear(int bit) const { return !Test(bit); }
    constexpr bool IsEmpty() const { return (m_words[0] | m_words[1] | m_words[2] | m_words[3]) == 0; }
    constexpr bool IsNotEmpty() const { return !IsEmpty(); }
    constexpr uint32_t Word(int index) const { return m_words[index]; }
    // Bits 0-63 (half 0) or 64-127 (half 1).
    constexpr uint64_t Half(int half) const {
        return uint64_t{m_words[2 * half]} | uint64_t{m_words[2 * half + 1]} << 32;
    }

    friend constexpr bool operator==(const CFlagSet&, const CFlagSet&) = default;

    constexpr CFlagSet& operator|=(const CFlagSet& other) {
        for (int i = 0; i < 4; ++i) m_words[i] |= other.m_words[i];
        return *this;
    }
    constexpr CFlagSet& operator&=(const CFlagSet& other) {
        for (int i = 0; i < 4; ++i) m_words[i] &= other.m_words[i];
        return *this;
    }
    friend constexpr CFlagSet operator|(CFlagSet a, const CFlagSet& b) { return a |= b; }
    friend constexpr CFlagSet operator&(CFlagSet a, const CFlagSet& b) { return a &= b; }
    constexpr CFlagSet operator~() const {
        CFlagSet set;
        for (int i = 0; i < 4; ++i) set.m_words[i] = ~m_words[i];
        return set;
    }

    // The groups; each extraction is the set masked by its group.
    constexpr CFlagSet DirectionBits() const;
    constexpr CFlagSet AttributeBits() const;
    constexpr CFlagSet OwnerBits() const;
    constexpr CFlagSet CategoryBits() const;
    constexpr CFlagSet ExtraBits() const;
    constexpr CFlagSet WithoutAttributeBits() const;
    constexpr CFlagSet WithoutExtraGroup() const;

    // Whether a series of these kinds is selected by the wanted set: an empty
    // wanted set takes everything; otherwise the directions are equal, every
    // wanted attribute is present, the categories intersect (or either is
    // empty) and the extra groups are equal (or either is empty).
    constexpr bool IsSelectedBy(const CFlagSet& wanted) const;

private:
    uint32_t m_words[4] = {0, 0, 0, 0};
};

// Group masks.
constexpr CFlagSet KindGroupDirection() { return CFlagSet::Range(0, 3); }
constexpr CFlagSet KindGroupAttributes() { return CFlagSet::Range(4, 7); }
constexpr CFlagSet KindGroupOwner() { return CFlagSet::Range(4, 5); }
constexpr CFlagSet KindGroupIncome() { return CFlagSet::Range(6, 7); }
constexpr CFlagSet KindGroupCategory() { return CFlagSet::Range(8, 103); }
constexpr CFlagSet KindGroupExtra() { return CFlagSet::Range(104, 119); }
constexpr CFlagSet KindGroupScenario() { return CFlagSet::Range(120, 127); }

constexpr CFlagSet CFlagSet::DirectionBits() const { return *this & KindGroupDirection(); }
constexpr CFlagSet CFlagSet::AttributeBits() const { return *this & KindGroupAttributes(); }
constexpr CFlagSet CFlagSet::OwnerBits() const { return *this & KindGroupOwner(); }
constexpr CFlagSet CFlagSet::CategoryBits() const { return *this & KindGroupCategory(); }
constexpr CFlagSet CFlagSet::ExtraBits() const { return *this & KindGroupExtra(); }
constexpr CFlagSet CFlagSet::WithoutAttributeBits() const { return *this & ~KindGroupAttributes(); }
constexpr CFlagSet CFlagSet::WithoutExtraGroup() const { return *this & ~KindGroupExtra(); }

// A wanted set taken apart into its groups once, for a walk that tests many
// sets against it (CFlagSet::IsSelectedBy is one such test): the wanted
// set's part of every test is worked out before the walk and the group masks
// are constants, so each test is a few instructions on the two 64-bit halves
// of the tested set.
class CKindFilter {
public:
    constexpr CKindFilter() = default;
    constexpr explicit CKindFilter(const CFlagSet& wanted) {
        m_takesAll = wanted.IsEmpty();
        for (int h = 0; h < 2; ++h) {
            const uint64_t w = wanted.Half(h);
            m_wanted[h] = w;
            m_attributes[h] = w & KindGroupAttributes().Half(h);
            m_category[h] = w & KindGroupCategory().Half(h);
            m_anyCategory = m_anyCategory || m_category[h] != 0;
            m_anyExtra = m_anyExtra || (w & KindGroupExtra().Half(h)) != 0;
        }
    }

    // Whether kinds are selected: see CFlagSet::IsSelectedBy.
    constexpr bool Selects(const CFlagSet& kinds) const {
        if (m_takesAll) return true;
        constexpr uint64_t direction[2] = {KindGroupDirection().Half(0), KindGroupDirection().Half(1)};
        constexpr uint64_t attributes[2] = {KindGroupAttributes().Half(0), KindGroupAttributes().Half(1)};
        constexpr uint64_t category[2] = {KindGroupCategory().Half(0), KindGroupCategory().Half(1)};
        constexpr uint64_t extra[2] = {KindGroupExtra().Half(0), KindGroupExtra().Half(1)};
        const uint64_t k[2] = {kinds.Half(0), kinds.Half(1)};
        // Masked again by the constant group masks, so that a half outside a
        // group drops out at compile time.
        uint64_t refused = 0;
        for (int h = 0; h < 2; ++h)
            refused |= ((m_wanted[h] ^ k[h]) & direction[h]) | (m_attributes[h] & attributes[h] & ~k[h]);
        if (refused != 0) return false;
        if (m_anyCategory) {
            const uint64_t own = (k[0] & category[0]) | (k[1] & category[1]);
            const uint64_t common = (k[0] & m_category[0] & category[0]) | (k[1] & m_category[1] & category[1]);
            if (own != 0 && common == 0) return false;
        }
        if (m_anyExtra) {
            const uint64_t own = (k[0] & extra[0]) | (k[1] & extra[1]);
            const uint64_t differs = ((m_wanted[0] ^ k[0]) & extra[0]) | ((m_wanted[1] ^ k[1]) & extra[1]);
            return own == 0 || differs == 0;
        }
        return true;
    }

private:
    bool m_takesAll = true;
    bool m_anyCategory = false;
    bool m_anyExtra = false;
    uint64_t m_wanted[2] = {0, 0};
    uint64_t m_attributes[2] = {0, 0};  // the wanted attribute bits
    uint64_t m_category[2] = {0, 0};    // the wanted category bits
};

constexpr bool CFlagSet::IsSelectedBy(const CFlagSet& wanted) const { return CKindFilter(wanted).Selects(*this); }

// Owner tests on a set: exactly {4}, or exactly {5}.
constexpr bool IsFirstPersonOwner(const CFlagSet& kinds) { return kinds.OwnerBits() == CFlagSet::Of({4}); }
constexpr bool IsSpouseOwner(const CFlagSet& kinds) { return kinds.OwnerBits() == CFlagSet::Of({5}); }

// Whether the kinds hold every bit of the set (the test for "a kind of"
// object, where the kinds may carry owner bits besides).
constexpr bool HasAllKinds(const CFlagSet& kinds, const CFlagSet& set) { return (kinds & set) == set; }

CArchive& operator<<(CArchive& ar, const CFlagSet& set);
CArchive& operator>>(CArchive& ar, CFlagSet& set);
