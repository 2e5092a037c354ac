#pragma once
// One list of the connectivity library as a fetch holds it: closed when it
// goes out of scope, unless its opening answered "empty" (-31), which
// leaves nothing to close.

#include <cstdint>

#include "import/model/t_import.h"

// One list of the library, closed when it goes out of scope unless its
// opening answered "empty".
class CTImport::CList {
public:
    CList(ITConnect& library, uint32_t connection) : m_library(library), m_connection(connection) {}
    ~CList() {
        if (m_open) m_library.CloseList(m_connection, m_handle);
    }
    CList(const CList&) = delete;
    CList& operator=(const CList&) = delete;

    // Opens through the call; its status.
    template <typename OpenCall>
    int16_t Open(OpenCall open) {
        const int16_t status = open(&m_handle);
        m_open = status != TCON_EMPTY_LIST;
        return status;
    }
    uint32_t Count() {
        uint32_t count = 0;
        return m_library.Count(m_connection, m_handle, &count) == TCON_OK ? count : 0;
    }
    template <typename Buffer>
    int16_t Next(Buffer& buffer) {
        buffer.fill(0);
        return m_library.Next(m_connection, m_handle, buffer.data());
    }
    void Rewind() { m_library.Rewind(m_connection, m_handle, 0); }

private:
    ITConnect& m_library;
    uint32_t m_connection;
    uint32_t m_handle = 0;
    bool m_open = false;
};

// The share of the progress bar one of count records advances.
inline double ImportStepFor(uint32_t count) { return 1.0 / (count < 1 ? 1 : count); }

// Values of the library the fetches act on: the state in which the finance
// program may need starting, and the investment accounts' type.
constexpr uint32_t kTConStateMayStart = 12;
constexpr uint16_t kTConInvestmentAccount = 5;
