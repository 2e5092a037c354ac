#pragma once
// CGenPtrA: an array of model objects that it owns while they are in it:
// adding hands an object over; removing an element deletes it, and so does
// destroying the array with the elements still in it; copying the array
// clones every element. Elements are handed out as plain pointers that stay
// valid while the element is in the array.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/model_obj.h"

class CGenPtrA : public CObject {
    DECLARE_SERIAL(CGenPtrA)
public:
    static constexpr uint16_t kSchema = 0x96;

    CGenPtrA() = default;
    // Deep copies: every element is cloned.
    CGenPtrA(const CGenPtrA& other) : CObject(other) { Copy(other); }
    CGenPtrA& operator=(const CGenPtrA& other) {
        if (&other != this) Copy(other);
        return *this;
    }
    ~CGenPtrA() override = default;

    // The element count, then each element with its class record; loading
    // re-creates the elements by class name and refuses anything but model
    // objects: a null element as damage (generic), an object of another
    // class as badClass. A list that fails to load keeps nothing it read.
    void Serialize(CArchive& ar) override;

    // Empties this array, then holds a clone of each of the other's elements.
    void Copy(const CGenPtrA& other);

    // The object passes to the array; returns its index. Inline: every
    // effect a recalculation makes is filed through it.
    int Add(std::unique_ptr<CModelObj> object) {
        if (m_first != m_items.data() && m_items.size() == m_items.capacity()) DropFrontGap();
        const size_t head = Head();
        m_items.push_back(std::move(object));
        SetHead(head);
        if (m_items.back() != nullptr) Adopt(*m_items.back());
        return GetUpperBound();
    }
    void InsertAt(int index, std::unique_ptr<CModelObj> object);

    int GetSize() const { return static_cast<int>(m_items.data() + m_items.size() - m_first); }
    int GetCount() const { return GetSize(); }
    int GetUpperBound() const { return GetSize() - 1; }
    CModelObj* GetAt(int index) const { return m_first[index].get(); }
    template <typename T>
    T* GetArrayElement(int index) const {
        return static_cast<T*>(GetAt(index));
    }
    // Puts the object at index and hands back the one it replaces.
    std::unique_ptr<CModelObj> SetAt(int index, std::unique_ptr<CModelObj> object);
    // Index of the first element that is this pointer, or -1.
    int Find(const CModelObj* object) const;

    // Takes the element out and deletes it.
    virtual void RemoveAt(int index);
    // Removes (and deletes) every element, last first.
    virtual void RemoveAll();
    // Takes the element out without deleting it and hands it to the caller.
    std::unique_ptr<CModelObj> Detach(int index);
    // Takes out, from the front, the first `most` elements that `matches`
    // accepts, handing each to `taken` as Detach would, and
    // returns how many it took. The elements before the last one taken move
    // back behind it, not those after it forward: taking a run at the front
    // costs the run, not the length of the array.
    template <typename Matches, typename Taken>
    int DetachFirst(int most, Matches matches, Taken taken);

protected:
    // An object enters the array (added, inserted, put in place, cloned or
    // read) or leaves it whole (detached or replaced); a deleted element
    // leaves without Release. Nothing in the plain array.
    virtual void Adopt(CModelObj& /*object*/) {}
    virtual void Release(CModelObj& /*object*/) {}

private:
    std::unique_ptr<CModelObj> TakeOut(int index);

    // Makes room at the end by dropping the emptied slots at the front.
    void DropFrontGap();
    // The slot of the first element, kept as a pointer for the reads; set
    // again after every change to the vector.
    size_t Head() const { return static_cast<size_t>(m_first - m_items.data()); }
    void SetHead(size_t head) { m_first = m_items.data() + head; }

    // The elements are m_items[Head()...]: the slots before them were emptied
    // by DetachFirst and are reused when the array needs room.
    std::vector<std::unique_ptr<CModelObj>> m_items;
    std::unique_ptr<CModelObj>* m_first = nullptr;
};

template <typename Matches, typename Taken>
int CGenPtrA::DetachFirst(int most, Matches matches, Taken taken) {
    const auto isTaken = [&](const std::unique_ptr<CModelObj>& item) { return item != nullptr && matches(*item); };
    const size_t head = Head();
    int found = 0;
    size_t end = head;
    while (end < m_items.size() && found < most)
        if (isTaken(m_items[end++])) ++found;
    if (found == 0) return 0;
    size_t kept = end;
    for (size_t i = end; i-- > head;) {
        if (isTaken(m_items[i])) {
            std::unique_ptr<CModelObj> item = std::move(m_items[i]);
            Release(*item);
            taken(std::move(item));
        } else if (--kept != i) {
            m_items[kept] = std::move(m_items[i]);
        }
    }
    if (kept == m_items.size()) {
        m_items.clear();
        kept = 0;
    }
    SetHead(kept);
    return found;
}
