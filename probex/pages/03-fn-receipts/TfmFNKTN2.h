#pragma once

#include "TPage.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class ReportMemo;
struct MarkingCheckValues;

// "КТ 2": a marking code sent and classified, checked by the storage and the marking
// service with the planned status of the item, accepted or declined; the storage's
// marking work status; its sale notifications read block by block and confirmed.
class TfmFNKTN2 : public TPage {
  Q_OBJECT

 public:
  explicit TfmFNKTN2(QWidget* parent = nullptr);

  void UpdatePage() override;

 private:
  void UpdateForm();
  void showSeparatorsAsText();
  int itemStatus() const;
  void loadCode();
  QString collectTagHex();
  MarkingCheckValues checkValues();
  void sendAndRecognise();
  void checkMarkingCode();
  void acceptOrDecline(bool accept);
  void clearBuffer();
  void readWorkStatus();
  void readExchangeStatus();
  void beginReadNotifications();
  void readNotificationBlock();
  void readWholeNotification();
  void confirmNotification();
  void show(const QStringList& lines);

  QPlainTextEdit* memBarcode;
  QRadioButton* rbASCII;
  QRadioButton* rbHEX;
  QComboBox* cbItemStatus;
  QComboBox* cbMeasureUnit;
  QLineEdit* edtQuantity;
  QCheckBox* chkDivisionalQuantity;
  QLineEdit* edtNumerator;
  QLineEdit* edtDenominator;
  QCheckBox* chkOSUSign;
  QCheckBox* chkSeparateKT;
  QLineEdit* edtNotificationNumber;
  QLineEdit* edtCheckSum;
  ReportMemo* memResult;
};
