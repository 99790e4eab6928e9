#pragma once

#include "RegisterFixture.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

// A register whose debug storage is taken back to its first phase (unless a test wants
// the demonstration registration a new register comes with), with helpers to register
// it, read its state and move its clock.
class FiscalTest : public RegisterTest {
 public:
  static constexpr const char16_t* Inn = u"1234567894";

  QString registerSerial();
  // FNResetState: the storage back to phase 1.
  void resetStorage();
  // Registration inputs with the system administrator's password: the INN, the RNM made
  // for it and this register (sequence number 7 unless given), the tax systems and work
  // modes.
  wire::Properties registration(const QString& inn = QString::fromUtf16(Inn), int taxType = 1,
                                int workMode = 0);
  wire::Properties registrationWithRnm(const QString& inn, const QString& rnm, int taxType = 1);
  // A storage in phase 3 under Inn.
  void registerStorage();

  int lifeState();
  std::uint32_t lastDocumentNumber();
  // A settlement-state report: the simplest document to issue in fiscal mode.
  std::uint32_t issueReport();

  void setTime(const QTime& time);
  void moveDays(int days);
  QDateTime deviceNow();
  void setOfd(bool enabled, int delaySeconds);
};
