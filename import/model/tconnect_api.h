#pragma once
// ITConnect: the finance program's connectivity library as the import sees
// it, one operation per call (the library's ordinal in the comment). Every
// call answers the library's signed 16-bit status; lists are 32-bit
// handles; records come back in byte buffers of the layout's sizes. The
// program holds the library loaded from its folder (CTConnectLibrary).

#include <cstdint>
#include <string>

#include "stubs/tconnect/tconnect.h"

class ITConnect {
public:
    virtual ~ITConnect() = default;

    // Whether the library is there to call; when not, the import shows 6158
    // with GetLibraryPath instead of connecting.
    virtual bool IsAvailable() const { return true; }
    virtual std::string GetLibraryPath() const { return {}; }

    virtual int16_t GetChallenge(void* instance, uint32_t* challenge) = 0;  // 29
    virtual int16_t OpenConnection(void* instance, uint32_t answer, void* parent, const char* application,
                                   int16_t release, uint32_t* connection) = 0;                               // 16
    virtual int16_t GetState(uint32_t* state) = 0;                                                           // 63
    virtual int16_t ShouldStartProgram() = 0;                                                                // 34
    virtual int16_t OpenDataFile(uint32_t connection, int16_t mode, int16_t options, const char* path) = 0;  // 12
    virtual int16_t GetErrorText(int16_t status, char* text, int16_t size) = 0;                              // 60
    virtual int16_t EndWork(uint32_t connection) = 0;                                                        // 41
    virtual int16_t CloseConnection(uint32_t connection) = 0;                                                // 43
    virtual int16_t GetCurrentFile(int16_t reserved, char* path) = 0;                                        // 21
    virtual int16_t OpenCategories(uint32_t connection, uint32_t* list) = 0;                                 // 15
    virtual int16_t OpenPendingList(uint32_t connection, uint32_t* list) = 0;                                // 14
    virtual int16_t OpenTransactions(uint32_t connection, TConDate start, TConDate end, uint16_t accounts,
                                     uint32_t* list) = 0;                                        // 4
    virtual int16_t OpenAccounts(uint32_t connection, uint32_t* list) = 0;                       // 36
    virtual int16_t OpenLoans(uint32_t connection, uint32_t* list) = 0;                          // 8
    virtual int16_t OpenHoldings(uint32_t connection, uint32_t* list) = 0;                       // 44
    virtual int16_t OpenSecurityTypes(uint32_t connection, uint32_t* list) = 0;                  // 49
    virtual int16_t Count(uint32_t connection, uint32_t list, uint32_t* count) = 0;              // 19
    virtual int16_t Next(uint32_t connection, uint32_t list, void* record) = 0;                  // 23
    virtual int16_t Rewind(uint32_t connection, uint32_t list, int16_t reserved) = 0;            // 20
    virtual int16_t CloseList(uint32_t connection, uint32_t list) = 0;                           // 46
    virtual int16_t GetQuantity(uint32_t connection, void* request, uint32_t* reserved) = 0;     // 38
    virtual int16_t GetMarketValue(uint32_t connection, void* request, uint32_t* reserved) = 0;  // 50
    virtual int16_t GetCostBasis(uint32_t connection, void* request, uint32_t* reserved) = 0;    // 17
};
