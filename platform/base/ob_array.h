#pragma once
// CObArray: an array of object pointers that does not own them: removing an
// element or destroying the array leaves the objects alone. A class that owns
// its elements deletes them itself.

#include <vector>

#include "platform/base/runtime_class.h"

class CObArray : public CObject {
    DECLARE_DYNCREATE(CObArray)
public:
    int GetSize() const { return static_cast<int>(m_elements.size()); }
    int GetUpperBound() const { return GetSize() - 1; }
    // Grows with null elements or drops the last ones.
    void SetSize(int size);
    CObject* GetAt(int index) const { return m_elements.at(static_cast<std::size_t>(index)); }
    void SetAt(int index, CObject* element) { m_elements.at(static_cast<std::size_t>(index)) = element; }
    // The index of the new element.
    int Add(CObject* element);
    void InsertAt(int index, CObject* element);
    void RemoveAt(int index, int count = 1);
    void RemoveAll() { m_elements.clear(); }

private:
    std::vector<CObject*> m_elements;
};
