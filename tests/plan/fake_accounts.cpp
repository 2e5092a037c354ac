/*
 * Registers two fake portfolios for archives; FakePortfolio stores its generator block, then its
 * rate, and loads likewise.
 */
#include "fake_accounts.h"

#include "platform/base/archive.h"

IMPLEMENT_SERIAL(FakePortfolio, CEffGen, 0x7F01)
IMPLEMENT_SERIAL(FakeTaxDefPortfolio, CEffGen, 0x7F02)

void FakePortfolio::Serialize(CArchive& ar) {
    CEffGen::Serialize(ar);
    if (ar.IsStoring()) {
        ar << rate.Get();
        return;
    }
    double stored = 0.0;
    ar >> stored;
    rate = stored;
}
