#pragma once
// CTConnectLibrary: the connectivity library loaded at run time from the
// program's own folder (never from the library search path) with its 23
// functions resolved by name. Until it has loaded whole, every call answers
// kNotLoaded: the import then fails its connection and shows 6158 with the
// library's path.

#include <string>

#include "import/model/tconnect_api.h"
#include "platform/base/shared_library.h"

class CTConnectLibrary : public ITConnect {
public:
    // The status every call answers while the library is not loaded.
    static constexpr int16_t kNotLoaded = -1000;

    // Loads "libtconnect.so" from the folder (an absolute folder with or
    // without its final "/"); false when the file is missing, does not load
    // or lacks one of the functions, and then nothing is held.
    bool Load(const std::string& folder);
    bool IsAvailable() const override { return m_loaded; }
    // The library's full path, also when it did not load.
    std::string GetLibraryPath() const override { return m_path; }

    int16_t GetChallenge(void* instance, uint32_t* challenge) override;
    int16_t OpenConnection(void* instance, uint32_t answer, void* parent, const char* application, int16_t release,
                           uint32_t* connection) override;
    int16_t GetState(uint32_t* state) override;
    int16_t ShouldStartProgram() override;
    int16_t OpenDataFile(uint32_t connection, int16_t mode, int16_t options, const char* path) override;
    int16_t GetErrorText(int16_t status, char* text, int16_t size) override;
    int16_t EndWork(uint32_t connection) override;
    int16_t CloseConnection(uint32_t connection) override;
    int16_t GetCurrentFile(int16_t reserved, char* path) override;
    int16_t OpenCategories(uint32_t connection, uint32_t* list) override;
    int16_t OpenPendingList(uint32_t connection, uint32_t* list) override;
    int16_t OpenTransactions(uint32_t connection, TConDate start, TConDate end, uint16_t accounts,
                             uint32_t* list) override;
    int16_t OpenAccounts(uint32_t connection, uint32_t* list) override;
    int16_t OpenLoans(uint32_t connection, uint32_t* list) override;
    int16_t OpenHoldings(uint32_t connection, uint32_t* list) override;
    int16_t OpenSecurityTypes(uint32_t connection, uint32_t* list) override;
    int16_t Count(uint32_t connection, uint32_t list, uint32_t* count) override;
    int16_t Next(uint32_t connection, uint32_t list, void* record) override;
    int16_t Rewind(uint32_t connection, uint32_t list, int16_t reserved) override;
    int16_t CloseList(uint32_t connection, uint32_t list) override;
    int16_t GetQuantity(uint32_t connection, void* request, uint32_t* reserved) override;
    int16_t GetMarketValue(uint32_t connection, void* request, uint32_t* reserved) override;
    int16_t GetCostBasis(uint32_t connection, void* request, uint32_t* reserved) override;

private:
    struct Functions {
        decltype(&TConGetChallenge) getChallenge = nullptr;
        decltype(&TConOpenConnection) openConnection = nullptr;
        decltype(&TConGetState) getState = nullptr;
        decltype(&TConShouldStartProgram) shouldStartProgram = nullptr;
        decltype(&TConOpenDataFile) openDataFile = nullptr;
        decltype(&TConGetErrorText) getErrorText = nullptr;
        decltype(&TConEndWork) endWork = nullptr;
        decltype(&TConCloseConnection) closeConnection = nullptr;
        decltype(&TConGetCurrentFile) getCurrentFile = nullptr;
        decltype(&TConOpenCategories) openCategories = nullptr;
        decltype(&TConOpenPendingList) openPendingList = nullptr;
        decltype(&TConOpenTransactions) openTransactions = nullptr;
        decltype(&TConOpenAccounts) openAccounts = nullptr;
        decltype(&TConOpenLoans) openLoans = nullptr;
        decltype(&TConOpenHoldings) openHoldings = nullptr;
        decltype(&TConOpenSecurityTypes) openSecurityTypes = nullptr;
        decltype(&TConCount) count = nullptr;
        decltype(&TConNext) next = nullptr;
        decltype(&TConRewind) rewind = nullptr;
        decltype(&TConCloseList) closeList = nullptr;
        decltype(&TConGetQuantity) getQuantity = nullptr;
        decltype(&TConGetMarketValue) getMarketValue = nullptr;
        decltype(&TConGetCostBasis) getCostBasis = nullptr;
    };

    CSharedLibrary m_library;
    Functions m_functions;
    std::string m_path;
    bool m_loaded = false;
};
