#pragma once
// CGenObjA: a growable array of fixed-size elements held by value in one
// buffer. Lists of objects override the element hooks to construct, copy,
// move and destroy their elements; plain records use the byte-wise defaults.
// Element access takes any index: bounds are the caller's.

#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "core/model_obj.h"

class CGenObjA : public CModelObj {
    DECLARE_SERIAL(CGenObjA)
public:
    static constexpr uint16_t kSchema = 0xAA;

    CGenObjA() = default;
    explicit CGenObjA(int elementSize) : m_elementSize(static_cast<int16_t>(elementSize)) {}
    CGenObjA(const CGenObjA& other);
    CGenObjA& operator=(const CGenObjA& other) {
        Copy(other);
        return *this;
    }
    ~CGenObjA() override;

    // The CModelObj part, then count and grow-by (16 bits each); loading sizes
    // the list. Derived lists write their elements after this.
    void Serialize(CArchive& ar) override;

    void Copy(const CGenObjA& other);
    void SetSize(int count, int growBy = -1);
    void FreeExtra();
    void Clear() { SetSize(0); }

    int GetCount() const { return m_count; }
    int GetSize() const { return m_count; }
    int GetUpperBound() const { return m_count - 1; }
    int GetCapacity() const { return m_capacity; }
    int GetGrowBy() const { return m_growBy; }
    int GetElementSize() const { return m_elementSize; }

    void* GetAt(int index) const { return m_data.get() + index * m_elementSize; }
    void* ElementAt(int index) const { return GetAt(index); }
    // Copies the bytes into element index without the element hooks.
    void SetRaw(int index, const void* bytes);
    void SetAtGrow(int index, const void* element);
    int Append(const void* element);
    void InsertAt(int index, const void* element, int count = 1);
    // Takes elements out without destroying them.
    void RemoveAt(int index, int count = 1);
    // Destroys the elements (DestroyElement), then takes them out.
    void RemoveAtDestroy(int index, int count = 1);
    // Destroys and removes every element, last first.
    void RemoveAll();

protected:
    virtual void CopyElement(const void* source, void* target);
    virtual void ConstructElement(void* element);
    virtual void DestroyElement(void* element);
    // Moves count live elements from source to target (the ranges may
    // overlap); afterwards the source slots outside the target are raw bytes.
    virtual void MoveElements(void* target, void* source, int count);

private:
    void ZeroAndConstruct(int from, int to);
    // A count read from a file or asked by a caller must fit the 16-bit field.
    static void CheckCount(int count);

    // Raw storage: the element hooks construct and destroy what lives in it.
    std::unique_ptr<uint8_t[]> m_data;
    int16_t m_count = 0;
    int16_t m_capacity = 0;
    int16_t m_growBy = 0;
    int16_t m_elementSize = 0;
};

inline void ObjArrayAssign(CGenObjA& target, const CGenObjA& source) { target.Copy(source); }

// A CGenObjA whose elements are objects of class T, constructed, copied,
// moved and destroyed as objects rather than as bytes. Lists of records with
// texts derive from it and add their storage.
template <typename T>
class CGenObjAOf : public CGenObjA {
public:
    CGenObjAOf() : CGenObjA(sizeof(T)) {}
    // Same grow-by as the other, like any copied list.
    CGenObjAOf(const CGenObjAOf& other) : CGenObjA(sizeof(T)) {
        SetSize(0, other.GetGrowBy());
        Copy(other);
    }
    CGenObjAOf& operator=(const CGenObjAOf& other) {
        Copy(other);
        return *this;
    }
    // The hooks are virtual, so the elements are destroyed here, while this
    // class's hooks still apply.
    ~CGenObjAOf() override { RemoveAll(); }

    T& At(int index) { return *static_cast<T*>(GetAt(index)); }
    const T& At(int index) const { return *static_cast<const T*>(GetAt(index)); }
    // Appends a copy; returns its index.
    int Add(const T& element) { return Append(&element); }

protected:
    void CopyElement(const void* source, void* target) override {
        *static_cast<T*>(target) = *static_cast<const T*>(source);
    }
    void ConstructElement(void* element) override { new (element) T(); }
    void DestroyElement(void* element) override { static_cast<T*>(element)->~T(); }
    void MoveElements(void* target, void* source, int count) override {
        if (count <= 0 || target == source) return;
        auto* from = static_cast<T*>(source);
        auto* to = static_cast<T*>(target);
        // Through a side buffer, so overlapping ranges need no care.
        std::vector<T> moved;
        moved.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            moved.push_back(std::move(from[i]));
            from[i].~T();
        }
        for (int i = 0; i < count; ++i) new (&to[i]) T(std::move(moved[static_cast<size_t>(i)]));
    }

private:
    // Removing from a list of objects destroys what it removes
    // (RemoveAtDestroy): taken out whole, an element's own data (its texts)
    // would be lost to everyone, so the byte lists' RemoveAt is not offered.
    using CGenObjA::RemoveAt;
};
