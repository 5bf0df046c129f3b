/*
 * Demangles a type's name through the C++ ABI and strips its outer namespaces.
 */
#include "game/foundation/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

std::string DemangledTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> raw(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = (status == 0 && raw) ? raw.get() : type.name();
    // Drop namespaces, but not the ones inside template arguments.
    size_t cut = 0;
    int depth = 0;
    // For "a::B<c::D>" the depth is 1 at the inner "::", so cut stays 3 and "B<c::D>" is returned.
    for (size_t i = 0; i + 1 < name.size(); ++i) {
        char c = name[i];
        if (c == '<') ++depth;
        else if (c == '>') --depth;
        else if (depth == 0 && c == ':' && name[i + 1] == ':') cut = i + 2;
    }
    return name.substr(cut);
}
