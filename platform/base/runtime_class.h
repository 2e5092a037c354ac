#pragma once
// Run-time class records: every persistent class has one, with the class name
// and schema number that plan files store, so a loader can create an object
// from the stored name and check it against the class it expects.

#include <cstdint>
#include <string_view>

class CArchive;
class CObject;

struct CRuntimeClass {
    const char* m_lpszClassName;
    uint16_t m_wSchema;                 // 0xFFFF: the class is not serialisable
    CObject* (*m_pfnCreateObject)();    // null: not creatable by name
    const CRuntimeClass* m_pBaseClass;  // null only for CObject

    CObject* CreateObject() const;  // null when the class is not creatable
    bool IsDerivedFrom(const CRuntimeClass* base) const;

    // The creatable class registered under this exact name, or null.
    static const CRuntimeClass* FromName(std::string_view name);
};

// Registers a class record for creation by name; one static instance per
// creatable class (the IMPLEMENT_ macros below make it).
struct CClassRegistration {
    explicit CClassRegistration(const CRuntimeClass* record);
};

class CObject {
public:
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const;
    virtual void Serialize(CArchive& ar);
    bool IsKindOf(const CRuntimeClass* record) const;

    static const CRuntimeClass classCObject;

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)               \
public:                                           \
    static const CRuntimeClass class##class_name; \
    const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name)       \
    static CObject* CreateObject();

#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)

#define MOX_IMPLEMENT_RUNTIMECLASS(class_name, base_name, schema, create)                                    \
    const CRuntimeClass class_name::class##class_name = {#class_name, static_cast<uint16_t>(schema), create, \
                                                         RUNTIME_CLASS(base_name)};                          \
    const CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_name) MOX_IMPLEMENT_RUNTIMECLASS(class_name, base_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_name)                                      \
    CObject* class_name::CreateObject() { return new class_name; }                      \
    MOX_IMPLEMENT_RUNTIMECLASS(class_name, base_name, 0xFFFF, class_name::CreateObject) \
    static const CClassRegistration s_register##class_name(RUNTIME_CLASS(class_name));

#define IMPLEMENT_SERIAL(class_name, base_name, schema)                                 \
    CObject* class_name::CreateObject() { return new class_name; }                      \
    MOX_IMPLEMENT_RUNTIMECLASS(class_name, base_name, schema, class_name::CreateObject) \
    static const CClassRegistration s_register##class_name(RUNTIME_CLASS(class_name));
