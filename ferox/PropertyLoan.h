#pragma once

#include "PropertyBag.h"

#include <initializer_list>
#include <utility>
#include <vector>

// A method the control builds from several device calls uses some of the caller's
// properties as its own inputs; a loan gives them back as they were when it ends, so the
// caller finds what it set and the device gets it again with the next call.
class PropertyLoan {
 public:
  PropertyLoan(PropertyBag& properties, std::initializer_list<PropertyId> ids)
      : properties_(properties) {
    for (const PropertyId id : ids) saved_.emplace_back(id, properties.get(id));
  }
  ~PropertyLoan() {
    for (const auto& [id, value] : saved_) properties_.set(id, value);
  }
  PropertyLoan(const PropertyLoan&) = delete;
  PropertyLoan& operator=(const PropertyLoan&) = delete;

 private:
  PropertyBag& properties_;
  std::vector<std::pair<PropertyId, DriverValue>> saved_;
};
