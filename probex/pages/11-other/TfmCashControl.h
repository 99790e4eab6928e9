#pragma once

#include "CashControlListener.h"
#include "TPage.h"


class QCheckBox;
class QLabel;
class QLineEdit;
class ReportMemo;
class QPushButton;
class QRadioButton;

// "CashControl": listens on a TCP or UDP port for what a register sends and logs it,
// counting the lines. Nothing here calls the driver.
class TfmCashControl : public TPage {
  Q_OBJECT

 public:
  // The log keeps at most this many characters; older lines make way for new ones.
  static constexpr int MaxMemoCharacters = 1'000'000;

  explicit TfmCashControl(QWidget* parent = nullptr);

  const CashControlListener& listener() const { return *FListener; }

 private:
  void openPort();
  void closePort();
  void save();
  void dataReceived(const QByteArray& data);
  void showText(const QString& text);
  void trimMemo();
  void showPortButtons();
  std::uint16_t chosenPort() const;

  ReportMemo* Memo;
  QRadioButton* rbTCP;
  QRadioButton* rbUDP;
  QLineEdit* edtPort;
  QCheckBox* chbShowData;
  QCheckBox* chbCP866;
  QLabel* lblLineCount;
  QPushButton* btnOpenPort;
  QPushButton* btnClosePort;
  CashControlListener* FListener;
  qint64 FLineCount = 0;
};
