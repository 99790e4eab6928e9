/*
 * Every read copies the text and every write replaces it while holding the one mutex.
 */
#include "ThreadString.h"

namespace Enrolla {

QString TThreadString::GetValue() const {
  std::lock_guard lock(FLock);
  return FValue;
}

void TThreadString::SetValue(const QString& value) {
  std::lock_guard lock(FLock);
  FValue = value;
}

}  // namespace Enrolla
