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
    // objects.
    void Serialize(CArchive& ar) override;

    // Empties this array, then holds a clone of each of the other's elements.
    void Copy(const CGenPtrA& other);

    // The object passes to the array; returns its index.
    int Add(std::unique_ptr<CModelObj> object);
    void InsertAt(int index, std::unique_ptr<CModelObj> object);

    int GetSize() const { return static_cast<int>(m_items.size()); }
    int GetCount() const { return GetSize(); }
    int GetUpperBound() const { return GetSize() - 1; }
    CModelObj* GetAt(int index) const { return m_items[static_cast<size_t>(index)].get(); }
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

protected:
    // An object enters the array (added, inserted, put in place, cloned or
    // read) or leaves it whole (detached or replaced); a deleted element
    // leaves without Release. Nothing in the plain array.
    virtual void Adopt(CModelObj& /*object*/) {}
    virtual void Release(CModelObj& /*object*/) {}

private:
    std::unique_ptr<CModelObj> TakeOut(int index);

    std::vector<std::unique_ptr<CModelObj>> m_items;
};
