/*
 * Edits the fiscal data operator's connection details before the wizard uses them. On showing, the
 * page lists the XML templates and fills each field from the registration parameters, reading the
 * register's tables where those are empty; it keeps that state as the default. Choosing a template
 * replaces the fields, choosing the first entry brings the default back, and saving a template
 * rebuilds the list. Next validates the fields, copies them into the controller's RegParams,
 * writes the connection at once only in OFD setting mode, and moves on. FFilled keeps index
 * changes caused by refilling the combo from acting as choices.
 */
#include "TfmOFDParams.h"

#include "DeviceTables.h"
#include "FeroxError.h"
#include "LabelledComboBox.h"
#include "MessageBoxes.h"
#include "OFDConnection.h"
#include "RegParamsCheck.h"
#include "RegisterTables.h"
#include "RegistrationForm.h"
#include "RegistrationTexts.h"
#include "TController.h"
#include "TaxpayerNumber.h"
#include "WizardStep.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

namespace Enrolla {
namespace {

// Item 0 of the template combo. Index 0 maps to the default fields, and index n maps to
// FFileList[n-1].
const QString NoTemplate = QStringLiteral("--Выбрать шаблон--");
const QString TemplateFilter = QStringLiteral("Шаблоны ОФД (*.xml)");

// A port typed into a field: 0 when it is no port.
std::int32_t portOf(const QString& text) {
  // The text is trimmed before conversion. " 8080 " gives 8080, while "0", "70000" or "abc" give
  // 0, which the callers treat as no port.
  bool ok = false;
  const int port = text.trimmed().toInt(&ok);
  return ok && port >= 1 && port <= 65535 ? port : 0;
}

// Checks presence through requireValue first, then throws FeroxError naming the field when portOf
// rejects the text.
void requirePort(const QString& text, const QString& name) {
  requireValue(text, name);
  if (portOf(text) == 0)
    throw FeroxError(QStringLiteral("\"%1\": введите число от 1 до 65535").arg(name));
}

// Reverses portOf for display. A port of 0 shows as an empty field, so fill in ReadFromKKT falls
// back to reading the table.
QString portText(std::int32_t port) { return port > 0 ? QString::number(port) : QString(); }

}  // namespace

TfmOFDParams::TfmOFDParams(QWidget* parent)
    : TParamPage(PageClass::TfmOFDParams, parent),
      cbTemplate(new LabelledComboBox),
      btnOpenTemplate(new QPushButton(QStringLiteral("Открыть шаблон..."))),
      btnSaveTemplate(new QPushButton(QStringLiteral("Сохранить шаблон..."))) {
  auto* grid = new QGridLayout;
  edtOFDServer = addEdit(*grid, "edtOFDServer", QStringLiteral("Сервер ОФД (URL):"), 64);
  edtOFDPort = addEdit(*grid, "edtOFDPort", QStringLiteral("Порт сервера ОФД:"), 5);
  edtOFDName = addEdit(*grid, "edtOFDName", QStringLiteral("Имя ОФД:"), 256);
  edtOFDUrl = addEdit(*grid, "edtOFDUrl", QStringLiteral("URL ОФД:"), 64);
  edtINNOFD = addEdit(*grid, "edtINNOFD", QStringLiteral("ИНН ОФД:"), 12);
  edtTaxOfficeURL = addEdit(*grid, "edtTaxOfficeURL", QStringLiteral("URL налог. органа:"), 64);
  edtServerKM = addEdit(*grid, "edtServerKM", QStringLiteral("Сервер КМ:"), 64);
  edtPortKM = addEdit(*grid, "edtPortKM", QStringLiteral("Порт сервера КМ:"), 5);
  edtSenderEmail = addEdit(*grid, "edtSenderEmail", QStringLiteral("E-mail отправителя:"), 64);
  // Ports are range-checked again in Validate through requirePort.
  for (QLineEdit* digits : {edtOFDPort, edtPortKM, edtINNOFD}) acceptDigitsOnly(*digits);
  cbTemplate->setObjectName(QStringLiteral("cbTemplate"));
  auto* templateLabel = new QLabel(QStringLiteral("Шаблоны:"));
  templateLabel->setBuddy(cbTemplate);
  btnOpenTemplate->setObjectName(QStringLiteral("btnOpenTemplate"));
  btnSaveTemplate->setObjectName(QStringLiteral("btnSaveTemplate"));
  auto* templates = new QHBoxLayout;
  templates->addWidget(templateLabel);
  templates->addWidget(cbTemplate, 1);
  templates->addWidget(btnOpenTemplate);
  templates->addWidget(btnSaveTemplate);
  grid->setColumnStretch(1, 1);
  auto* column = new QVBoxLayout(this);
  column->addLayout(templates);
  column->addLayout(grid);
  column->addStretch(1);

  // FFilled is false while FormShow and SaveTemplate rebuild the list. Without it, the clear and
  // the reset to index 0 there would overwrite the fields with the default or a template.
  connect(cbTemplate, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (FFilled) runWizardStep(this, [this, index] { TemplateChosen(index); });
  });
  connect(btnOpenTemplate, &QPushButton::clicked, this,
          [this] { runWizardStep(this, [this] { OpenTemplate(); }); });
  connect(btnSaveTemplate, &QPushButton::clicked, this,
          [this] { runWizardStep(this, [this] { SaveTemplate(); }); });
}

// The brace list sets OFDTemplate's members by position, so this order must follow the struct's.
// SetFields assigns the same members by name.
OFDTemplate TfmOFDParams::Fields() const {
  return {edtOFDServer->text(), edtOFDPort->text(), edtOFDName->text(),
          edtOFDUrl->text(),    edtINNOFD->text(),  edtTaxOfficeURL->text(),
          edtServerKM->text(),  edtPortKM->text(),  edtSenderEmail->text()};
}

void TfmOFDParams::SetFields(const OFDTemplate& fields) {
  edtOFDServer->setText(fields.OFDServer);
  edtOFDPort->setText(fields.OFDPort);
  edtOFDName->setText(fields.OFDName);
  edtOFDUrl->setText(fields.OFDUrl);
  edtINNOFD->setText(fields.INNOFD);
  edtTaxOfficeURL->setText(fields.TaxOfficeURL);
  edtServerKM->setText(fields.ServerKM);
  edtPortKM->setText(fields.PortKM);
  edtSenderEmail->setText(fields.SenderEmail);
}

// The combo items and FFileList stay parallel: item i+1 shows FFileList[i] without its folder and
// extension.
void TfmOFDParams::FillTemplateList() {
  FFileList = OFDTemplateFiles(OFDTemplateFolder());
  cbTemplate->clear();
  cbTemplate->addItem(NoTemplate);
  for (const QString& file : FFileList) cbTemplate->addItem(QFileInfo(file).completeBaseName());
  cbTemplate->setCurrentIndex(0);
}

// Order matters here. The list is refilled with FFilled off, the fields are read, and only then
// are they saved as the default, so index 0 restores the values shown on entry.
void TfmOFDParams::FormShow() {
  FFilled = false;
  FillTemplateList();
  const TRegParams& params = Controller().RegParams;
  // Server and port are editable only when OFD exchange is on, and the KM fields only for the
  // marking format. Validate checks them under the same conditions.
  enableWithLabel(*edtOFDServer, params.OFDEnabled);
  enableWithLabel(*edtOFDPort, params.OFDEnabled);
  enableWithLabel(*edtServerKM, params.FFD == FormatWithMarking);
  enableWithLabel(*edtPortKM, params.FFD == FormatWithMarking);
  ReadFromKKT();
  SaveDefParams();
  FFilled = true;
}

void TfmOFDParams::ReadFromKKT() {
  const TRegParams& p = Controller().RegParams;
  // The reader lambda runs only when value is empty, so no table is read for a field that
  // RegParams already holds.
  const auto fill = [](QLineEdit* edit, const QString& value,
                       const std::function<QString()>& read) {
    edit->setText(value.isEmpty() ? read() : value);
  };
  using namespace register_tables;
  // With OFD off, the server and port fields are not refilled.
  if (p.OFDEnabled) {
    fill(edtOFDServer, p.OFDServer,
         [] { return ReadTableStr(OfdServer.table, 1, OfdServer.field); });
    fill(edtOFDPort, portText(p.OFDPort),
         [] { return portText(ReadTableInt(OfdPort.table, 1, OfdPort.field)); });
  }
  fill(edtOFDName, p.OFDName, [] { return ReadTableStr(OfdName.table, 1, OfdName.field); });
  fill(edtOFDUrl, p.OFDUrl, [] { return ReadTableStr(OfdSite.table, 1, OfdSite.field); });
  fill(edtINNOFD, p.OFDINN, [] { return ReadTableStr(OfdInn.table, 1, OfdInn.field); });
  fill(edtSenderEmail, p.SenderEmail,
       [] { return ReadTableStrOpt(SenderEmail.table, 1, SenderEmail.field); });
  // The tax site falls back to the official URL constant instead of a register table.
  if (p.TaxOfficeURL.isEmpty())
    edtTaxOfficeURL->setText(OfficialTaxSiteURL.toString());
  else
    edtTaxOfficeURL->setText(p.TaxOfficeURL);
  // From here on, only the marking format's KM server and port are read, each only when RegParams
  // has none.
  if (p.FFD != FormatWithMarking) return;
  if (p.ServerKM.isEmpty()) edtServerKM->setText(ReadTableStr(KmServer.table, 1, KmServer.field));
  if (p.PortKM == 0) edtPortKM->setText(portText(ReadTableInt(KmPort.table, 1, KmPort.field)));
}

void TfmOFDParams::SaveDefParams() { FDefRegParams = Fields(); }

void TfmOFDParams::RestoreDefParams() { SetFields(FDefRegParams); }

// Index 0, or -1 after a clear, restores the default. Index 3 loads FFileList[2], and an index
// past the list changes nothing.
void TfmOFDParams::TemplateChosen(int index) {
  if (index <= 0) {
    RestoreDefParams();
    return;
  }
  if (index - 1 < FFileList.size()) SetFields(LoadOFDTemplate(FFileList[index - 1]));
}

// A cancelled dialog gives an empty optional and leaves the fields and the combo's selection as
// they were.
void TfmOFDParams::OpenTemplate() {
  const auto file = MessageBoxes::chooseFile(this, {.mode = MessageBoxes::FileMode::Open,
                                                    .caption = QStringLiteral("Открыть шаблон"),
                                                    .fileName = OFDTemplateFolder(),
                                                    .filter = TemplateFilter,
                                                    .defaultSuffix = QStringLiteral("xml")});
  if (file) SetFields(LoadOFDTemplate(*file));
}

// After saving, the list is rebuilt with FFilled off. The new file then appears without the reset
// to index 0 restoring the default over the fields just saved.
void TfmOFDParams::SaveTemplate() {
  const auto file = MessageBoxes::chooseFile(this, {.mode = MessageBoxes::FileMode::Save,
                                                    .caption = QStringLiteral("Сохранить шаблон"),
                                                    .fileName = OFDTemplateFolder(),
                                                    .filter = TemplateFilter,
                                                    .defaultSuffix = QStringLiteral("xml")});
  if (!file) return;
  SaveOFDTemplate(Fields(), *file);
  FFilled = false;
  FillTemplateList();
  FFilled = true;
}

// Each check throws on its first failure, so the user sees one message at a time, and the order of
// the checks decides which message comes first.
void TfmOFDParams::Validate() {
  const TRegParams& p = Controller().RegParams;
  if (p.OFDEnabled) {
    requireValue(edtOFDServer->text(), QStringLiteral("Сервер ОФД"));
    requirePort(edtOFDPort->text(), QStringLiteral("Порт сервера ОФД"));
  }
  requireValue(edtOFDName->text(), QStringLiteral("Имя ОФД"));
  requireValue(edtOFDUrl->text(), QStringLiteral("URL ОФД"));
  requireValue(edtINNOFD->text(), QStringLiteral("ИНН ОФД"));
  requireValue(edtTaxOfficeURL->text(), QStringLiteral("URL налог. органа"));
  // A tax site other than the official one passes only after the user confirms. Declining throws,
  // so Next stops before anything is copied.
  if (edtTaxOfficeURL->text() != OfficialTaxSiteURL &&
      !askWarning(this, QStringLiteral("Внимание!"),
                  QStringLiteral("URL налогового органа отличается от \r\n\"%1\"\r\nПродолжить?")
                      .arg(OfficialTaxSiteURL)))
    throw FeroxError(QStringLiteral("Исправьте URL налогового органа"));
  if (p.FFD == FormatWithMarking) {
    requireValue(edtServerKM->text(), QStringLiteral("Сервер KM"));
    requirePort(edtPortKM->text(), QStringLiteral("Порт сервера KM"));
  }
  requireValue(edtSenderEmail->text(), QStringLiteral("E-mail отправителя"));
  if (!isEmailAddress(edtSenderEmail->text()))
    throw FeroxError(QStringLiteral("Введен некорректный E-mail отправителя"));
  // The INN check runs last, on the trimmed text.
  if (!CheckINN(edtINNOFD->text().trimmed()))
    throw FeroxError(QStringLiteral("ИНН ОФД не валидный!"));
}

// Copies every field, including those disabled on this page. A port field that is empty or out of
// range is stored as 0 through portOf.
void TfmOFDParams::SaveToKKT() {
  TRegParams& p = Controller().RegParams;
  p.OFDServer = edtOFDServer->text();
  p.OFDPort = portOf(edtOFDPort->text());
  p.OFDName = edtOFDName->text();
  p.OFDUrl = edtOFDUrl->text();
  p.OFDINN = edtINNOFD->text();
  p.TaxOfficeURL = edtTaxOfficeURL->text();
  p.ServerKM = edtServerKM->text();
  p.PortKM = portOf(edtPortKM->text());
  p.SenderEmail = edtSenderEmail->text();
}

// Validate runs before SaveToKKT, so a throw leaves RegParams unchanged.
void TfmOFDParams::Next() {
  Validate();
  SaveToKKT();
  // The OFD setup writes the servers here, so that the connection checks that follow
  // reach the operator the user gave; a registration writes them with the rest.
  if (Controller().IsOFDSettingMode) WriteOFDConnection(Controller().RegParams);
  MoveOn(Controller().flowState());
}

}  // namespace Enrolla
