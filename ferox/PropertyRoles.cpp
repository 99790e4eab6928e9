#include "PropertyRoles.h"

#include <cstddef>

namespace {

// The role column of the surface table, in the order of PropertyId.
constexpr PropertyRole roles[] = {
#define FEROX_PROPERTY(name, type, access, role) PropertyRole::role,
#define FEROX_METHOD(name)
#include "DriverSurface.def"
#undef FEROX_PROPERTY
#undef FEROX_METHOD
};

}  // namespace

PropertyRole propertyRole(PropertyId id) { return roles[std::size_t(id)]; }
