#pragma once

#include "FormDeclarations.h"
#include "TPage.h"

#include <QString>

class QLineEdit;
class QrCodeBox;
class ReportMemo;

// "Tillo": payments by QR code through the driver's payment service client: a payment
// with a code of its own or on the cash-register link, its status, cancel and refund, a
// new cash-register link, the code on screen and on the register's tape. The service's
// address and key are the driver's settings, not fields of the page.
class TfmTillo : public TPage {
  Q_OBJECT

 public:
  explicit TfmTillo(QWidget* parent = nullptr);

  void UpdatePage() override;
  void UpdateObject() override;

  // The text of the last QR code drawn; empty until one is drawn.
  const QString& lastQrText() const { return FQrText; }

 private:
  void createPayData();
  void createPayDataByCode();
  void payStatus();
  void cancel();
  void refund();
  void createCashRegisterCode();
  void printQr();
  void printAmountLine();
  void DrawQr(const QString& text);
  void showIdentifiers();
  void logLine(const QString& line);
  void logResponse();
  void logStatus();

  QLineEdit* edtSum = nullptr;
  QLineEdit* edtServerPaymentID = nullptr;
  QLineEdit* edtClientPaymentID = nullptr;
  QLineEdit* edtCashRegisterCode = nullptr;
  QrCodeBox* pbQr = nullptr;
  ReportMemo* memResult = nullptr;
  QString FQrText;
};
