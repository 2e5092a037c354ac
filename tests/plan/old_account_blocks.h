#pragma once
// Account, goal and holding blocks of older versions, written as an older
// program wrote them, for the tests that read them and for the fuzz seeds.

#include <cstdint>
#include <string>

#include "core/archive_block.h"
#include "core/asset_class_ref.h"
#include "core/percent_array.h"
#include "plan/account.h"
#include "plan/goal.h"
#include "plan/investment.h"
#include "platform/base/archive.h"

// An account block of version 1-4 with the account's fields: versions 1-3
// with the owner code, version 1 with the day date as a month, none with a
// growth rate.
inline void WriteOldAccount(CArchive& ar, CAccount& account, uint8_t version, int16_t ownerCode, CSDate month) {
    CArchiveBlock block(ar, version, RUNTIME_CLASS(CAccount));
    account.CEffGen::Serialize(ar);
    ar << account.GetAccountType();
    if (version <= 3) ar << ownerCode;
    AccountKeptValues kept = account.GetKeptValues();
    ar << account.GetPlanType() << kept.texts[0] << kept.texts[1] << account.GetEstimatedValue().Get()
       << account.GetItemisedFlag() << kept.amountAfterItemised.Get();
    if (version == 1) {
        ar << month;
    } else {
        ar << kept.dayDate.day << kept.dayDate.month << kept.dayDate.yearsSince1900;
    }
    ar << kept.flagAfterDayDate << kept.texts[2] << kept.texts[3] << kept.texts[4] << kept.flagAfterTexts;
    kept.legacySources.Serialize(ar);
    ar << kept.timeStamp << kept.settingWord;
}

// A goal block of version 1: the financial object and the three portfolios.
inline void WriteGoalVersion1(CArchive& ar, CGoal& goal) {
    CArchiveBlock block(ar, 1, RUNTIME_CLASS(CGoal));
    goal.CFinObj::Serialize(ar);
    ar.WriteObject(goal.GetSelfTaxablePort());
    ar.WriteObject(goal.GetSpouseTaxablePort());
    ar.WriteObject(goal.GetJointTaxablePort());
}

// A holding block of version 1, ending after the import key, with the
// class as that version numbered it.
inline void WriteInvestmentVersion1(CArchive& ar, CInvestment& holding, int16_t oldClass) {
    CArchiveBlock block(ar, 1, RUNTIME_CLASS(CInvestment));
    holding.CModelObj::Serialize(ar);
    ar << holding.GetName() << holding.GetValue().Get() << holding.GetCostBasis().Get();
    AssetClassRef assetClass(oldClass);
    SerializeAssetClassRef(ar, assetClass);
    CPercentA share = holding.GetPortfolioShare();
    share.Serialize(ar);
    ar << holding.GetSymbol() << holding.GetValueDate() << holding.GetImportKey();
}
