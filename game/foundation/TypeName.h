// The plain name of a C++ type as a log line shows it ("GameManager", not a
// mangled or namespace-qualified name).
#pragma once
#include <string>
#include <typeinfo>

std::string DemangledTypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return DemangledTypeName(typeid(T));
}
