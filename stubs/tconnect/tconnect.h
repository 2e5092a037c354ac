#pragma once
/* Our stand-in for the finance program's connectivity library: the only way
   the planner reads the finance program's data. Every call answers a signed
   16-bit status (tconnect_status.h); records are written into buffers the
   caller supplies, at the offsets of tconnect_layout.h. The number in each
   comment is the call's ordinal, by which the finance program documents it.

   A session: TConGetChallenge, then TConOpenConnection with the answer
   (TConAnswerFor) to get a connection, TConOpenDataFile, then lists opened,
   counted, read record by record and closed, and TConEndWork and
   TConCloseConnection at the end, which accept any handle. */

#include <stdint.h>

#include "stubs/tconnect/tconnect_status.h"

#define TCONNECT_API __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

/* A calendar day, passed by value: byte 0 the day, byte 1 the month, bytes
   2-3 the full year. */
typedef struct TConDate {
    uint8_t day;
    uint8_t month;
    uint16_t year;
} TConDate;

/* 29: the 32-bit challenge that opens a handshake. */
TCONNECT_API int16_t TConGetChallenge(void* instance, uint32_t* challenge);
/* 16: opens a connection for the answer to the last challenge. */
TCONNECT_API int16_t TConOpenConnection(void* instance, uint32_t answer, void* parent, const char* application,
                                        int16_t release, uint32_t* connection);
/* 63: the finance program's state. */
TCONNECT_API int16_t TConGetState(uint32_t* state);
/* 34: non-zero when the finance program should be started. */
TCONNECT_API int16_t TConShouldStartProgram(void);
/* 12: opens the data file for the connection. */
TCONNECT_API int16_t TConOpenDataFile(uint32_t connection, int16_t mode, int16_t options, const char* path);
/* 60: the NUL-terminated message for a status, cut to the buffer's size. */
TCONNECT_API int16_t TConGetErrorText(int16_t status, char* text, int16_t size);
/* 41 and 43: end the connection's work and close it. */
TCONNECT_API int16_t TConEndWork(uint32_t connection);
TCONNECT_API int16_t TConCloseConnection(uint32_t connection);
/* 21: the data file the finance program has open (empty for none), in a
   buffer of tcon::kPathSize bytes. */
TCONNECT_API int16_t TConGetCurrentFile(int16_t reserved, char* path);
/* Lists: 15 categories, 14 the program's pending changes, 4 transactions of
   a date range (inclusive; accounts 0xFFFF for every account), 36 accounts,
   8 loans, 44 holdings, 49 security types. An empty list is not opened
   (TCON_EMPTY_LIST). */
TCONNECT_API int16_t TConOpenCategories(uint32_t connection, uint32_t* list);
TCONNECT_API int16_t TConOpenPendingList(uint32_t connection, uint32_t* list);
TCONNECT_API int16_t TConOpenTransactions(uint32_t connection, TConDate start, TConDate end, uint16_t accounts,
                                          uint32_t* list);
TCONNECT_API int16_t TConOpenAccounts(uint32_t connection, uint32_t* list);
TCONNECT_API int16_t TConOpenLoans(uint32_t connection, uint32_t* list);
TCONNECT_API int16_t TConOpenHoldings(uint32_t connection, uint32_t* list);
TCONNECT_API int16_t TConOpenSecurityTypes(uint32_t connection, uint32_t* list);
/* 19 count; 23 next record (TCON_END_OF_LIST after the last); 20 rewind; 46
   close. */
TCONNECT_API int16_t TConCount(uint32_t connection, uint32_t list, uint32_t* count);
TCONNECT_API int16_t TConNext(uint32_t connection, uint32_t list, void* record);
TCONNECT_API int16_t TConRewind(uint32_t connection, uint32_t list, int16_t reserved);
TCONNECT_API int16_t TConCloseList(uint32_t connection, uint32_t list);
/* Value reads into a request of tcon::value_request::kSize bytes: 38 quantity,
   50 market value, 17 cost basis, in dollars; TCON_NO_VALUE when there is
   none, and then the answer is left as it was. */
TCONNECT_API int16_t TConGetQuantity(uint32_t connection, void* request, uint32_t* reserved);
TCONNECT_API int16_t TConGetMarketValue(uint32_t connection, void* request, uint32_t* reserved);
TCONNECT_API int16_t TConGetCostBasis(uint32_t connection, void* request, uint32_t* reserved);

#ifdef __cplusplus
}
#endif

#ifdef __cplusplus
/* The answer that proves a caller to the library: a fixed mix of the
   challenge's bits, the same on both sides. It guards against a caller that
   does not know the protocol, not against an attacker: nothing secret is in
   it. */
inline uint32_t TConAnswerFor(uint32_t challenge) {
    uint32_t x = challenge ^ 0x6D6F7821u;
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}
#endif
