#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <set>
#include <string>

#include "stubs/tconnect/tconnect_layout.h"
#include "stubs/tconnect/tconnect_standin.h"
#include "tests/platform/base/temp_folder.h"
#include "tests/stubs/exported_symbols.h"

namespace tconnect_standin_test {

// A stand-in over a copy of the sample, with the faults given, and an
// existing data file to open.
class TConnectStandIn : public ::testing::Test {
protected:
    // Everything from the faults heading onwards is cut off and replaced, so that section has to
    // be the last in the sample. By default no call is made to fail.
    void Use(const std::string& faults = "[faults] 0\n") {
        std::string text = ReadText(MOX_TCONNECT_SAMPLE);
        text = text.substr(0, text.find("[faults]")) + faults;
        WriteText(m_folder / "data.txt", text);
        // An empty file is enough, since opening checks that the file exists and the records come
        // from data.txt.
        WriteText(m_folder / "Household.tdb", "");
        m_standIn = CTConnectStandIn(m_folder / "data.txt", m_folder / "calls.log");
    }
    // The handshake and the data file; the connection, or 0.
    uint32_t Connect() {
        // Gives 0 as soon as a step fails, so a test can check the whole handshake by comparing
        // the connection with 0.
        uint32_t challenge = 0;
        uint32_t connection = 0;
        if (m_standIn.GetChallenge(nullptr, &challenge) != TCON_OK) return 0;
        if (m_standIn.OpenConnection(nullptr, TConAnswerFor(challenge), nullptr, "Mox Planner", 106, &connection) !=
            TCON_OK)
            return 0;
        return m_standIn.OpenDataFile(connection, 1, 0, (m_folder / "Household.tdb").c_str()) == TCON_OK ? connection
                                                                                                         : 0;
    }
    std::string ErrorText(int16_t status) {
        // Filled with zeros, so the result is an empty string if the call writes nothing.
        std::array<char, 512> text{};
        m_standIn.GetErrorText(status, text.data(), static_cast<int16_t>(text.size()));
        return text.data();
    }

    TempFolder m_folder{"mox-tconnect"};
    CTConnectStandIn m_standIn;
};

template <typename T>
T At(const uint8_t* record, size_t offset) {
    // Copies the bytes out because fields may lie at offsets unsuited to their type, such as a
    // 32-bit id at offset 2, where a cast pointer could not be read portably.
    T value{};
    std::memcpy(&value, record + offset, sizeof value);
    return value;
}

TEST_F(TConnectStandIn, OpensOnlyForTheAnswerToItsChallengeAndAnExistingFile) {
    Use();
    uint32_t challenge = 0;
    uint32_t connection = 0;
    ASSERT_EQ(m_standIn.GetChallenge(nullptr, &challenge), TCON_OK);
    // The challenge itself is sent back as a wrong answer. That failed try uses the challenge up,
    // so even the right answer is refused next, and a new challenge must be fetched.
    EXPECT_EQ(m_standIn.OpenConnection(nullptr, challenge, nullptr, "Mox Planner", 106, &connection), TCON_BAD_ANSWER);
    EXPECT_EQ(m_standIn.OpenConnection(nullptr, TConAnswerFor(challenge), nullptr, "Mox Planner", 106, &connection),
              TCON_BAD_ANSWER)
        << "an answer is good for one challenge only";
    ASSERT_EQ(m_standIn.GetChallenge(nullptr, &challenge), TCON_OK);
    ASSERT_EQ(m_standIn.OpenConnection(nullptr, TConAnswerFor(challenge), nullptr, "Mox Planner", 106, &connection),
              TCON_OK);
    // A failed open leaves the connection usable: the same handle later opens the existing file.
    // Until then lists are refused with TCON_NO_FILE_OPEN.
    EXPECT_EQ(m_standIn.OpenDataFile(connection, 1, 0, (m_folder / "missing.tdb").c_str()), TCON_FILE_NOT_FOUND);
    EXPECT_EQ(ErrorText(TCON_FILE_NOT_FOUND), "The data file cannot be found.");
    uint32_t list = 0;
    EXPECT_EQ(m_standIn.OpenAccounts(connection, &list), TCON_NO_FILE_OPEN);
    EXPECT_EQ(m_standIn.OpenDataFile(connection, 1, 0, (m_folder / "Household.tdb").c_str()), TCON_OK);
    EXPECT_EQ(m_standIn.OpenAccounts(connection, &list), TCON_OK);
    EXPECT_EQ(m_standIn.CloseList(connection, list), TCON_OK);
    EXPECT_EQ(m_standIn.EndWork(77), TCON_OK) << "any handle is accepted";
    EXPECT_EQ(m_standIn.CloseConnection(connection), TCON_OK);
    // The closed connection is checked before the file, so the status differs from the one given
    // when no file was open.
    EXPECT_EQ(m_standIn.OpenAccounts(connection, &list), TCON_NOT_CONNECTED);
}

TEST_F(TConnectStandIn, EnumeratesRecordsAtTheirOffsets) {
    Use();
    const uint32_t connection = Connect();
    ASSERT_NE(connection, 0u);
    uint32_t list = 0;
    uint32_t count = 0;
    ASSERT_EQ(m_standIn.OpenHoldings(connection, &list), TCON_OK);
    ASSERT_EQ(m_standIn.Count(connection, list, &count), TCON_OK);
    EXPECT_EQ(count, 7u);
    std::array<uint8_t, tcon::holding::kSize> record{};
    // Each call overwrites the same buffer, so after five calls it holds the fifth record.
    for (int i = 0; i < 5; ++i) ASSERT_EQ(m_standIn.Next(connection, list, record.data()), TCON_OK);
    EXPECT_EQ(At<uint32_t>(record.data(), 2), 105u);
    // The length is given because the name has no terminator. It starts at 8 and takes 51 bytes,
    // so the next field begins at 59; reading up to a NUL would run into that field.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(record.data() + 8), 51),
              "Very Long Security Name That Fills Its Field Whole!")
        << "a name filling its field has no NUL";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(record.data() + 59)), "LONG");
    EXPECT_EQ(record[111], 1);
    EXPECT_EQ(At<uint16_t>(record.data(), 112), 3);
    EXPECT_EQ(m_standIn.Next(connection, list, record.data()), TCON_OK);
    EXPECT_EQ(m_standIn.Next(connection, list, record.data()), TCON_OK);
    // Five calls in the loop and two more use up the seven records, so the eighth reports the end.
    // The list stays open and can still be rewound.
    EXPECT_EQ(m_standIn.Next(connection, list, record.data()), TCON_END_OF_LIST);
    EXPECT_EQ(m_standIn.Rewind(connection, list, 0), TCON_OK);
    EXPECT_EQ(m_standIn.Next(connection, list, record.data()), TCON_OK);
    EXPECT_EQ(At<uint32_t>(record.data(), 2), 101u) << "rewound to the first";
    EXPECT_EQ(m_standIn.CloseList(connection, list), TCON_OK);
    EXPECT_EQ(m_standIn.CloseList(connection, list), TCON_BAD_LIST);

    std::array<uint8_t, tcon::loan::kSize> loan{};
    ASSERT_EQ(m_standIn.OpenLoans(connection, &list), TCON_OK);
    ASSERT_EQ(m_standIn.Next(connection, list, loan.data()), TCON_OK);
    EXPECT_EQ(At<uint16_t>(loan.data(), 2), 6);
    EXPECT_EQ(At<int32_t>(loan.data(), 8), 1550);
    EXPECT_EQ(loan[19], 4);
    // The last fields lie end to end without padding: 75 + 2 = 77, 77 + 4 = 81 and 81 + 8 = 89.
    // Widening any one of them would shift those after it.
    EXPECT_EQ(At<uint16_t>(loan.data(), 75), 2026);
    EXPECT_EQ(At<int32_t>(loan.data(), 77), 1800000);
    EXPECT_EQ(At<double>(loan.data(), 81), 6.5);
    EXPECT_EQ(At<int32_t>(loan.data(), 89), 2500000);
    m_standIn.CloseList(connection, list);
    // The refused second close of the holdings list must not disturb the count: both lists opened
    // here are closed once, leaving 0.
    EXPECT_EQ(m_standIn.OpenListCount(), 0);
}

TEST_F(TConnectStandIn, ServesTransactionsOfTheRangeAndValuesOfPositions) {
    Use();
    const uint32_t connection = Connect();
    uint32_t list = 0;
    uint32_t count = 0;
    // Dates are given as day, month, year.
    ASSERT_EQ(m_standIn.OpenTransactions(connection, {1, 3, 2024}, {31, 5, 2024}, 0xFFFF, &list), TCON_OK);
    m_standIn.Count(connection, list, &count);
    EXPECT_EQ(count, 12u) << "both ends of the range are inside it";
    m_standIn.CloseList(connection, list);
    // A range without transactions is reported by the status itself, not as a list with a count of
    // 0.
    EXPECT_EQ(m_standIn.OpenTransactions(connection, {1, 1, 2020}, {31, 1, 2020}, 0xFFFF, &list), TCON_EMPTY_LIST);
    EXPECT_EQ(m_standIn.GetCallLog().back().arguments, std::to_string(connection) + " 1/1/2020 31/1/2020 65535");

    std::array<uint8_t, tcon::value_request::kSize> request{};
    // Puts the account at offset 10 and the security at 12; the answer is read as a double at 12 +
    // 4 = 16. The buffer is shared by all the questions, so an earlier answer stays until a call
    // overwrites it.
    const auto ask = [&](uint16_t account, uint32_t security, auto read) {
        std::memcpy(request.data() + 10, &account, 2);
        std::memcpy(request.data() + 12, &security, 4);
        return (m_standIn.*read)(connection, request.data(), nullptr);
    };
    EXPECT_EQ(ask(3, 103, &CTConnectStandIn::GetQuantity), TCON_OK);
    EXPECT_EQ(At<double>(request.data(), 16), 250.5);
    EXPECT_EQ(ask(3, 103, &CTConnectStandIn::GetCostBasis), TCON_OK);
    EXPECT_EQ(At<double>(request.data(), 16), 2800.0);
    EXPECT_EQ(ask(2, 0, &CTConnectStandIn::GetMarketValue), TCON_OK);
    EXPECT_EQ(At<double>(request.data(), 16), 1500.0) << "security 0 is the account's cash";
    EXPECT_EQ(ask(4, 107, &CTConnectStandIn::GetMarketValue), TCON_NO_VALUE);
    // The 1500 is left over from the cash question just before.
    EXPECT_EQ(At<double>(request.data(), 16), 1500.0) << "no value leaves the answer alone";
    EXPECT_EQ(ask(9, 101, &CTConnectStandIn::GetQuantity), TCON_NO_VALUE);
}

TEST_F(TConnectStandIn, InjectsTheFaultsOfItsFileAndLogsEveryCall) {
    // A fault line holds the call's ordinal, which call of that ordinal it hits, and the status to
    // return. So 19 | 2 | -7 makes the second Count give -7, while the first and third succeed.
    Use("[faults] 2\n19 | 2 | -7\n50 | 1 | -5\n");
    const uint32_t connection = Connect();
    uint32_t list = 0;
    uint32_t count = 0;
    m_standIn.OpenAccounts(connection, &list);
    EXPECT_EQ(m_standIn.Count(connection, list, &count), TCON_OK);
    EXPECT_EQ(m_standIn.Count(connection, list, &count), -7) << "the second call";
    EXPECT_EQ(m_standIn.Count(connection, list, &count), TCON_OK);
    std::array<uint8_t, tcon::value_request::kSize> request{};
    EXPECT_EQ(m_standIn.GetMarketValue(connection, request.data(), nullptr), -5);
    m_standIn.CloseList(connection, list);

    // The log counts from 0: Connect makes entries 0 to 2, OpenAccounts is 3, and the two Counts
    // are 4 and 5. A call added before this point would shift the index.
    const TConCall& faulted = m_standIn.GetCallLog()[5];
    EXPECT_EQ(faulted.ordinal, 19);
    EXPECT_EQ(faulted.status, -7);
    EXPECT_EQ(faulted.arguments, std::to_string(connection) + " " + std::to_string(list));
    const std::string logged = ReadText(m_folder / "calls.log");
    EXPECT_NE(logged.find("29 0x2A5F0C31 -> 0\n"), std::string::npos) << logged;
    EXPECT_NE(logged.find("19 1 1 -> -7\n"), std::string::npos) << logged;
}

TEST_F(TConnectStandIn, ServesNothingFromADamagedFile) {
    WriteText(m_folder / "data.txt", "[accounts] 2\n1 | 5 | 0 | 0 | A\n");
    // The constructor returns no status, so the damage shows at the first call. GetErrorText still
    // works and names the file, the line and the reason.
    m_standIn = CTConnectStandIn(m_folder / "data.txt");
    uint32_t challenge = 0;
    EXPECT_EQ(m_standIn.GetChallenge(nullptr, &challenge), TCON_BAD_DATA_FILE);
    EXPECT_EQ(ErrorText(TCON_BAD_DATA_FILE),
              "The data file " + (m_folder / "data.txt") + ", line 1: the section counts more lines than it has.");
    uint32_t connection = 0;
    // The damaged file is reported ahead of any check of the answer, though no challenge was ever
    // handed out.
    EXPECT_EQ(m_standIn.OpenConnection(nullptr, TConAnswerFor(challenge), nullptr, "Mox Planner", 106, &connection),
              TCON_BAD_DATA_FILE);
}

TEST(TConnectLibrary, ExportsExactlyItsFunctions) {
    const std::set<std::string> own = {"TConCloseConnection", "TConCloseList",         "TConCount",
                                       "TConEndWork",         "TConGetChallenge",      "TConGetCostBasis",
                                       "TConGetCurrentFile",  "TConGetErrorText",      "TConGetMarketValue",
                                       "TConGetQuantity",     "TConGetState",          "TConNext",
                                       "TConOpenAccounts",    "TConOpenCategories",    "TConOpenConnection",
                                       "TConOpenDataFile",    "TConOpenHoldings",      "TConOpenLoans",
                                       "TConOpenPendingList", "TConOpenSecurityTypes", "TConOpenTransactions",
                                       "TConRewind",          "TConShouldStartProgram"};
    // A name listed twice would collapse in the set; the count catches such a slip in the list
    // before the library is compared with it.
    EXPECT_EQ(own.size(), 23u);
    EXPECT_EQ(ExportedSymbols(MOX_NM, MOX_TCONNECT_LIBRARY), own);
}

}  // namespace tconnect_standin_test
