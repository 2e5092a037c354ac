/*
 * Binds the connectivity library's exported functions at run time and passes the import's calls on
 * to them. Load opens the file, fills one table of function pointers by name and raises m_loaded
 * only when the whole table is filled. The other methods share one path: CallOr looks at m_loaded
 * and either calls through the table or answers kNotLoaded, so Load has to succeed before a call
 * does any work.
 */
#include "import/model/tconnect_library.h"

#include <type_traits>

namespace {

// Calls a resolved function, or answers "not loaded".
template <typename Fn, typename... Args>
int16_t CallOr(bool loaded, Fn function, Args... args) {
    // The pointer is not called unless m_loaded is set, so an empty table entry does no harm. On
    // the kNotLoaded path nothing is written through the caller's pointers, so the status must be
    // tested before an output is read.
    return loaded ? function(args...) : CTConnectLibrary::kNotLoaded;
}

}  // namespace

bool CTConnectLibrary::Load(const std::string& folder) {
    // "/opt/fin" and "/opt/fin/" both give "/opt/fin/libtconnect.so". The path is stored before
    // the attempt to open it, so it can be shown after a failure.
    m_path = folder + (!folder.empty() && folder.back() == '/' ? "" : "/") + "libtconnect.so";
    // The old state goes first: if this attempt fails, calls answer kNotLoaded and cannot reach
    // pointers from an earlier load.
    m_loaded = false;
    m_functions = Functions{};
    if (!m_library.Open(m_path)) return false;
    bool complete = true;
    const auto resolve = [&](auto& slot, const char* name) {
        // The slot's own type supplies the signature, and the compiler cannot check it against the
        // name. A name paired with the wrong slot would build and then call the wrong function.
        slot = m_library.ResolveFunction<std::remove_reference_t<decltype(slot)>>(name);
        complete = complete && slot != nullptr;
    };
    Functions& f = m_functions;
    resolve(f.getChallenge, "TConGetChallenge");
    resolve(f.openConnection, "TConOpenConnection");
    resolve(f.getState, "TConGetState");
    resolve(f.shouldStartProgram, "TConShouldStartProgram");
    resolve(f.openDataFile, "TConOpenDataFile");
    resolve(f.getErrorText, "TConGetErrorText");
    resolve(f.endWork, "TConEndWork");
    resolve(f.closeConnection, "TConCloseConnection");
    resolve(f.getCurrentFile, "TConGetCurrentFile");
    resolve(f.openCategories, "TConOpenCategories");
    resolve(f.openPendingList, "TConOpenPendingList");
    resolve(f.openTransactions, "TConOpenTransactions");
    resolve(f.openAccounts, "TConOpenAccounts");
    resolve(f.openLoans, "TConOpenLoans");
    resolve(f.openHoldings, "TConOpenHoldings");
    resolve(f.openSecurityTypes, "TConOpenSecurityTypes");
    resolve(f.count, "TConCount");
    resolve(f.next, "TConNext");
    resolve(f.rewind, "TConRewind");
    resolve(f.closeList, "TConCloseList");
    resolve(f.getQuantity, "TConGetQuantity");
    resolve(f.getMarketValue, "TConGetMarketValue");
    resolve(f.getCostBasis, "TConGetCostBasis");
    if (!complete) {
        // The pointers are dropped before the library they point into is closed.
        m_functions = Functions{};
        m_library.Close();
        return false;
    }
    m_loaded = true;
    return true;
}

int16_t CTConnectLibrary::GetChallenge(void* instance, uint32_t* challenge) {
    return CallOr(m_loaded, m_functions.getChallenge, instance, challenge);
}
int16_t CTConnectLibrary::OpenConnection(void* instance, uint32_t answer, void* parent, const char* application,
                                         int16_t release, uint32_t* connection) {
    return CallOr(m_loaded, m_functions.openConnection, instance, answer, parent, application, release, connection);
}
int16_t CTConnectLibrary::GetState(uint32_t* state) { return CallOr(m_loaded, m_functions.getState, state); }
// The not-loaded answer is nonzero, so a test for plain truth would take it for a yes.
int16_t CTConnectLibrary::ShouldStartProgram() { return CallOr(m_loaded, m_functions.shouldStartProgram); }
int16_t CTConnectLibrary::OpenDataFile(uint32_t connection, int16_t mode, int16_t options, const char* path) {
    return CallOr(m_loaded, m_functions.openDataFile, connection, mode, options, path);
}
// Without the library the text buffer stays as the caller left it, so kNotLoaded gets no message
// from here.
int16_t CTConnectLibrary::GetErrorText(int16_t status, char* text, int16_t size) {
    return CallOr(m_loaded, m_functions.getErrorText, status, text, size);
}
int16_t CTConnectLibrary::EndWork(uint32_t connection) { return CallOr(m_loaded, m_functions.endWork, connection); }
int16_t CTConnectLibrary::CloseConnection(uint32_t connection) {
    return CallOr(m_loaded, m_functions.closeConnection, connection);
}
int16_t CTConnectLibrary::GetCurrentFile(int16_t reserved, char* path) {
    return CallOr(m_loaded, m_functions.getCurrentFile, reserved, path);
}
int16_t CTConnectLibrary::OpenCategories(uint32_t connection, uint32_t* list) {
    return CallOr(m_loaded, m_functions.openCategories, connection, list);
}
int16_t CTConnectLibrary::OpenPendingList(uint32_t connection, uint32_t* list) {
    return CallOr(m_loaded, m_functions.openPendingList, connection, list);
}
int16_t CTConnectLibrary::OpenTransactions(uint32_t connection, TConDate start, TConDate end, uint16_t accounts,
                                           uint32_t* list) {
    return CallOr(m_loaded, m_functions.openTransactions, connection, start, end, accounts, list);
}
int16_t CTConnectLibrary::OpenAccounts(uint32_t connection, uint32_t* list) {
    return CallOr(m_loaded, m_functions.openAccounts, connection, list);
}
int16_t CTConnectLibrary::OpenLoans(uint32_t connection, uint32_t* list) {
    return CallOr(m_loaded, m_functions.openLoans, connection, list);
}
int16_t CTConnectLibrary::OpenHoldings(uint32_t connection, uint32_t* list) {
    return CallOr(m_loaded, m_functions.openHoldings, connection, list);
}
int16_t CTConnectLibrary::OpenSecurityTypes(uint32_t connection, uint32_t* list) {
    return CallOr(m_loaded, m_functions.openSecurityTypes, connection, list);
}
int16_t CTConnectLibrary::Count(uint32_t connection, uint32_t list, uint32_t* count) {
    return CallOr(m_loaded, m_functions.count, connection, list, count);
}
// The record's size is not passed: the buffer must be the one matching the kind of list, such as
// TConLoanBuffer for a list from OpenLoans.
int16_t CTConnectLibrary::Next(uint32_t connection, uint32_t list, void* record) {
    return CallOr(m_loaded, m_functions.next, connection, list, record);
}
int16_t CTConnectLibrary::Rewind(uint32_t connection, uint32_t list, int16_t reserved) {
    return CallOr(m_loaded, m_functions.rewind, connection, list, reserved);
}
int16_t CTConnectLibrary::CloseList(uint32_t connection, uint32_t list) {
    return CallOr(m_loaded, m_functions.closeList, connection, list);
}
// The request carries the answer too: the library writes it into the same bytes, where ValueAnswer
// reads it.
int16_t CTConnectLibrary::GetQuantity(uint32_t connection, void* request, uint32_t* reserved) {
    return CallOr(m_loaded, m_functions.getQuantity, connection, request, reserved);
}
int16_t CTConnectLibrary::GetMarketValue(uint32_t connection, void* request, uint32_t* reserved) {
    return CallOr(m_loaded, m_functions.getMarketValue, connection, request, reserved);
}
int16_t CTConnectLibrary::GetCostBasis(uint32_t connection, void* request, uint32_t* reserved) {
    return CallOr(m_loaded, m_functions.getCostBasis, connection, request, reserved);
}
