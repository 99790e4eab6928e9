/*
 * Builds the property and method tables from DriverSurface.def, one entry per FEROX_PROPERTY or
 * FEROX_METHOD line in file order, and answers lookups over them by id or by name. An id is its
 * entry's position because DriverSurface.h expands the same file into the enums in the same order.
 * Name lookups go through hash indexes built on first use.
 */
#include "DriverSurface.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_map>

namespace {

// Any access other than exactly "RO" counts as writable.
constexpr bool isReadOnly(std::string_view access) { return access == "RO"; }

constexpr PropertyInfo propertyTable[] = {
#define FEROX_PROPERTY(name, type, access, role) \
  {PropertyId::name, #name, PropertyType::type, isReadOnly(#access)},
#define FEROX_METHOD(name)
#include "DriverSurface.def"
#undef FEROX_PROPERTY
#undef FEROX_METHOD
};

constexpr MethodInfo methodTable[] = {
#define FEROX_PROPERTY(name, type, access, role)
#define FEROX_METHOD(name) {MethodId::name, #name},
#include "DriverSurface.def"
#undef FEROX_PROPERTY
#undef FEROX_METHOD
};

// Keys are views of the tables' own names, which live for the whole run; a repeated name keeps its
// first entry, since emplace leaves an existing key alone.
template <class Info, std::size_t N>
std::unordered_map<std::string_view, const Info*> indexByName(const Info (&table)[N]) {
  std::unordered_map<std::string_view, const Info*> index;
  index.reserve(N);
  for (const Info& info : table) index.emplace(info.name, &info);
  return index;
}

template <class Map>
auto lookup(const Map& index, std::string_view name) -> typename Map::mapped_type {
  const auto found = index.find(name);
  return found == index.end() ? nullptr : found->second;
}

}  // namespace

std::span<const PropertyInfo> driverProperties() { return propertyTable; }
std::span<const MethodInfo> driverMethods() { return methodTable; }

const PropertyInfo& propertyInfo(PropertyId id) { return propertyTable[std::size_t(id)]; }
const MethodInfo& methodInfo(MethodId id) { return methodTable[std::size_t(id)]; }

const PropertyInfo* findProperty(std::string_view name) {
  // Built once on the first lookup; a static local's initialisation is thread-safe.
  static const auto index = indexByName(propertyTable);
  return lookup(index, name);
}

const MethodInfo* findMethod(std::string_view name) {
  static const auto index = indexByName(methodTable);
  return lookup(index, name);
}
