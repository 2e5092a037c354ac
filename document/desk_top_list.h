#pragma once
// CDeskTopA: the document's desk tops, the saved window and notebook state
// of a plan: a frame placement first (CDeskTopFrame), then the notebook's
// book (CDeskTopBook). It owns its elements.

#include <cstdint>

#include "core/gen_ptr_array.h"

class CDeskTopBook;
class CDeskTopFrame;

class CDeskTopA : public CGenPtrA {
    DECLARE_SERIAL(CDeskTopA)
public:
    static constexpr uint16_t kSchema = 0xA6;
    static constexpr uint8_t kVersion = 1;

    // Block of schema 0xA6, version 1, around the pointer array; loading
    // refuses elements that are not desk tops and keeps none of a list that
    // fails to load.
    void Serialize(CArchive& ar) override;

    // The first frame placement and the first book; null when there is none.
    CDeskTopFrame* GetFirstFrame() const;
    CDeskTopBook* GetBook() const;
};
