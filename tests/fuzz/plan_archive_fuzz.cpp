// Plan-file data from arbitrary bytes: up to four model objects of any stored
// class, read one after the other through one plan archive over memory, as a
// plan's parts are, so later objects may refer back to earlier ones; what
// loads is saved again. Damaged data may raise the archive's errors; anything
// else is a fault.

#include <cstddef>
#include <cstdint>

#include "core/amount.h"
#include "core/cap.h"
#include "core/capped_amount.h"
#include "core/cell_array.h"
#include "core/desk_top.h"
#include "core/detail.h"
#include "core/eff_gen.h"
#include "core/effect.h"
#include "core/gen_obj_array.h"
#include "core/gen_ptr_array.h"
#include "core/indexed_amount.h"
#include "core/indexed_fct.h"
#include "core/indexed_quantity.h"
#include "core/linear_schedule.h"
#include "core/model_obj.h"
#include "core/pct_of_salary.h"
#include "core/percent_array.h"
#include "core/predefined_then_indexed_amount.h"
#include "core/rate_chg_array.h"
#include "core/source.h"
#include "core/source_mix.h"
#include "core/str_date.h"
#include "core/sum_eff.h"
#include "tax/tax_info.h"
#include "tests/fuzz/archive_round_trip.h"

namespace {

constexpr int kObjects = 4;

// The stored classes of the model. A class is found by its stored name only
// once its registration is linked in; naming each here links them all.
const CRuntimeClass* const kStoredClasses[] = {
    RUNTIME_CLASS(CModelObj),
    RUNTIME_CLASS(CGenPtrA),
    RUNTIME_CLASS(CGenObjA),
    RUNTIME_CLASS(CCellA),
    RUNTIME_CLASS(CDetail),
    RUNTIME_CLASS(CDetailA),
    RUNTIME_CLASS(CStrDateA),
    RUNTIME_CLASS(CRateChgA),
    RUNTIME_CLASS(CPercentA),
    RUNTIME_CLASS(CSourceMix),
    RUNTIME_CLASS(CSourceMixA),
    RUNTIME_CLASS(CNumbFct),
    RUNTIME_CLASS(CNumbFctA),
    RUNTIME_CLASS(CEffGen),
    RUNTIME_CLASS(CEffGenA),
    RUNTIME_CLASS(CEffect),
    RUNTIME_CLASS(CEffectA),
    RUNTIME_CLASS(CSumEff),
    RUNTIME_CLASS(CAmount),
    RUNTIME_CLASS(CIndexedQuantity),
    RUNTIME_CLASS(CIndexedAmt),
    RUNTIME_CLASS(CIndexedFct),
    RUNTIME_CLASS(CPredefinedThenIndexedAmt),
    RUNTIME_CLASS(CPctOfSalary),
    RUNTIME_CLASS(CCap),
    RUNTIME_CLASS(CCappedAmt),
    RUNTIME_CLASS(CSource),
    RUNTIME_CLASS(CSourceA),
    RUNTIME_CLASS(CTaxInfo),
    RUNTIME_CLASS(CDeskTop),
    RUNTIME_CLASS(CDeskTopFrame),
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static_cast<void>(kStoredClasses);
    RoundTripObjects(data, size, kObjects);
    return 0;
}
