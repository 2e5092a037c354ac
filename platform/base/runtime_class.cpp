#include "platform/base/runtime_class.h"

#include <functional>
#include <map>
#include <string>

namespace {

// Created on first use, so registrations from any translation unit's static
// initialisers find it ready whatever order the linker chose.
std::map<std::string, const CRuntimeClass*, std::less<>>& Registry() {
    static std::map<std::string, const CRuntimeClass*, std::less<>> registry;
    return registry;
}

}  // namespace

const CRuntimeClass CObject::classCObject = {"CObject", 0xFFFF, nullptr, nullptr};

CObject* CRuntimeClass::CreateObject() const { return m_pfnCreateObject != nullptr ? m_pfnCreateObject() : nullptr; }

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
    for (const CRuntimeClass* record = this; record != nullptr; record = record->m_pBaseClass) {
        if (record == base) return true;
    }
    return false;
}

const CRuntimeClass* CRuntimeClass::FromName(std::string_view name) {
    const auto& registry = Registry();
    auto found = registry.find(name);
    return found != registry.end() ? found->second : nullptr;
}

CClassRegistration::CClassRegistration(const CRuntimeClass* record) {
    // The first class registered under a name keeps it; two classes with one
    // name would make stored files ambiguous, and the first is the one tests see.
    Registry().emplace(record->m_lpszClassName, record);
}

const CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

void CObject::Serialize(CArchive&) {}

bool CObject::IsKindOf(const CRuntimeClass* record) const { return GetRuntimeClass()->IsDerivedFrom(record); }
