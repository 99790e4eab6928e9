#pragma once

#include "CashControlListener.h"
#include "TPage.h"

#include <functional>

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
  // Asks for the file to save the log to; an empty name means the user cancelled.
  using SaveFileChooser = std::function<QString(QWidget* parent)>;

  // The log keeps at most this many characters; older lines make way for new ones.
  static constexpr int MaxMemoCharacters = 1'000'000;

  explicit TfmCashControl(QWidget* parent = nullptr);

  // Tests answer the file dialog themselves.
  void setSaveFileChooser(SaveFileChooser chooser) { FChooseSaveFile = std::move(chooser); }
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
  SaveFileChooser FChooseSaveFile;
};
