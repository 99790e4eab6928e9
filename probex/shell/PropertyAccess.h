#pragma once

#include "DriverSurface.h"

class PropertyBag;

// Where bound fields send their values and outputs read theirs: the driver's properties,
// or a property bag standing in for them where no control is wanted.
class PropertyAccess {
 public:
  virtual ~PropertyAccess() = default;
  virtual void set(PropertyId id, const DriverValue& value) = 0;
  virtual DriverValue get(PropertyId id) = 0;
};

// The properties of the program's driver (Driver()).
class DriverProperties final : public PropertyAccess {
 public:
  void set(PropertyId id, const DriverValue& value) override;
  DriverValue get(PropertyId id) override;
};

class BagProperties final : public PropertyAccess {
 public:
  explicit BagProperties(PropertyBag& bag) : bag_(bag) {}
  void set(PropertyId id, const DriverValue& value) override;
  DriverValue get(PropertyId id) override;

 private:
  PropertyBag& bag_;
};
