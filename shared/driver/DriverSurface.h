/*
 * Declares the driver's surface: the ids of its properties and methods, generated from
 * DriverSurface.def, and what each is.
 */
#pragma once

#include "DriverValue.h"

#include <span>
#include <string_view>

// Lookups over the surface table (DriverSurface.def).

enum class PropertyId {
// One enumerator per FEROX_PROPERTY line, in file order, so that an id's value is its index in
// driverProperties().
#define FEROX_PROPERTY(name, type, access, role) name,
#define FEROX_METHOD(name)
#include "DriverSurface.def"
#undef FEROX_PROPERTY
#undef FEROX_METHOD
};

enum class MethodId {
#define FEROX_PROPERTY(name, type, access, role)
#define FEROX_METHOD(name) name,
#include "DriverSurface.def"
#undef FEROX_PROPERTY
#undef FEROX_METHOD
};

// The type decides the kind of value a property holds (coerceTo); readOnly is true only for access
// RO.
struct PropertyInfo {
  PropertyId id;
  std::string_view name;
  PropertyType type;
  bool readOnly;
};

struct MethodInfo {
  MethodId id;
  std::string_view name;
};

// In definition order, each entry's id matching its position.
std::span<const PropertyInfo> driverProperties();
std::span<const MethodInfo> driverMethods();

const PropertyInfo& propertyInfo(PropertyId id);
const MethodInfo& methodInfo(MethodId id);

// nullptr when the name is not on the surface; names are case-sensitive.
const PropertyInfo* findProperty(std::string_view name);
const MethodInfo* findMethod(std::string_view name);
