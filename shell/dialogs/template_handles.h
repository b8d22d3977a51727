/*
 * Registers template properties whose values arrive as raw pointers but are stored as engine
 * handles, for a single field or a vector.
 */
#pragma once
// Template properties for references kept in handle fields (one reference, or a list).
#include <string>
#include <utility>
#include <vector>

#include "engine/handle.h"
#include "engine/templates/registry.h"

namespace shell {

// C is deduced from the field and may be a base of T, so an inherited field can be registered
// through the derived type's builder.
template <typename T, typename C, typename U>
void handleProperty(engine::TypeBuilder<T>& builder, std::string name, engine::Handle<U> C::*field) {
  builder.template propertyFn<U*>(std::move(name),
                                  [field](T& t, U* value) { static_cast<C&>(t).*field = value; });
}

// Each assignment replaces the whole list, keeping the order; an empty list clears the field.
template <typename T, typename C, typename U>
void handleListProperty(engine::TypeBuilder<T>& builder, std::string name,
                        std::vector<engine::Handle<U>> C::*field) {
  builder.template propertyFn<std::vector<U*>>(std::move(name), [field](T& t, const std::vector<U*>& values) {
    (static_cast<C&>(t).*field).assign(values.begin(), values.end());
  });
}

}  // namespace shell
