#pragma once

#include "TPage.h"

#include <optional>

class PageForm;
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
  void createFields(PageForm& form);
  void createButtons(PageForm& form);
  void enableTcpFields();
  // Shows the port the driver holds, and its code.
  void showDriverTcpPort(std::int32_t port);
  void showDecodedTcpPort();
  void showExchangeSettings();

  // The port a connection from these fields goes to.
  std::int32_t tcpPortToSend() const;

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
  // The port the driver last gave the page, which the code field may still stand for.
  std::optional<std::int32_t> FDriverTcpPort;
};
