/*
 * Builds the part every network parameter page shares: four address fields and a port field, each
 * in a grid row under its label, plus an optional DHCP box whose state turns the address rows on
 * and off. A subclass adds its own rows through AddRow and Fields. It fills the fields from the
 * register with ShowWiredAddresses and reads typed values back through AddressOf and EnteredPort.
 * Those two return only a parsed value and otherwise throw FeroxError naming the field.
 * ReportWritten closes a write: it releases the driver and then shows the message.
 */
#include "NetworkParamsPage.h"

#include "FeroxError.h"
#include "IPv4Edit.h"
#include "MessageBoxes.h"
#include "WizardDriver.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace Enrolla {

namespace {

IPv4Edit* addressEdit(const char* name) {
  auto* edit = new IPv4Edit;
  edit->setObjectName(QLatin1String(name));
  return edit;
}

// The buddy link ties the label to its field, and the label's text is what AddressOf later uses to
// name the field in an error.
QLabel* labelFor(const char* name, const QString& text, QWidget* buddy) {
  auto* label = new QLabel(text);
  label->setObjectName(QLatin1String(name));
  label->setBuddy(buddy);
  return label;
}

// "IP адрес:" → "IP адрес".
QString fieldName(const QLabel& label) { return label.text().chopped(1); }

}  // namespace

// The fields are created in the initializer list, before the labels in the body, because each
// label needs its field as buddy. The port field starts as "7779".
TNetworkParamsPage::TNetworkParamsPage(PageClass pageClass, bool withDhcp, QWidget* parent)
    : TParamPage(pageClass, parent),
      ipStatic(addressEdit("ipStatic")),
      ipMask(addressEdit("ipMask")),
      ipGateway(addressEdit("ipGateway")),
      ipDNS(addressEdit("ipDNS")),
      edtTCPPort(new QLineEdit(QStringLiteral("7779"))),
      fields(new QGridLayout) {
  lblStatic = labelFor("lblStatic", QStringLiteral("IP адрес:"), ipStatic);
  lblMask = labelFor("lblMask", QStringLiteral("Маска:"), ipMask);
  lblGateway = labelFor("lblGateway", QStringLiteral("Шлюз:"), ipGateway);
  lblDNS = labelFor("lblDNS", QStringLiteral("DNS:"), ipDNS);
  edtTCPPort->setObjectName(QStringLiteral("edtTCPPort"));
  // The validator accepts at most five digits, so a value such as "70000" can still be typed.
  // EnteredPort checks the range when the value is read.
  edtTCPPort->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,5}")), edtTCPPort));
  lblTCPPort = labelFor("lblTCPPort", QStringLiteral("Порт:"), edtTCPPort);

  // Only the empty column 2 stretches, so the label and field columns keep their natural width and
  // the spare width goes to the right.
  fields->setColumnStretch(2, 1);
  // Without withDhcp, chkDHCP stays null, UsesDhcp reads false and the address rows stay enabled.
  if (withDhcp) {
    chkDHCP = new QCheckBox(QStringLiteral("Использовать DHCP"));
    chkDHCP->setObjectName(QStringLiteral("chkDHCP"));
    // The box starts checked, so the call to UpdateAddressFields at the end of the constructor
    // disables the address rows.
    chkDHCP->setChecked(true);
    fields->addWidget(chkDHCP, 0, 1);
    connect(chkDHCP, &QCheckBox::toggled, this, &TNetworkParamsPage::UpdateAddressFields);
  }
  // AddRow places each row below the last used one, so the DHCP box, when present, stays above the
  // address rows.
  AddRow(lblStatic, ipStatic);
  AddRow(lblMask, ipMask);
  AddRow(lblGateway, ipGateway);
  AddRow(lblDNS, ipDNS);
  AddRow(lblTCPPort, edtTCPPort);
  auto* column = new QVBoxLayout(this);
  column->addLayout(fields);
  column->addStretch(1);
  // Sets the enabled state once to match the box's initial value, since the toggled signal fires
  // only on later changes.
  UpdateAddressFields();
}

void TNetworkParamsPage::AddRow(QLabel* label, QWidget* field) {
  // rowCount gives the next free row, so a subclass's rows land after the shared ones.
  const int row = fields->rowCount();
  fields->addWidget(label, row, 0);
  fields->addWidget(field, row, 1);
}

bool TNetworkParamsPage::UsesDhcp() const { return chkDHCP && chkDHCP->isChecked(); }

void TNetworkParamsPage::UpdateAddressFields() {
  const bool enabled = !UsesDhcp();
  // The port and its label are not in this list, so they stay editable under DHCP.
  for (QWidget* widget : std::initializer_list<QWidget*>{lblStatic, ipStatic, lblMask, ipMask,
                                                        lblGateway, ipGateway, lblDNS, ipDNS})
    widget->setEnabled(enabled);
}

Octets TNetworkParamsPage::AddressOf(const IPv4Edit& edit, const QLabel& label) const {
  // If parsing fails, the error names the field by its label text without the trailing colon and
  // repeats what was typed.
  if (const auto octets = parseAddress(edit.text())) return *octets;
  throw FeroxError(QStringLiteral("Поле \"%1\": \"%2\" не является IP адресом (четыре числа "
                                  "от 0 до 255 через точку)")
                       .arg(fieldName(label), edit.text()));
}

std::int32_t TNetworkParamsPage::EnteredPort() const {
  if (const auto port = parsePort(edtTCPPort->text())) return *port;
  throw FeroxError(QStringLiteral("Порт должен быть числом от 1 до 65535"));
}

void TNetworkParamsPage::ShowWiredAddresses() {
  // Each address is read from its register table and shown in text form, and the port is read as a
  // number.
  ipStatic->setText(formatAddress(readAddress(register_tables::IpAddress)));
  ipGateway->setText(formatAddress(readAddress(register_tables::Gateway)));
  ipMask->setText(formatAddress(readAddress(register_tables::NetworkMask)));
  ipDNS->setText(formatAddress(readAddress(register_tables::Dns)));
  edtTCPPort->setText(QString::number(readNetworkInt(register_tables::ServerPort)));
}

void TNetworkParamsPage::ReportWritten(const QString& text) {
  // The driver is released before the modal box, which waits until the user closes it.
  DisconnectDriver();
  MessageBoxes::information(this, windowTitle(), text);
}

}  // namespace Enrolla
