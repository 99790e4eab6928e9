#pragma once

#include <QString>

#include <mutex>

namespace Enrolla {

// A text one thread writes and another reads: every copy in or out holds the lock.
class TThreadString {
 public:
  QString GetValue() const;
  void SetValue(const QString& value);

 private:
  QString FValue;
  mutable std::mutex FLock;
};

}  // namespace Enrolla
