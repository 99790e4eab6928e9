/*
 * Builds the driver's properties dialog from two pages. The connection page holds the connection
 * properties and the payment and receipt-database service settings; the virtual register page
 * talks to the register over the connection as currently edited, not as saved. Values go in
 * through showValues and come out through applyTo and services. showSettingsDialog runs the dialog
 * modally and, only on OK, writes both back to the caller and saves them. A change to any
 * connection field resets what the virtual register page has read, and selecting its tab tells the
 * page it is shown.
 */
#include "SettingsDialog.h"

#include "BaudRates.h"
#include "ControlSettings.h"
#include "LabelledComboBox.h"
#include "LinkFactory.h"
#include "PortMap.h"
#include "ResultCodes.h"
#include "ShowSettingsDialog.h"
#include "VirtualRegisterPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QThread>
#include <QVBoxLayout>

#include <limits>
#include <map>

namespace {

// 600000 ms, ten minutes: the upper bound of every timeout field.
constexpr int maxTimeoutMs = 600000;

QSpinBox* spinBox(const char* objectName, int minimum, int maximum, const QString& suffix = {}) {
  auto* box = new QSpinBox;
  box->setObjectName(QLatin1String(objectName));
  box->setRange(minimum, maximum);
  box->setSuffix(suffix);
  return box;
}

// findData gives -1 for a value that is not in the list, which leaves the box with no selection;
// applyTo then keeps the property's old value.
void selectData(QComboBox* box, int value) { box->setCurrentIndex(box->findData(value)); }

}  // namespace

FeroxSettingsDialog::FeroxSettingsDialog(const PropertyBag& properties,
                                         const ServiceSettings& services, RegisterAccess access,
                                         QWidget* parent)
    : QDialog(parent), shown_(properties) {
  setObjectName(QStringLiteral("FeroxSettingsDialog"));
  setWindowTitle(QStringLiteral("Свойства драйвера Ferox"));
  buildFields(std::move(access));
  showValues(properties, services);
  updateEnabled();
  // showValues runs after the change signals are connected, and setText does not emit textEdited.
  // This call makes the page start from the shown connection whichever signals did or did not
  // fire.
  virtualRegister_->connectionChanged();
}

void FeroxSettingsDialog::buildFields(RegisterAccess access) {
  pages_ = new QTabWidget;
  pages_->setObjectName(QStringLiteral("pcSettings"));
  pages_->addTab(connectionPage(), QStringLiteral("Подключение"));
  // With no factory given, links come from the standard factory over the saved embedded register's
  // state directory.
  if (!access.factory) access.factory = standardLinkFactory(savedEmbeddedStateDir());
  virtualRegister_ = new VirtualRegisterPage(
      std::move(access.factory),
      [this] {
        // The page asks for its connection on each use: a copy of the shown properties with the
        // dialog's current fields applied, so nothing reaches the caller's properties before OK.
        PropertyBag connection = shown_;
        applyTo(connection);
        return connection;
      },
      std::move(access.beforeUse));
  pages_->addTab(virtualRegister_, QStringLiteral("Виртуальная ККТ"));

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->setObjectName(QStringLiteral("buttonBox"));
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_);
  layout->addWidget(buttons);

  // connectionType_ and the other fields exist here because connectionPage() ran in the first
  // addTab call.
  connect(connectionType_, &QComboBox::currentIndexChanged, this,
          &FeroxSettingsDialog::updateEnabled);
  connect(useIPAddress_, &QCheckBox::toggled, this, &FeroxSettingsDialog::updateEnabled);
  // What the page read belongs to the connection it was read over.
  const auto connectionChanged = [this] { virtualRegister_->connectionChanged(); };
  for (QComboBox* box : {connectionType_, comNumber_, baudRate_})
    connect(box, &QComboBox::currentIndexChanged, this, connectionChanged);
  for (QLineEdit* edit : {computerName_, ipAddress_})
    connect(edit, &QLineEdit::textEdited, this, connectionChanged);
  connect(useIPAddress_, &QCheckBox::toggled, this, connectionChanged);
  connect(tcpPort_, &QSpinBox::valueChanged, this, connectionChanged);
  // Only switching to the virtual register tab notifies the page; switching away does nothing.
  connect(pages_, &QTabWidget::currentChanged, this, [this](int index) {
    if (pages_->widget(index) == virtualRegister_) virtualRegister_->shown();
  });
}

QWidget* FeroxSettingsDialog::connectionPage() {
  connectionType_ = new LabelledComboBox;
  connectionType_->setObjectName(QStringLiteral("cbConnectionType"));
  connectionType_->addItem(QStringLiteral("Последовательный порт"), connection::Serial);
  connectionType_->addItem(QStringLiteral("TCP-сокет"), connection::Tcp);
  connectionType_->addItem(QStringLiteral("Встроенная виртуальная ККТ"), connection::Embedded);

  comNumber_ = new LabelledComboBox;
  comNumber_->setObjectName(QStringLiteral("cbComNumber"));
  std::map<int, QString> mapped;
  // Every number in range is offered whether or not it is mapped, with the number as the item's
  // data; mapped numbers show their device path beside it.
  for (const SerialPortEntry& entry : serialPortMap()) mapped[entry.comNumber] = entry.path;
  for (int number = MinComNumber; number <= MaxComNumber; ++number) {
    const auto path = mapped.find(number);
    comNumber_->addItem(path == mapped.end()
                            ? QStringLiteral("COM%1").arg(number)
                            : QStringLiteral("COM%1 (%2)").arg(number).arg(path->second),
                        number);
  }

  baudRate_ = new LabelledComboBox;
  baudRate_->setObjectName(QStringLiteral("cbBaudRate"));
  // The item's data is the index into baudRateTable, which is what BaudRate stores; the text shows
  // the rate itself.
  for (int code = 0; code < int(baudRateTable.size()); ++code)
    baudRate_->addItem(QString::number(baudRateTable[std::size_t(code)]), code);

  computerName_ = new QLineEdit;
  computerName_->setObjectName(QStringLiteral("edtComputerName"));
  useIPAddress_ = new QCheckBox(QStringLiteral("Подключаться по IP-адресу"));
  useIPAddress_->setObjectName(QStringLiteral("chkUseIPAddress"));
  ipAddress_ = new QLineEdit;
  ipAddress_->setObjectName(QStringLiteral("edtIPAddress"));
  tcpPort_ = spinBox("seTCPPort", 1, 65535);
  const QString ms = QStringLiteral(" мс");
  timeout_ = spinBox("seTimeout", 0, maxTimeoutMs, ms);
  tcpConnectionTimeout_ = spinBox("seTCPConnectionTimeout", 0, maxTimeoutMs, ms);
  connectionTimeout_ = spinBox("seConnectionTimeout", 0, maxTimeoutMs, ms);
  password_ = spinBox("sePassword", 0, std::numeric_limits<int>::max());
  const auto lineEdit = [](const char* objectName) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QLatin1String(objectName));
    return edit;
  };
  paymentServiceAddress_ = lineEdit("edtTilloServerAddress");
  paymentServiceAddress_->setPlaceholderText(QStringLiteral("http://127.0.0.1:8093"));
  paymentDeviceKey_ = lineEdit("edtTilloDeviceKey");
  paymentTimeout_ = spinBox("seTilloTimeout", 1, maxTimeoutMs, ms);
  cashRegisterCode_ = lineEdit("edtTilloCashRegisterCode");
  receiptDatabaseFolder_ = lineEdit("edtDBFilePath");

  auto* form = new QFormLayout;
  // The caption is the field's buddy, so the & shortcut in its label moves focus to the field.
  const auto addRow = [](QFormLayout* rows, const QString& label, QWidget* field) {
    auto* caption = new QLabel(label);
    caption->setBuddy(field);
    rows->addRow(caption, field);
  };
  addRow(form, QStringLiteral("&Тип подключения:"), connectionType_);
  addRow(form, QStringLiteral("&Порт:"), comNumber_);
  addRow(form, QStringLiteral("&Скорость:"), baudRate_);
  addRow(form, QStringLiteral("&Имя компьютера:"), computerName_);
  form->addRow(QString(), useIPAddress_);
  addRow(form, QStringLiteral("IP-&адрес:"), ipAddress_);
  addRow(form, QStringLiteral("TCP-п&орт:"), tcpPort_);
  addRow(form, QStringLiteral("Тай&маут ответа:"), timeout_);
  addRow(form, QStringLiteral("Таймаут &подключения TCP:"), tcpConnectionTimeout_);
  addRow(form, QStringLiteral("Таймаут о&жидания:"), connectionTimeout_);
  addRow(form, QStringLiteral("Паро&ль:"), password_);

  // Each group box becomes a full-width row of the main form and gets a form of its own for its
  // rows.
  const auto section = [&](const QString& title, const char* objectName) {
    auto* box = new QGroupBox(title);
    box->setObjectName(QLatin1String(objectName));
    auto* rows = new QFormLayout(box);
    form->addRow(box);
    return rows;
  };
  QFormLayout* payments = section(QStringLiteral("Доп. параметры - Tillo"), "gbTillo");
  addRow(payments, QStringLiteral("Адрес сервиса оплаты:"), paymentServiceAddress_);
  addRow(payments, QStringLiteral("Ключ устройства:"), paymentDeviceKey_);
  addRow(payments, QStringLiteral("Таймаут сервиса оплаты:"), paymentTimeout_);
  addRow(payments, QStringLiteral("Кассовая ссылка:"), cashRegisterCode_);
  QFormLayout* receipts = section(QStringLiteral("Доп. параметры - БД чеков"), "gbReceiptDatabase");
  addRow(receipts, QStringLiteral("Путь к файлам БД:"), receiptDatabaseFolder_);

  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("tsConnection"));
  page->setLayout(form);
  return page;
}

void FeroxSettingsDialog::showValues(const PropertyBag& properties,
                                     const ServiceSettings& services) {
  selectData(connectionType_, properties.ConnectionType());
  selectData(comNumber_, properties.ComNumber());
  selectData(baudRate_, properties.BaudRate());
  computerName_->setText(properties.ComputerName());
  useIPAddress_->setChecked(properties.UseIPAddress());
  ipAddress_->setText(properties.IPAddress());
  tcpPort_->setValue(properties.TCPPort());
  timeout_->setValue(properties.Timeout());
  tcpConnectionTimeout_->setValue(properties.TCPConnectionTimeout());
  connectionTimeout_->setValue(properties.ConnectionTimeout());
  password_->setValue(properties.Password());
  paymentServiceAddress_->setText(services.paymentServiceAddress);
  paymentDeviceKey_->setText(services.paymentDeviceKey);
  paymentTimeout_->setValue(services.paymentTimeoutMs);
  cashRegisterCode_->setText(properties.TilloCashRegisterCode());
  receiptDatabaseFolder_->setText(services.receiptDatabaseFolder);
}

void FeroxSettingsDialog::updateEnabled() {
  // Serial fields are enabled only for a serial connection and TCP fields only for TCP; the
  // checkbox makes the computer name and the IP address exclusive. The embedded register enables
  // neither set, while the response timeout, the waiting timeout and the password stay enabled for
  // every type.
  const int type = connectionType_->currentData().toInt();
  const bool serial = type == connection::Serial;
  const bool tcp = type == connection::Tcp;
  comNumber_->setEnabled(serial);
  baudRate_->setEnabled(serial);
  useIPAddress_->setEnabled(tcp);
  computerName_->setEnabled(tcp && !useIPAddress_->isChecked());
  ipAddress_->setEnabled(tcp && useIPAddress_->isChecked());
  tcpPort_->setEnabled(tcp);
  tcpConnectionTimeout_->setEnabled(tcp);
}

void FeroxSettingsDialog::applyTo(PropertyBag& properties) const {
  // A value the dialog could not show (a connection type it does not offer, say) has no
  // selection and stays as it was.
  if (connectionType_->currentIndex() >= 0)
    properties.setConnectionType(connectionType_->currentData().toInt());
  if (comNumber_->currentIndex() >= 0) properties.setComNumber(comNumber_->currentData().toInt());
  if (baudRate_->currentIndex() >= 0) properties.setBaudRate(baudRate_->currentData().toInt());
  // Texts are trimmed, so surrounding spaces never reach the properties.
  properties.setComputerName(computerName_->text().trimmed());
  properties.setUseIPAddress(useIPAddress_->isChecked());
  properties.setIPAddress(ipAddress_->text().trimmed());
  properties.setTCPPort(tcpPort_->value());
  properties.setTimeout(timeout_->value());
  properties.setTCPConnectionTimeout(tcpConnectionTimeout_->value());
  properties.setConnectionTimeout(connectionTimeout_->value());
  properties.setPassword(password_->value());
  properties.setTilloCashRegisterCode(cashRegisterCode_->text().trimmed());
}

ServiceSettings FeroxSettingsDialog::services() const {
  // The values follow ServiceSettings' member order. The device key is kept as typed; the other
  // texts are trimmed.
  return {paymentServiceAddress_->text().trimmed(), paymentDeviceKey_->text(),
          paymentTimeout_->value(), receiptDatabaseFolder_->text().trimmed()};
}

std::int32_t showSettingsDialog(PropertyBag& properties, ServiceSettings& services,
                                LinkFactory linkFactory, std::function<void()> beforeUse) {
  const auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
  // Refused with NotSupported when there is no QApplication or the call is not on its thread,
  // since widgets can only be made there.
  if (!application || QThread::currentThread() != application->thread())
    return result::NotSupported;
  FeroxSettingsDialog dialog(properties, services, {std::move(linkFactory), std::move(beforeUse)},
                             QApplication::activeWindow());
  // Cancel still returns Ok, leaving properties and services untouched.
  if (dialog.exec() != QDialog::Accepted) return result::Ok;
  dialog.applyTo(properties);
  services = dialog.services();
  // Saving happens only after both of the caller's copies have been updated.
  saveControlSettings(properties);
  saveServiceSettings(services);
  return result::Ok;
}
