/*
 * Answers the library's calls from the data file, keeping one connection, the open lists and a
 * count of calls per ordinal. A client gets a challenge, which reloads the data, opens a
 * connection with the right answer and then opens a data file; after that, lists and figures can
 * be read. Opening a list encodes its rows into records at once, and Next copies them out one by
 * one. Calls pass through Faulted, which lets the data file replace a chosen call's result, and
 * return through Answer, which records them.
 */
#include "stubs/tconnect/tconnect_standin.h"

#include <sys/stat.h>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <tuple>

#include "stubs/tconnect/tconnect_layout.h"
#include "stubs/tconnect/tconnect_record_writer.h"

namespace {

// A data file larger than this is refused rather than read into memory.
constexpr std::streamsize kMaxDataFileBytes = 16 * 1024 * 1024;

std::string Hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}

// Day, month, year, for the call log only.
std::string DateText(TConDate date) {
    return std::to_string(date.day) + "/" + std::to_string(date.month) + "/" + std::to_string(date.year);
}

// False for a null path, a missing file and a directory; stat follows symbolic links.
bool IsRegularFile(const char* path) {
    struct stat info {};
    return path != nullptr && ::stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

// Year first, so that tuples compare in calendar order: 31/12/2023 gives (2023, 12, 31), which is
// less than (2024, 1, 1).
auto DayKey(TConDate date) { return std::make_tuple(date.year, date.month, date.day); }

// Reads a little-endian integer byte by byte, so the buffer needs no alignment. Not for floating
// point: the cast would convert the bits as a number.
template <typename T>
T Get(const void* buffer, size_t offset) {
    uint64_t bits = 0;
    const auto* bytes = static_cast<const uint8_t*>(buffer) + offset;
    for (size_t i = 0; i < sizeof(T); ++i) bits |= uint64_t{bytes[i]} << (8 * i);
    return static_cast<T>(bits);
}

template <typename Row>
std::vector<TConRecord> EncodeAll(const std::vector<Row>& rows, TConRecord (*encode)(const Row&)) {
    std::vector<TConRecord> records;
    records.reserve(rows.size());
    for (const Row& row : rows) records.push_back(encode(row));
    return records;
}

}  // namespace

// Only keeps the paths; the data file is first read by Load.
CTConnectStandIn::CTConnectStandIn(std::string dataFile, std::string logFile)
    : m_dataFile(std::move(dataFile)), m_logFile(std::move(logFile)) {}

void CTConnectStandIn::Load() {
    // Set before reading, so that a failed load is not tried again by every call. Only the next
    // GetChallenge reads the file anew.
    m_loaded = true;
    // Old rows go first, so a failed reload leaves empty data and an error, not the data of the
    // handshake before. The connection and open lists are not touched.
    m_data = TConData{};
    m_loadError.clear();
    // Restarts the counts that the fault rows are matched against.
    m_calls.clear();
    std::ifstream in(m_dataFile, std::ios::binary);
    std::ostringstream text;
    // Inserting an empty stream buffer sets the fail bit, so an empty file is reported as
    // unreadable too. A file of exactly 16 MiB still passes.
    if (!in || !(text << in.rdbuf()) || text.tellp() > kMaxDataFileBytes) {
        m_loadError = "The data file " + m_dataFile + " cannot be read.";
        return;
    }
    TConReadResult read = ReadTConData(text.str());
    if (read.data)
        m_data = std::move(*read.data);
    else
        m_loadError = "The data file " + m_dataFile + ", line " + std::to_string(read.line) + ": " + read.error + ".";
}

// For calls that arrive before any handshake; it never replaces data already loaded.
void CTConnectStandIn::EnsureLoaded() {
    if (!m_loaded) Load();
}

// Counts the call and looks for a fault row for it. With a row of ordinal 23, call 2, the second
// Next fails and the third works again. Calls later refused for bad arguments count as well.
// status is only written when the result is true, and the first matching row wins.
bool CTConnectStandIn::Faulted(int ordinal, int16_t& status) {
    // Must come before the counting, because Load clears the counts.
    EnsureLoaded();
    const int call = ++m_calls[ordinal];
    for (const TConFaultRow& fault : m_data.faults) {
        if (fault.ordinal == ordinal && fault.call == call) {
            status = fault.status;
            return true;
        }
    }
    return false;
}

// Records the call in memory and, if a log file is named, as a line "ordinal arguments -> status",
// then returns the status so that callers can end with it. The file is opened and closed for each
// line, so earlier calls are already written if the process dies. A log that cannot be opened does
// not change the answer.
int16_t CTConnectStandIn::Answer(int ordinal, const std::string& arguments, int16_t status) {
    m_log.push_back({ordinal, arguments, status});
    if (!m_logFile.empty()) {
        if (std::FILE* file = std::fopen(m_logFile.c_str(), "a")) {
            std::fprintf(file, "%d %s -> %d\n", ordinal, arguments.c_str(), status);
            std::fclose(file);
        }
    }
    return status;
}

// 0 stands for no connection, so a handle of 0 is refused even when nothing is open.
bool CTConnectStandIn::IsOpen(uint32_t connection) const { return connection != 0 && connection == m_connection; }

int16_t CTConnectStandIn::GetChallenge(void*, uint32_t* challenge) {
    // Loads every time, so an edited data file takes effect at the next handshake.
    Load();
    int16_t status = TCON_OK;
    if (!m_loadError.empty()) return Answer(29, "", TCON_BAD_DATA_FILE);
    if (Faulted(29, status)) return Answer(29, "", status);
    if (challenge == nullptr) return Answer(29, "", TCON_BAD_ARGUMENT);
    // The growing m_handshakes gives successive handshakes different challenges from the same
    // header value; the unsigned sum wraps round.
    m_challenge = m_data.header.challenge + 0x9E3779B9u * m_handshakes++;
    m_challengeOut = true;
    *challenge = m_challenge;
    return Answer(29, Hex(m_challenge), TCON_OK);
}

int16_t CTConnectStandIn::OpenConnection(void*, uint32_t answer, void*, const char* application, int16_t release,
                                         uint32_t* connection) {
    const std::string arguments =
        Hex(answer) + " \"" + (application != nullptr ? application : "") + "\" " + std::to_string(release);
    int16_t status = TCON_OK;
    // Faulted also loads the data when needed, so m_loadError is settled by the time the next line
    // tests it.
    if (Faulted(16, status)) return Answer(16, arguments, status);
    if (!m_loadError.empty()) return Answer(16, arguments, TCON_BAD_DATA_FILE);
    if (connection == nullptr || application == nullptr) return Answer(16, arguments, TCON_BAD_ARGUMENT);
    // An answer is good for the one challenge it answers.
    const bool proven = m_challengeOut && answer == TConAnswerFor(m_challenge);
    // Cleared whether the answer was right or wrong, so another try needs a new challenge. The
    // refusals above return earlier and leave the challenge standing.
    m_challengeOut = false;
    if (!proven) return Answer(16, arguments, TCON_BAD_ANSWER);
    // The new handle takes the place of any earlier one, which IsOpen refuses from now on. The
    // data file has to be opened again.
    m_connection = *connection = ++m_lastConnection;
    m_fileOpen = false;
    return Answer(16, arguments + " " + std::to_string(m_connection), TCON_OK);
}

int16_t CTConnectStandIn::GetState(uint32_t* state) {
    int16_t status = TCON_OK;
    if (Faulted(63, status)) return Answer(63, "", status);
    if (state == nullptr) return Answer(63, "", TCON_BAD_ARGUMENT);
    *state = m_data.header.state;
    return Answer(63, std::to_string(*state), TCON_OK);
}

// Returns the header's value in place of a status, so a fault row's status looks the same to the
// caller.
int16_t CTConnectStandIn::ShouldStartProgram() {
    int16_t status = TCON_OK;
    if (Faulted(34, status)) return Answer(34, "", status);
    return Answer(34, "", m_data.header.startProgram);
}

int16_t CTConnectStandIn::OpenDataFile(uint32_t connection, int16_t mode, int16_t options, const char* path) {
    const std::string arguments = std::to_string(connection) + " " + std::to_string(mode) + " " +
                                  std::to_string(options) + " \"" + (path != nullptr ? path : "") + "\"";
    int16_t status = TCON_OK;
    if (Faulted(12, status)) return Answer(12, arguments, status);
    if (!IsOpen(connection)) return Answer(12, arguments, TCON_NOT_CONNECTED);
    if (!IsRegularFile(path)) return Answer(12, arguments, TCON_FILE_NOT_FOUND);
    m_fileOpen = true;
    return Answer(12, arguments, TCON_OK);
}

int16_t CTConnectStandIn::GetErrorText(int16_t status, char* text, int16_t size) {
    const std::string arguments = std::to_string(status) + " " + std::to_string(size);
    // A separate variable, because status is here the caller's question and must survive the fault
    // test.
    int16_t fault = TCON_OK;
    if (Faulted(60, fault)) return Answer(60, arguments, fault);
    if (text == nullptr || size < 1) return Answer(60, arguments, TCON_BAD_ARGUMENT);
    std::string message;
    // The load error comes first, since it names the file and line; then the data file's own text,
    // then a general sentence with the number.
    if (status == TCON_BAD_DATA_FILE && !m_loadError.empty())
        message = m_loadError;
    else if (const auto found = m_data.errorTexts.find(status); found != m_data.errorTexts.end())
        message = found->second;
    else
        message = "The finance program's library answered error " + std::to_string(status) + ".";
    // size is at least 1 here, so the subtraction cannot wrap. A size of 5 copies at most 4 bytes
    // and the NUL.
    const size_t length = std::min(message.size(), static_cast<size_t>(size) - 1);
    std::memcpy(text, message.data(), length);
    text[length] = '\0';
    return Answer(60, arguments, TCON_OK);
}

int16_t CTConnectStandIn::EndWork(uint32_t connection) {
    int16_t status = TCON_OK;
    if (Faulted(41, status)) return Answer(41, std::to_string(connection), status);
    // Closes the data file but keeps the connection, so OpenDataFile can follow without a new
    // handshake. A handle that is not open changes nothing and is answered with TCON_OK.
    if (IsOpen(connection)) m_fileOpen = false;
    return Answer(41, std::to_string(connection), TCON_OK);
}

int16_t CTConnectStandIn::CloseConnection(uint32_t connection) {
    int16_t status = TCON_OK;
    if (Faulted(43, status)) return Answer(43, std::to_string(connection), status);
    // Any handle is accepted, one that never opened too.
    if (IsOpen(connection)) m_connection = 0, m_fileOpen = false;
    return Answer(43, std::to_string(connection), TCON_OK);
}

int16_t CTConnectStandIn::GetCurrentFile(int16_t reserved, char* path) {
    int16_t status = TCON_OK;
    if (Faulted(21, status)) return Answer(21, std::to_string(reserved), status);
    if (path == nullptr) return Answer(21, std::to_string(reserved), TCON_BAD_ARGUMENT);
    const std::string& file = m_data.header.openFile;
    // The caller passes no size, so the length is held to the 261 bytes its buffer must have, NUL
    // included.
    const size_t length = std::min(file.size(), tcon::kPathSize - 1);
    std::memcpy(path, file.data(), length);
    path[length] = '\0';
    return Answer(21, std::to_string(reserved), TCON_OK);
}

// The common end of every list-opening call. The order of the tests decides which status a caller
// sees when several apply: fault, connection, open file, null pointer, then empty list.
int16_t CTConnectStandIn::OpenRecords(int ordinal, uint32_t connection, std::vector<TConRecord> records, uint32_t* list,
                                      const std::string& arguments) {
    int16_t status = TCON_OK;
    if (Faulted(ordinal, status)) return Answer(ordinal, arguments, status);
    if (!IsOpen(connection)) return Answer(ordinal, arguments, TCON_NOT_CONNECTED);
    if (!m_fileOpen) return Answer(ordinal, arguments, TCON_NO_FILE_OPEN);
    if (list == nullptr) return Answer(ordinal, arguments, TCON_BAD_ARGUMENT);
    // The pending list (14) opens even when empty; the others are not opened then.
    if (records.empty() && ordinal != 14) return Answer(ordinal, arguments, TCON_EMPTY_LIST);
    *list = ++m_lastList;
    // The list owns its encoded records, so reloading the data does not change it. It is filed
    // under its own handle, not under the connection, and stays until CloseList.
    m_lists[*list] = OpenList{std::move(records), 0};
    return Answer(ordinal, arguments + " " + std::to_string(*list), TCON_OK);
}

int16_t CTConnectStandIn::OpenCategories(uint32_t connection, uint32_t* list) {
    // Needed here although Faulted loads too: the rows are encoded as an argument, before
    // OpenRecords runs.
    EnsureLoaded();
    return OpenRecords(15, connection, EncodeAll(m_data.categories, EncodeCategory), list, std::to_string(connection));
}

int16_t CTConnectStandIn::OpenPendingList(uint32_t connection, uint32_t* list) {
    // The data file has no section for pending entries, so this list is always empty.
    return OpenRecords(14, connection, {}, list, std::to_string(connection));
}

int16_t CTConnectStandIn::OpenTransactions(uint32_t connection, TConDate start, TConDate end, uint16_t accounts,
                                           uint32_t* list) {
    EnsureLoaded();
    std::vector<TConRecord> records;
    for (const TConTransactionRow& row : m_data.transactions) {
        // Both ends are included. A start later than the end matches nothing, which OpenRecords
        // answers with TCON_EMPTY_LIST.
        if (DayKey(row.date) < DayKey(start) || DayKey(end) < DayKey(row.date)) continue;
        if (accounts != 0xFFFF && row.record.account != accounts) continue;
        records.push_back(EncodeTransaction(row.record));
    }
    const std::string arguments =
        std::to_string(connection) + " " + DateText(start) + " " + DateText(end) + " " + std::to_string(accounts);
    return OpenRecords(4, connection, std::move(records), list, arguments);
}

int16_t CTConnectStandIn::OpenAccounts(uint32_t connection, uint32_t* list) {
    EnsureLoaded();
    return OpenRecords(36, connection, EncodeAll(m_data.accounts, EncodeAccount), list, std::to_string(connection));
}

int16_t CTConnectStandIn::OpenLoans(uint32_t connection, uint32_t* list) {
    EnsureLoaded();
    return OpenRecords(8, connection, EncodeAll(m_data.loans, EncodeLoan), list, std::to_string(connection));
}

int16_t CTConnectStandIn::OpenHoldings(uint32_t connection, uint32_t* list) {
    EnsureLoaded();
    return OpenRecords(44, connection, EncodeAll(m_data.securities, EncodeSecurity), list, std::to_string(connection));
}

int16_t CTConnectStandIn::OpenSecurityTypes(uint32_t connection, uint32_t* list) {
    EnsureLoaded();
    return OpenRecords(49, connection, EncodeAll(m_data.securityTypes, EncodeSecurityType), list,
                       std::to_string(connection));
}

int16_t CTConnectStandIn::Count(uint32_t connection, uint32_t list, uint32_t* count) {
    const std::string arguments = std::to_string(connection) + " " + std::to_string(list);
    int16_t status = TCON_OK;
    if (Faulted(19, status)) return Answer(19, arguments, status);
    const auto found = m_lists.find(list);
    if (!IsOpen(connection) || found == m_lists.end() || count == nullptr) return Answer(19, arguments, TCON_BAD_LIST);
    *count = static_cast<uint32_t>(found->second.records.size());
    return Answer(19, arguments + " " + std::to_string(*count), TCON_OK);
}

int16_t CTConnectStandIn::Next(uint32_t connection, uint32_t list, void* record) {
    const std::string arguments = std::to_string(connection) + " " + std::to_string(list);
    int16_t status = TCON_OK;
    if (Faulted(23, status)) return Answer(23, arguments, status);
    const auto found = m_lists.find(list);
    if (!IsOpen(connection) || found == m_lists.end() || record == nullptr) return Answer(23, arguments, TCON_BAD_LIST);
    OpenList& open = found->second;
    // Leaves the caller's buffer as it was, and answers the same on each further call until
    // Rewind.
    if (open.next >= open.records.size()) return Answer(23, arguments, TCON_END_OF_LIST);
    const TConRecord& next = open.records[open.next++];
    // Copies the full record size of the list's kind; the caller's buffer must be that large.
    std::memcpy(record, next.data(), next.size());
    return Answer(23, arguments, TCON_OK);
}

int16_t CTConnectStandIn::Rewind(uint32_t connection, uint32_t list, int16_t reserved) {
    const std::string arguments =
        std::to_string(connection) + " " + std::to_string(list) + " " + std::to_string(reserved);
    int16_t status = TCON_OK;
    if (Faulted(20, status)) return Answer(20, arguments, status);
    const auto found = m_lists.find(list);
    if (!IsOpen(connection) || found == m_lists.end()) return Answer(20, arguments, TCON_BAD_LIST);
    // The records are kept after being read, so going back only resets the position.
    found->second.next = 0;
    return Answer(20, arguments, TCON_OK);
}

int16_t CTConnectStandIn::CloseList(uint32_t connection, uint32_t list) {
    const std::string arguments = std::to_string(connection) + " " + std::to_string(list);
    int16_t status = TCON_OK;
    if (Faulted(46, status)) return Answer(46, arguments, status);
    // Does not ask for an open connection, so lists can still be released after CloseConnection. A
    // second close of the same list gets TCON_BAD_LIST.
    if (m_lists.erase(list) == 0) return Answer(46, arguments, TCON_BAD_LIST);
    return Answer(46, arguments, TCON_OK);
}

// Serves the three figure calls, which differ only in ordinal and member. The request's date is
// logged but does not affect the answer, as positions carry no date.
int16_t CTConnectStandIn::ReadFigure(int ordinal, uint32_t connection, void* request, Figure figure) {
    // Tested before Faulted because the arguments are read from the request; such a call is
    // therefore not counted towards a fault row.
    if (request == nullptr) return Answer(ordinal, std::to_string(connection), TCON_BAD_ARGUMENT);
    const uint16_t account = Get<uint16_t>(request, tcon::value_request::kAccount);
    const uint32_t security = Get<uint32_t>(request, tcon::value_request::kSecurity);
    const std::string arguments =
        std::to_string(connection) + " " + std::to_string(account) + " " + std::to_string(security) + " " +
        DateText({Get<uint8_t>(request, tcon::value_request::kDay), Get<uint8_t>(request, tcon::value_request::kMonth),
                  Get<uint16_t>(request, tcon::value_request::kYear)});
    int16_t status = TCON_OK;
    // A fault leaves the answer as it was, as a failing library may.
    if (Faulted(ordinal, status)) return Answer(ordinal, arguments, status);
    if (!IsOpen(connection) || !m_fileOpen) return Answer(ordinal, arguments, TCON_NOT_CONNECTED);
    for (const TConPositionRow& position : m_data.positions) {
        if (position.account != account || position.security != security) continue;
        const std::optional<double>& answer = figure == Figure::quantity ? position.quantity
                                              : figure == Figure::value  ? position.value
                                                                         : position.costBasis;
        // A position whose figure is missing ends the search and gets the same TCON_NO_VALUE as a
        // position that does not exist.
        if (!answer) break;
        // Copied bytewise, so the request buffer need not be aligned for a double.
        std::memcpy(static_cast<uint8_t*>(request) + tcon::value_request::kAnswer, &*answer, sizeof(double));
        return Answer(ordinal, arguments, TCON_OK);
    }
    return Answer(ordinal, arguments, TCON_NO_VALUE);
}

int16_t CTConnectStandIn::GetQuantity(uint32_t connection, void* request, uint32_t*) {
    return ReadFigure(38, connection, request, Figure::quantity);
}

int16_t CTConnectStandIn::GetMarketValue(uint32_t connection, void* request, uint32_t*) {
    return ReadFigure(50, connection, request, Figure::value);
}

int16_t CTConnectStandIn::GetCostBasis(uint32_t connection, void* request, uint32_t*) {
    return ReadFigure(17, connection, request, Figure::costBasis);
}
