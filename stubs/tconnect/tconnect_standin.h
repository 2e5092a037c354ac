#pragma once
// The stand-in's whole working: one finance program's data (read from its
// data file), the handshake, at most one connection at a time, the lists a
// caller has open and the log of every call. The library's exported
// functions forward to one such object; tests make their own.
//
// The data file is read when the first call needs it and again at every
// handshake (TConGetChallenge), so a test may change it between connections.
// A file with a fault serves nothing: the handshake answers
// TCON_BAD_DATA_FILE, whose text names the file's line.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "stubs/tconnect/tconnect.h"
#include "stubs/tconnect/tconnect_data.h"

// One call as the log keeps it: the ordinal, the arguments as text, the
// status answered.
struct TConCall {
    int ordinal = 0;
    std::string arguments;
    int16_t status = 0;
};

class CTConnectStandIn {
public:
    CTConnectStandIn() = default;
    // The data file and, when not empty, a file to which every call is
    // appended as a line "ordinal arguments -> status".
    explicit CTConnectStandIn(std::string dataFile, std::string logFile = {});

    const std::vector<TConCall>& GetCallLog() const { return m_log; }
    // Lists opened and not closed yet.
    int OpenListCount() const { return static_cast<int>(m_lists.size()); }

    int16_t GetChallenge(void* instance, uint32_t* challenge);
    int16_t OpenConnection(void* instance, uint32_t answer, void* parent, const char* application, int16_t release,
                           uint32_t* connection);
    int16_t GetState(uint32_t* state);
    int16_t ShouldStartProgram();
    int16_t OpenDataFile(uint32_t connection, int16_t mode, int16_t options, const char* path);
    int16_t GetErrorText(int16_t status, char* text, int16_t size);
    int16_t EndWork(uint32_t connection);
    int16_t CloseConnection(uint32_t connection);
    int16_t GetCurrentFile(int16_t reserved, char* path);
    int16_t OpenCategories(uint32_t connection, uint32_t* list);
    int16_t OpenPendingList(uint32_t connection, uint32_t* list);
    int16_t OpenTransactions(uint32_t connection, TConDate start, TConDate end, uint16_t accounts, uint32_t* list);
    int16_t OpenAccounts(uint32_t connection, uint32_t* list);
    int16_t OpenLoans(uint32_t connection, uint32_t* list);
    int16_t OpenHoldings(uint32_t connection, uint32_t* list);
    int16_t OpenSecurityTypes(uint32_t connection, uint32_t* list);
    int16_t Count(uint32_t connection, uint32_t list, uint32_t* count);
    int16_t Next(uint32_t connection, uint32_t list, void* record);
    int16_t Rewind(uint32_t connection, uint32_t list, int16_t reserved);
    int16_t CloseList(uint32_t connection, uint32_t list);
    int16_t GetQuantity(uint32_t connection, void* request, uint32_t* reserved);
    int16_t GetMarketValue(uint32_t connection, void* request, uint32_t* reserved);
    int16_t GetCostBasis(uint32_t connection, void* request, uint32_t* reserved);

private:
    using Record = std::vector<uint8_t>;
    struct OpenList {
        std::vector<Record> records;
        size_t next = 0;
    };
    enum class Figure { quantity, value, costBasis };

    void Load();
    void EnsureLoaded();
    // Counts the call; true with the status when the data file's faults
    // name this call.
    bool Faulted(int ordinal, int16_t& status);
    int16_t Answer(int ordinal, const std::string& arguments, int16_t status);
    bool IsOpen(uint32_t connection) const;
    int16_t OpenRecords(int ordinal, uint32_t connection, std::vector<Record> records, uint32_t* list,
                        const std::string& arguments);
    int16_t ReadFigure(int ordinal, uint32_t connection, void* request, Figure figure);

    std::string m_dataFile;
    std::string m_logFile;
    bool m_loaded = false;
    TConData m_data;
    std::string m_loadError;
    std::map<int, int> m_calls;
    uint32_t m_handshakes = 0;
    bool m_challengeOut = false;
    uint32_t m_challenge = 0;
    uint32_t m_connection = 0;
    uint32_t m_lastConnection = 0;
    bool m_fileOpen = false;
    std::map<uint32_t, OpenList> m_lists;
    uint32_t m_lastList = 0;
    std::vector<TConCall> m_log;
};
