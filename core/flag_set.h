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
// set's part of every test is worked out before the walk, down to the masks
// each test applies, so that a test is a few instructions on the two 64-bit
// halves of the tested set and no branch on how the wanted set looks. A mask
// of a test the wanted set does not ask for is zero, which passes it.
class CKindFilter {
public:
    // Takes every set.
    constexpr CKindFilter() = default;
    constexpr explicit CKindFilter(const CFlagSet& wanted) {
        if (wanted.IsEmpty()) return;
        for (int h = 0; h < 2; ++h) {
            m_wanted[h] = wanted.Half(h);
            m_category[h] = m_wanted[h] & KindGroupCategory().Half(h);
        }
        m_direction = KindGroupDirection().Half(0);
        m_attributes = m_wanted[0] & KindGroupAttributes().Half(0);
        if ((m_category[0] | m_category[1]) != 0)
            for (int h = 0; h < 2; ++h) m_ownCategory[h] = KindGroupCategory().Half(h);
        if ((m_wanted[1] & KindGroupExtra().Half(1)) != 0) m_extra = KindGroupExtra().Half(1);
    }

    // Whether kinds are selected: see CFlagSet::IsSelectedBy.
    constexpr bool Selects(const CFlagSet& kinds) const {
        const uint64_t low = kinds.Half(0);
        const uint64_t high = kinds.Half(1);
        const uint64_t refused = ((m_wanted[0] ^ low) & m_direction) | (m_attributes & ~low);
        const uint64_t ownCategory = (low & m_ownCategory[0]) | (high & m_ownCategory[1]);
        const uint64_t commonCategory = (low & m_category[0]) | (high & m_category[1]);
        const uint64_t ownExtra = high & m_extra;
        const uint64_t otherExtra = (m_wanted[1] ^ high) & m_extra;
        return refused == 0 && (ownCategory == 0 || commonCategory != 0) && (ownExtra == 0 || otherExtra == 0);
    }

private:
    // The direction and attribute bits lie in the low half, the extra group
    // in the high one; the categories span both.
    static_assert(KindGroupDirection().Half(1) == 0 && KindGroupAttributes().Half(1) == 0 &&
                  KindGroupExtra().Half(0) == 0);

    uint64_t m_wanted[2] = {0, 0};
    uint64_t m_direction = 0;            // the direction group: the tested set's directions must equal the wanted
    uint64_t m_attributes = 0;           // the wanted attribute bits, each of which the tested set must hold
    uint64_t m_category[2] = {0, 0};     // the wanted category bits
    uint64_t m_ownCategory[2] = {0, 0};  // the category group when some category is wanted
    uint64_t m_extra = 0;                // the extra group when some extra bit is wanted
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
