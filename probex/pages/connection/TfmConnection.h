#pragma once

#include "TPage.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class TFerox;

// "Связь": the driver's exchange parameters, connecting and disconnecting, and the waits.
// No action checks a result: every call runs and the last code is what the panel shows.
class TfmConnection : public TPage {
  Q_OBJECT

 public:
  explicit TfmConnection(QWidget* parent = nullptr);

  void Initialize() override;
  // "Устройство подключено" follows the driver's Connected.
  void UpdatePage() override;

 protected:
  // Each time the page is shown the exchange fields follow the driver's settings.
  void showEvent(QShowEvent* event) override;

 private:
  void createFields();
  void createButtons();
  void enableTcpFields();
  void showDecodedTcpPort();
  void showExchangeSettings();

  std::int32_t selectedInterface() const;
  std::int32_t decodedTcpPort() const;

  void getExchangeParam();
  void setExchangeParam();
  void connectDevice();
  void setConnected();
  void waitWith(std::int32_t (TFerox::*wait)());

  QComboBox* cbInterface;
  QComboBox* cbComNumber;
  QComboBox* cbBaudRate;
  QSpinBox* seTimeout;
  QLabel* lblTCPPortCode;
  QSpinBox* seTCPPortCode;
  QLabel* lblTCPPort;
  QLineEdit* edtTCPPort;
  QCheckBox* chbConnected;
  QSpinBox* seConnectionTimeout;
};
