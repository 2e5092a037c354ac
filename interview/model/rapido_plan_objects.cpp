#include "interview/model/rapido_plan_objects.h"

#include <memory>
#include <string>

#include "core/kind_sets.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "document/moxdoc.h"
#include "plan/pension.h"
#include "plan/salary.h"

namespace {

// "%1 salary".
constexpr uint32_t kSalaryNameId = 6364;

CFlagSet OwnerOf(bool spouse) { return spouse ? EffKindsOwnerSpouse() : EffKindsOwnerSelf(); }

// The first element of the list of class T whose kinds the wanted set selects.
template <typename T, typename List>
T* FindFirst(List& list, const CFlagSet& wanted) {
    for (int i = 0; i < list.GetSize(); ++i) {
        auto* object = dynamic_cast<T*>(list.GetGenerator(i));
        if (object && object->GetKinds().IsSelectedBy(wanted)) return object;
    }
    return nullptr;
}

// Out of use until the page gives it an amount; the list owns it.
template <typename T, typename List>
T* AppendOutOfUse(List& list, std::unique_ptr<T> object) {
    object->SetInUse(0);
    T* added = object.get();
    list.Add(std::move(object));
    return added;
}

}  // namespace

CSalary* FindOrCreateRapidoSalary(CMoxDoc& doc, bool spouse) {
    const CFlagSet owner = OwnerOf(spouse);
    if (auto* found = FindFirst<CSalary>(doc.GetIncomeList(), EffKindsEarnings() | owner)) return found;
    const CInfo& people = doc.GetInfo();
    const std::string name =
        FormatTemplate(ResText(kSalaryNameId), spouse ? people.GetSpousePossessive() : people.GetYourPossessive());
    const CSDate end = spouse ? CSDate::SpouseRetire() : CSDate::YouRetire();
    return AppendOutOfUse(doc.GetIncomeList(), std::make_unique<CSalary>(name, owner, TodaySDate(), end, 0.0));
}

CPension* FindOrCreateRapidoPension(CMoxDoc& doc, bool spouse) {
    const CFlagSet kinds = spouse ? PensionKindsSpouse() : PensionKindsSelf();
    if (auto* found = FindFirst<CPension>(doc.GetObjectLists().pensions, kinds)) return found;
    return AppendOutOfUse(doc.GetObjectLists().pensions, CPension::CreateForPerson(kinds));
}

bool SetInUseByAmount(CModelObj& object, CCell amount) {
    const uint32_t inUse = amount != 0.0 ? 1 : 0;
    if (object.GetInUse() == inUse) return false;
    object.SetInUse(inUse);
    return true;
}
