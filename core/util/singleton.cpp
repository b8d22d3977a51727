/*
 * Demangles a C++ type name and cuts its namespaces, giving the singleton bases a short class
 * name.
 */
#include "core/util/singleton.h"

#include <cxxabi.h>

#include <cstdlib>

namespace core {

std::string simpleTypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string out = status == 0 && demangled ? demangled : type.name();
  // The demangler allocates with malloc, hence free; a null pointer is fine here.
  std::free(demangled);
  // Strip namespaces, but not inside template arguments.
  size_t cut = 0, depth = 0;
  // For core::time::Clock, cut moves to 6 and then 12, leaving Clock.
  for (size_t i = 0; i + 1 < out.size(); ++i) {
    if (out[i] == '<')
      ++depth;
    else if (out[i] == '>' && depth > 0)
      --depth;
    else if (depth == 0 && out[i] == ':' && out[i + 1] == ':')
      cut = i + 2;
  }
  return out.substr(cut);
}

}  // namespace core
