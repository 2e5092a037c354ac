#pragma once
// CLASS_CAST(T, object): dynamic_cast to T (const T when the object is
// const), with the object's own run-time class tried first. The model asks
// many times a recalculation whether an object is of a class it mostly is
// exactly (a plain expense, an account, an employer match): the class record
// answers that at the cost of one comparison, where the cast walks the whole
// hierarchy. T is a class with a run-time class record (RUNTIME_CLASS)
// derived from the object's static type.

#include <type_traits>

#include "platform/base/runtime_class.h"

template <class T, class U>
std::conditional_t<std::is_const_v<U>, const T, T>* ClassCastTo(U* object, const CRuntimeClass* record) {
    using Result = std::conditional_t<std::is_const_v<U>, const T, T>;
    if (object == nullptr) return nullptr;
    if (object->GetRuntimeClass() == record) return static_cast<Result*>(object);
    return dynamic_cast<Result*>(object);
}

#define CLASS_CAST(class_name, object) ClassCastTo<class_name>((object), RUNTIME_CLASS(class_name))
