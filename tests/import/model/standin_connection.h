#pragma once
// The stand-in library driven in the test's own process: each call of the
// import goes to a stand-in object of the test, whose log and open lists the
// test then reads. The calls are the library's own; nothing is faked.

#include "import/model/tconnect_api.h"
#include "stubs/tconnect/tconnect_standin.h"

class CStandInConnection : public ITConnect {
public:
    explicit CStandInConnection(CTConnectStandIn& standIn) : m_s(standIn) {}

    int16_t GetChallenge(void* i, uint32_t* c) override { return m_s.GetChallenge(i, c); }
    int16_t OpenConnection(void* i, uint32_t a, void* p, const char* n, int16_t r, uint32_t* c) override {
        return m_s.OpenConnection(i, a, p, n, r, c);
    }
    int16_t GetState(uint32_t* s) override { return m_s.GetState(s); }
    int16_t ShouldStartProgram() override { return m_s.ShouldStartProgram(); }
    int16_t OpenDataFile(uint32_t c, int16_t m, int16_t o, const char* p) override {
        return m_s.OpenDataFile(c, m, o, p);
    }
    int16_t GetErrorText(int16_t s, char* t, int16_t n) override { return m_s.GetErrorText(s, t, n); }
    int16_t EndWork(uint32_t c) override { return m_s.EndWork(c); }
    int16_t CloseConnection(uint32_t c) override { return m_s.CloseConnection(c); }
    int16_t GetCurrentFile(int16_t r, char* p) override { return m_s.GetCurrentFile(r, p); }
    int16_t OpenCategories(uint32_t c, uint32_t* l) override { return m_s.OpenCategories(c, l); }
    int16_t OpenPendingList(uint32_t c, uint32_t* l) override { return m_s.OpenPendingList(c, l); }
    int16_t OpenTransactions(uint32_t c, TConDate s, TConDate e, uint16_t a, uint32_t* l) override {
        return m_s.OpenTransactions(c, s, e, a, l);
    }
    int16_t OpenAccounts(uint32_t c, uint32_t* l) override { return m_s.OpenAccounts(c, l); }
    int16_t OpenLoans(uint32_t c, uint32_t* l) override { return m_s.OpenLoans(c, l); }
    int16_t OpenHoldings(uint32_t c, uint32_t* l) override { return m_s.OpenHoldings(c, l); }
    int16_t OpenSecurityTypes(uint32_t c, uint32_t* l) override { return m_s.OpenSecurityTypes(c, l); }
    int16_t Count(uint32_t c, uint32_t l, uint32_t* n) override { return m_s.Count(c, l, n); }
    // The record arrives as an untyped pointer, for lists of whatever kind. Nothing here can check
    // its size, so the caller must pass a buffer that fits the records of the list it opened.
    int16_t Next(uint32_t c, uint32_t l, void* r) override { return m_s.Next(c, l, r); }
    int16_t Rewind(uint32_t c, uint32_t l, int16_t r) override { return m_s.Rewind(c, l, r); }
    int16_t CloseList(uint32_t c, uint32_t l) override { return m_s.CloseList(c, l); }
    int16_t GetQuantity(uint32_t c, void* r, uint32_t* x) override { return m_s.GetQuantity(c, r, x); }
    int16_t GetMarketValue(uint32_t c, void* r, uint32_t* x) override { return m_s.GetMarketValue(c, r, x); }
    int16_t GetCostBasis(uint32_t c, void* r, uint32_t* x) override { return m_s.GetCostBasis(c, r, x); }

private:
    CTConnectStandIn& m_s;
};
