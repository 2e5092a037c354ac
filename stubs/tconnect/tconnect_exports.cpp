// libtconnect's exported functions: each forwards to the one stand-in of the
// process. Its data file is $MOX_TCONNECT_DATA, else "tconnect.txt" in the
// user's settings folder; $MOX_TCONNECT_LOG, when set, names a file that
// receives every call.

#include <cstdlib>
#include <string>

#include "platform/base/user_config.h"
#include "stubs/tconnect/tconnect.h"
#include "stubs/tconnect/tconnect_standin.h"

namespace {

// A variable that is unset and one set to nothing both come back empty, so callers treat them
// alike.
std::string FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// Built at the first exported call and kept until the process ends, so connections, lists and call
// counts are shared by all callers. The environment is read just that once; changing the variables
// later has no effect.
CTConnectStandIn& StandIn() {
    static CTConnectStandIn standIn = [] {
        std::string data = FromEnvironment("MOX_TCONNECT_DATA");
        // The environment's path wins. Without a settings folder either, the path stays empty.
        if (data.empty() && !UserConfigFolder().empty()) data = UserConfigFolder() + "/tconnect.txt";
        return CTConnectStandIn(data, FromEnvironment("MOX_TCONNECT_LOG"));
    }();
    return standIn;
}

}  // namespace

// Starts the handshake: the value it hands out must be answered in TConOpenConnection before any
// list can be opened.
int16_t TConGetChallenge(void* instance, uint32_t* challenge) { return StandIn().GetChallenge(instance, challenge); }
int16_t TConOpenConnection(void* instance, uint32_t answer, void* parent, const char* application, int16_t release,
                           uint32_t* connection) {
    return StandIn().OpenConnection(instance, answer, parent, application, release, connection);
}
int16_t TConGetState(uint32_t* state) { return StandIn().GetState(state); }
// The return value is the program's start answer from the data file, not a success status, unless
// a fault row replaces it.
int16_t TConShouldStartProgram(void) { return StandIn().ShouldStartProgram(); }
int16_t TConOpenDataFile(uint32_t connection, int16_t mode, int16_t options, const char* path) {
    return StandIn().OpenDataFile(connection, mode, options, path);
}
// size counts the closing NUL; a longer message is cut to fit.
int16_t TConGetErrorText(int16_t status, char* text, int16_t size) {
    return StandIn().GetErrorText(status, text, size);
}
int16_t TConEndWork(uint32_t connection) { return StandIn().EndWork(connection); }
int16_t TConCloseConnection(uint32_t connection) { return StandIn().CloseConnection(connection); }
// Takes no buffer size, so path must have room for kPathSize, 261 bytes.
int16_t TConGetCurrentFile(int16_t reserved, char* path) { return StandIn().GetCurrentFile(reserved, path); }
int16_t TConOpenCategories(uint32_t connection, uint32_t* list) { return StandIn().OpenCategories(connection, list); }
int16_t TConOpenPendingList(uint32_t connection, uint32_t* list) { return StandIn().OpenPendingList(connection, list); }
// Both days belong to the range. accounts is one account id, or 0xFFFF for every account.
int16_t TConOpenTransactions(uint32_t connection, TConDate start, TConDate end, uint16_t accounts, uint32_t* list) {
    return StandIn().OpenTransactions(connection, start, end, accounts, list);
}
int16_t TConOpenAccounts(uint32_t connection, uint32_t* list) { return StandIn().OpenAccounts(connection, list); }
int16_t TConOpenLoans(uint32_t connection, uint32_t* list) { return StandIn().OpenLoans(connection, list); }
int16_t TConOpenHoldings(uint32_t connection, uint32_t* list) { return StandIn().OpenHoldings(connection, list); }
int16_t TConOpenSecurityTypes(uint32_t connection, uint32_t* list) {
    return StandIn().OpenSecurityTypes(connection, list);
}
int16_t TConCount(uint32_t connection, uint32_t list, uint32_t* count) {
    return StandIn().Count(connection, list, count);
}
// record must hold a whole record of the kind the list was opened for, for example 256 bytes for a
// transaction or 172 for a category.
int16_t TConNext(uint32_t connection, uint32_t list, void* record) { return StandIn().Next(connection, list, record); }
int16_t TConRewind(uint32_t connection, uint32_t list, int16_t reserved) {
    return StandIn().Rewind(connection, list, reserved);
}
int16_t TConCloseList(uint32_t connection, uint32_t list) { return StandIn().CloseList(connection, list); }
// This and the next two take a request laid out as value_request, 24 bytes, and write the figure
// into it at offset 16.
int16_t TConGetQuantity(uint32_t connection, void* request, uint32_t* reserved) {
    return StandIn().GetQuantity(connection, request, reserved);
}
int16_t TConGetMarketValue(uint32_t connection, void* request, uint32_t* reserved) {
    return StandIn().GetMarketValue(connection, request, reserved);
}
int16_t TConGetCostBasis(uint32_t connection, void* request, uint32_t* reserved) {
    return StandIn().GetCostBasis(connection, request, reserved);
}
