#include "TfmFNFiscalization.h"

#include "ErrorReporter.h"
#include "FNServiceTexts.h"
#include "FNStorageReports.h"
#include "FeroxError.h"
#include "FieldReaders.h"
#include "FieldValues.h"
#include "IntegerText.h"
#include "MessageBoxes.h"
#include "PageForm.h"
#include "PageTexts.h"
#include "ReportMemo.h"
#include "ResultCodes.h"
#include "StorageFields.h"
#include "TDriver.h"
#include "TaxpayerNumber.h"
#include "TfmReasonCodes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>

namespace {

// The tax boxes stand for bits 0, 1, 2, 4 and 5: the imputed income tax (bit 3) is gone.
const QList<int> TaxBits{0, 1, 2, 4, 5};
const QList<int> ByteBits{0, 1, 2, 3, 4, 5, 6, 7};
constexpr int AutomaticModeBit = 2;
// The modes that need a storage taking the extended conditions of use: catering,
// wholesale (work modes 6, 7) and the vending machine (extended mode 7).
constexpr int CateringBit = 6;
constexpr int WholesaleBit = 7;
constexpr int VendingBit = 7;

constexpr int RegionalTable = 17;
constexpr int TimeZoneField = 66;
constexpr int RegionalFormatVersionField = 17;
constexpr int ReregistrationTable = 18;
constexpr int WorkModeExField = 21;
constexpr int ChangeReasonsField = 22;
constexpr int OfdInnField = 12;
constexpr int AutomatTableParam = 75;
constexpr int ReportTimeout = 10000;
constexpr int FormatVersion105 = 2;  // above it the storage takes the change-reason set

const char OsuNote[] = "Требуется ФФД 1.2 и ФН с поддержкой ОСУ";

QString hexBytes(const QByteArray& bytes) {
  return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

}  // namespace

TfmFNFiscalization::TfmFNFiscalization(QWidget* parent) : TPage(parent) {
  PageForm form(*this, PageForm::Scrolling::Vertical);
  addFields(form);
  addModeBoxes(form);
  addButtons(form);
  UpdateForm();
}

void TfmFNFiscalization::addFields(PageForm& form) {
  cbINNType = form.add(Field::list(
      QStringLiteral("cbINNType"), QStringLiteral("Тип ИНН:"), {},
      QStringList{QStringLiteral("ИП (12 цифр)"), QStringLiteral("ЮР. лицо (10 цифр)")}));
  edtINN = form.add(Field::edit(QStringLiteral("edtINN"), QStringLiteral("ИНН:"), PropertyId::INN)
                        .text(QStringLiteral("123456789012")));
  acceptDigitKeysOnly(*edtINN);
  edtKKTRegistrationNumber =
      form.add(Field::edit(QStringLiteral("edtKKTRegistrationNumber"), QStringLiteral("РНМ ККТ:"),
                           PropertyId::KKTRegistrationNumber));
  edtAutomatNumber =
      form.add(Field::edit(QStringLiteral("edtAutomatNumber"), QStringLiteral("Номер автомата:")));
  // What the register is and whom it belongs to stand apart from what the report says.
  form.column();
  cbReportTypeInt = form.add(Field::list(
      QStringLiteral("cbReportTypeInt"), QStringLiteral("Тип отчета:"), PropertyId::ReportTypeInt,
      QStringList{
          QStringLiteral("Отчет о регистрации ККТ"),
          QStringLiteral("Отчет об изменении параметров регистрации ККТ в связи с заменой ФН"),
          QStringLiteral("Отчет об изменении параметров регистрации ККТ без замены ФН")}));
  cbReasonCode = form.add(Field::list(QStringLiteral("cbReasonCode"),
                                      QStringLiteral("Код причины перерегистрации:"),
                                      PropertyId::RegistrationReasonCode,
                                      {{QStringLiteral("1. Замена ФН"), 1},
                                       {QStringLiteral("2. Замена ОФД"), 2},
                                       {QStringLiteral("3. Изменение реквизитов"), 3},
                                       {QStringLiteral("4. Изменение настроек ККТ"), 4}})
                              .value(1));
  edtReasonCodeEx =
      form.add(Field::edit(QStringLiteral("edtReasonCodeEx"),
                           QStringLiteral("Коды причин изм. сведений о ККТ (ФФД 1.2):"),
                           PropertyId::RegistrationReasonCodeEx)
                   .text(QStringLiteral("0")));
  form.attach(edtReasonCodeEx,
              Button::local(QStringLiteral("btnReasonCodes"), QStringLiteral("..."),
                            QStringLiteral("TfmReasonCodes"), [this] { chooseReasons(); }));
  cbTimeZone = form.add(Field::list(QStringLiteral("cbTimeZone"),
                                    QStringLiteral("Час. зона расчета:"), {}, TimeZoneNames())
                            .value(-1));
  edtRegistrationNumber =
      form.add(Field::edit(QStringLiteral("edtRegistrationNumber"),
                           QStringLiteral("Номер фискализации:"), PropertyId::RegistrationNumber)
                   .text(QStringLiteral("1")));
  edtTagNumber = form.add(Field::edit(QStringLiteral("edtTagNumber"), QStringLiteral("Номер тега:"),
                                      PropertyId::TagNumber)
                              .text(QStringLiteral("0")));
  // Hints name the driver's properties, so the chosen zone is described under the list.
  lblTimeZone = form.note(QString());
  lblTimeZone->setObjectName(QStringLiteral("lblTimeZone"));
  connect(cbINNType, &QComboBox::currentIndexChanged, this, [this] { UpdateForm(); });
  connect(cbTimeZone, &QComboBox::currentIndexChanged, this, [this] { timeZoneChanged(); });
  timeZoneChanged();
}

// The three bit sets side by side under the fields, the report beside them.
void TfmFNFiscalization::addModeBoxes(PageForm& form) {
  form.band();
  edtTaxType = form.add(Field::output(QStringLiteral("edtTaxType"),
                                      QStringLiteral("Код налогообложения:"), PropertyId::TaxType)
                            .text(QStringLiteral("0")));
  const char* taxNames[] = {"ОСН", "УСН доход", "УСН доход минус расход", "ЕСХН", "ПСН"};
  for (int i = 0; i < TaxBits.size(); ++i) {
    taxBoxes << form.add(
        Field::check(QStringLiteral("chbTax%1").arg(TaxBits[i]), QString::fromUtf8(taxNames[i])));
    connect(taxBoxes.last(), &QCheckBox::clicked, this, [this] { taxBoxClicked(); });
  }
  // The footnote to the starred modes stands under the short tax list, where there is room,
  // so that the row is no taller than the lists of modes.
  form.note(QStringLiteral("* ") + QString::fromUtf8(OsuNote));
  form.column();
  edtWorkMode = form.add(Field::output(QStringLiteral("edtWorkMode"),
                                       QStringLiteral("Режим работы:"), PropertyId::WorkMode)
                             .text(QStringLiteral("0")));
  const char* modeNames[] = {"Шифрование",
                             "Автономный режим",
                             "Автоматический режим",
                             "Применение в сфере услуг",
                             "Режим БСО",
                             "Применение в Интернет ",
                             "ККТ в обществ. питании*",
                             "Опт. торговля с организациями и ИП*"};
  for (int bit : ByteBits) {
    const QString name =
        bit == 0 ? QStringLiteral("chbWorkmode0") : QStringLiteral("chbWorkMode%1").arg(bit);
    workModeBoxes << form.add(Field::check(name, QString::fromUtf8(modeNames[bit])));
  }
  form.column();
  edtWorkModeEx =
      form.add(Field::output(QStringLiteral("edtWorkModeEx"), QStringLiteral("Расш. режим работы:"),
                             PropertyId::WorkModeEx)
                   .text(QStringLiteral("0")));
  const char* extendedNames[] = {"Продажа подакцизн. товара",
                                 "Проведение азартных игр",
                                 "Проведение лотереи",
                                 "Призн. устан. принтера в автомате",
                                 "Торговля маркиров. товарами (1.2)",
                                 "Ломбардная деятельность (1.2)",
                                 "Страховая деятельность (1.2)",
                                 "ККТ с торговым автоматом (1.2) *"};
  for (int bit : ByteBits)
    workModeExBoxes << form.add(Field::check(QStringLiteral("chkWorkModeEx%1").arg(bit),
                                             QString::fromUtf8(extendedNames[bit])));
  for (QCheckBox* box : workModeBoxes + workModeExBoxes)
    connect(box, &QCheckBox::clicked, this, [this] { modeBoxClicked(); });
  for (QCheckBox* box :
       {workModeBoxes[CateringBit], workModeBoxes[WholesaleBit], workModeExBoxes[VendingBit]})
    box->setToolTip(QString::fromUtf8(OsuNote));
  form.column();
  Memo = form.add(Field::report(QStringLiteral("Memo"), QStringLiteral("Результат")));
}

void TfmFNFiscalization::addButtons(PageForm& form) {
  form.band();
  form.buttonColumns(4);
  form.add(Button::action(QStringLiteral("btnFNBeginRegistrationReport"),
                          QStringLiteral("Начать отчет о регистрации ККТ"),
                          {&TFerox::FNGetOSUSupportStatus, &TFerox::FNBeginRegistrationReport},
                          [this] { beginRegistration(); }));
  form.add(Button::action(
      QStringLiteral("btnFNBuildRegistrationReport"),
      QStringLiteral("Сформировать отчет о регистрации ККТ"),
      {&TFerox::FNGetOSUSupportStatus, &TFerox::WriteTable, &TFerox::FNBuildRegistrationReport},
      [this] { buildReport(Report::Registration); }));
  form.add(Button::action(
      QStringLiteral("btnFNBuildReregistrationReport"),
      QStringLiteral("Сформ. отчет о перерегистрации ККТ"),
      {&TFerox::FNGetOSUSupportStatus, &TFerox::WriteTable, &TFerox::FNBuildReregistrationReport},
      [this] { buildReport(Report::Reregistration); }));
  form.add(Button::action(
      QStringLiteral("btnFNGetFiscalizationResult"), QStringLiteral("Запрос итогов фискализации"),
      {&TFerox::FNGetFiscalizationResult}, [this] { getFiscalizationResult(); }));
  form.add(Button::action(QStringLiteral("btnFNGetFiscalizationResultByNumber"),
                          QStringLiteral("Запрос итогов фискализ. по номеру"),
                          {&TFerox::FNGetFiscalizationResultByNumber},
                          [this] { getFiscalizationResultByNumber(); }));
  form.add(Button::action(QStringLiteral("btnFNGetDocumentAsString"),
                          QStringLiteral("Запрос документа о регистрации"),
                          {&TFerox::FNGetDocumentAsString}, [this] { requestDocument(); }));
  form.add(Button::action(QStringLiteral("btnFNRequestRegistrationTLV"),
                          QStringLiteral("Запрос тега документа о регистрации"),
                          {&TFerox::FNRequestRegistrationTLV}, [this] { requestTag(); }));
}

void TfmFNFiscalization::showEvent(QShowEvent* event) {
  TPage::showEvent(event);
  UpdateForm();
}

int TfmFNFiscalization::bitsOf(const QList<QCheckBox*>& boxes, const QList<int>& bits) {
  int value = 0;
  for (int i = 0; i < boxes.size(); ++i)
    if (boxes[i]->isChecked()) value |= 1 << bits[i];
  return value;
}

void TfmFNFiscalization::setBits(const QList<QCheckBox*>& boxes, const QList<int>& bits,
                                 int value) {
  for (int i = 0; i < boxes.size(); ++i)
    boxes[i]->setChecked(TestBit(std::uint32_t(value), bits[i]));
}

void TfmFNFiscalization::taxBoxClicked() {
  edtTaxType->setText(QString::number(bitsOf(taxBoxes, TaxBits)));
}

void TfmFNFiscalization::modeBoxClicked() {
  edtWorkMode->setText(QString::number(bitsOf(workModeBoxes, ByteBits)));
  edtWorkModeEx->setText(QString::number(bitsOf(workModeExBoxes, ByteBits)));
  UpdateForm();
}

// The time zone the operator chose stays chosen: it is written only when one is selected,
// and clearing it behind the operator's back would silently leave it unwritten.
void TfmFNFiscalization::UpdateForm() {
  edtAutomatNumber->setEnabled(workModeBoxes[AutomaticModeBit]->isChecked());
  edtINN->setMaxLength(cbINNType->currentIndex() == 1 ? 10 : 12);
}

// The zone's first line stands under the list, its regions in the line's hint.
void TfmFNFiscalization::timeZoneChanged() {
  const QString description = TimeZoneHint(cbTimeZone->currentIndex());
  lblTimeZone->setText(description.section(QLatin1Char('\n'), 0, 0));
  lblTimeZone->setToolTip(description);
}

void TfmFNFiscalization::chooseReasons() {
  ErrorReporter::guard(this, [this] {
    const std::uint32_t current = reasonCodeEx();
    if (!reasonDialog) reasonDialog = new TfmReasonCodes(this);
    reasonDialog->SetCode(current);
    if (reasonDialog->exec() == QDialog::Accepted)
      edtReasonCodeEx->setText(QString::number(reasonDialog->GetCode()));
  });
}

std::uint32_t TfmFNFiscalization::reasonCodeEx() {
  bool ok = false;
  const qulonglong value = edtReasonCodeEx->text().trimmed().toULongLong(&ok);
  if (!ok || value > 0xFFFFFFFFULL)
    throw FeroxError(invalidFieldMessage(fieldNameOf(*edtReasonCodeEx)));
  return std::uint32_t(value);
}

bool TfmFNFiscalization::CheckAndQueryforOSU() {
  if (!workModeExBoxes[VendingBit]->isChecked() && !workModeBoxes[CateringBit]->isChecked() &&
      !workModeBoxes[WholesaleBit]->isChecked())
    return true;
  const std::int32_t code = Driver().FNGetOSUSupportStatus();
  QString text;
  if (code == result::NotSupported || code == result::InvalidParameters)
    text = QStringLiteral(
        "Текущая прошивка ККТ \r\nне поддерживает следующие параметры: \r\n ККТ в обществ. "
        "питании,\r\n Опт. торговля с организациями и ИП,\r\n ККТ с торговым автоматом.\r\n"
        "Продолжить в любом случае?");
  else if (Driver().FNOSUSupportStatus() == 255)
    text = QStringLiteral(
        "ФН не поддерживает ОСУ.\r\nСледующие параметры не поддерживаются:\r\n ККТ в обществ. "
        "питании,\r\n Опт. торговля с организациями и ИП,\r\n ККТ с торговым автоматом.\r\n"
        "Продолжить в любом случае?");
  else
    return true;
  return MessageBoxes::ask(this, {.caption = QStringLiteral("Внимание"),
                                  .text = text,
                                  .buttons = MessageBoxes::Buttons::OkCancel,
                                  .icon = MessageBoxes::Icon::Warning,
                                  .negativeDefault = true});
}

void TfmFNFiscalization::checkInn() {
  const bool organisation = cbINNType->currentIndex() == 1;
  const int length = organisation ? 10 : 12;
  if (edtINN->text().size() != length)
    throw FeroxError(QStringLiteral("Длина ИНН должна быть %1 символов").arg(length));
  if (!CheckINN(edtINN->text()))
    throw FeroxError(
        QStringLiteral("ИНН \"%1\" неверен: не сходятся контрольные цифры").arg(edtINN->text()));
}

void TfmFNFiscalization::beginRegistration() {
  if (!CheckAndQueryforOSU()) return;
  Driver().setReportTypeInt(cbReportTypeInt->currentIndex());
  Check(Driver().FNBeginRegistrationReport());
}

void TfmFNFiscalization::buildReport(Report report) {
  if (!CheckAndQueryforOSU()) return;
  checkInn();
  const std::uint32_t reasons = reasonCodeEx();
  TDriver& driver = Driver();
  if (report == Report::Reregistration) driver.setRegistrationReasonCode(codeOf(*cbReasonCode));
  if (report == Report::Registration && cbTimeZone->currentIndex() >= 0)
    driver.WriteTableInt(RegionalTable, 1, TimeZoneField, cbTimeZone->currentIndex() + 1);
  Memo->startReport();
  ReportWriter lines(FNReportWidths, [this](const QString& line) { Memo->addLine(line); });
  lines.heading(report == Report::Registration
                    ? QStringLiteral("Сформировать отчет о регистрации ККТ")
                    : QStringLiteral("Сформировать отчет о перерегистрации"));
  lines.separator();
  driver.setINN(edtINN->text());
  driver.setKKTRegistrationNumber(edtKKTRegistrationNumber->text().trimmed());
  driver.setTaxType(parseInteger(edtTaxType->text()));
  driver.setWorkMode(parseInteger(edtWorkMode->text()));
  if (workModeBoxes[AutomaticModeBit]->isChecked()) writeAutomatNumber();
  if (!driver.IsModelType2()) {
    // The storage's own table, by the number the model gives it; re-registration too.
    const std::int32_t table = driver.FSTableNumber();
    writeExtendedModes(table);
    if (driver.ReadTableInt(RegionalTable, 1, RegionalFormatVersionField) > FormatVersion105)
      driver.WriteTableInt(table, 1, ChangeReasonsField, std::int32_t(reasons));
  }
  const std::int32_t timeout = driver.Timeout();
  if (timeout < ReportTimeout) driver.setTimeout(ReportTimeout);
  std::int32_t code = 0;
  {
    const auto restore = qScopeGuard([&] { driver.setTimeout(timeout); });
    code = report == Report::Registration ? driver.FNBuildRegistrationReport()
                                          : driver.FNBuildReregistrationReport();
  }
  Check(code);
  lines.labelled(QStringLiteral("Номер ФД"),
                 QString::number(std::uint32_t(driver.DocumentNumber())));
  lines.labelled(QStringLiteral("Фискальный признак"),
                 QString::number(std::uint32_t(driver.FiscalSign())));
}

void TfmFNFiscalization::writeAutomatNumber() {
  TDriver& driver = Driver();
  const std::int32_t table = driver.ReadIntParam(AutomatTableParam);
  driver.setTableNumber(table);
  driver.setRowNumber(1);
  driver.setFieldNumber(1);
  driver.setValueOfFieldString(edtAutomatNumber->text());
  Check(driver.WriteTable());
}

void TfmFNFiscalization::writeExtendedModes(std::int32_t table) {
  Driver().WriteTableInt(table, 1, WorkModeExField, bitsOf(workModeExBoxes, ByteBits));
}

void TfmFNFiscalization::getFiscalizationResult() {
  Memo->startReport();
  TDriver& driver = Driver();
  const std::int32_t fsTable = driver.FSTableNumber();
  Check(driver.FNGetFiscalizationResult());
  QString ofdInn = driver.INNOFD();
  int workModeEx = driver.WorkModeEx();
  const bool type2 = driver.IsModelType2();
  if (ofdInn.isEmpty() && !type2) ofdInn = driver.ReadTableStr(fsTable, 1, OfdInnField);
  if (workModeEx == 0 && !type2) workModeEx = driver.ReadTableDef(fsTable, 1, WorkModeExField, 0);
  ReportWriter lines(FNReportWidths, [this](const QString& line) { Memo->addLine(line); });
  lines.heading(QStringLiteral("Запрос итогов фискализации ФН"));
  lines.separator();
  edtINN->setText(driver.INN());
  showTotals(ofdInn, workModeEx);
}

void TfmFNFiscalization::getFiscalizationResultByNumber() {
  Memo->startReport();
  TDriver& driver = Driver();
  driver.setRegistrationNumber(parseInteger(edtRegistrationNumber->text()));
  Check(driver.FNGetFiscalizationResultByNumber());
  ReportWriter lines(FNReportWidths, [this](const QString& line) { Memo->addLine(line); });
  lines.heading(QStringLiteral("Запрос итогов фискализации ФН по номеру"));
  lines.separator();
  edtINN->setText(driver.INN().trimmed());
  showTotals(driver.INNOFD(), driver.WorkModeEx());
}

void TfmFNFiscalization::showTotals(const QString& ofdInn, int workModeEx) {
  TDriver& driver = Driver();
  ReportWriter lines(FNReportWidths, [this](const QString& line) { Memo->addLine(line); });
  addFiscalizationLines(lines, driver, ofdInn, workModeEx);
  edtKKTRegistrationNumber->setText(driver.KKTRegistrationNumber().trimmed());
  setBits(taxBoxes, TaxBits, driver.TaxType());
  edtTaxType->setText(QString::number(driver.TaxType()));
  setBits(workModeBoxes, ByteBits, driver.WorkMode());
  edtWorkMode->setText(QString::number(driver.WorkMode()));
  setBits(workModeExBoxes, ByteBits, workModeEx);
  edtWorkModeEx->setText(QString::number(workModeEx & 0xFF));
  UpdateForm();
}

void TfmFNFiscalization::requestDocument() {
  TDriver& driver = Driver();
  driver.setRequestDocumentType(1);
  driver.setShowTagNumber(true);
  driver.setRegistrationNumber(parseInteger(edtRegistrationNumber->text()));
  driver.FNGetDocumentAsString();
  Memo->showLines(driver.StringForPrinting().split(QLatin1Char('\n')));
}

void TfmFNFiscalization::requestTag() {
  TDriver& driver = Driver();
  driver.setTagNumber(parseInteger(edtTagNumber->text()));
  driver.setRegistrationNumber(parseInteger(edtRegistrationNumber->text()));
  driver.FNRequestRegistrationTLV();
  Memo->showLines({hexBytes(driver.TLVData())});
}
