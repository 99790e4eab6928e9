/*
 * Builds the registration page: owner and register fields, three sets of check boxes (tax systems,
 * work modes, extended work modes), each summed into a read-only code field, a result memo and the
 * action buttons. Clicking a box recomputes its code from the ticked bits, and reading results
 * goes the other way, with setBits ticking the boxes from the driver's values. Beginning or
 * building a report first asks about the storage's support of the extended conditions of use (ОСУ)
 * whenever a mode that needs it is ticked, and readReportParams checks the INN and the reason
 * codes before buildFiscalizationReport sends anything. Results, the registration document and its
 * tags are written to the memo through ReportWriter or showLines.
 */
#include "TfmFNFiscalization.h"

#include "DriverErrors.h"
#include "ErrorReporter.h"
#include "FNServiceTexts.h"
#include "FNStorageReports.h"
#include "FeroxError.h"
#include "FieldBinding.h"
#include "FieldReaders.h"
#include "FieldValues.h"
#include "FiscalizationReport.h"
#include "MessageBoxes.h"
#include "NumberedText.h"
#include "PageForm.h"
#include "PageTexts.h"
#include "ProgramReasonCodes.h"
#include "PropertyAccess.h"
#include "PropertyBag.h"
#include "RegisterTables.h"
#include "ReportMemo.h"
#include "ReregistrationReasons.h"
#include "ResultCodes.h"
#include "StorageFields.h"
#include "TDriver.h"
#include "TaxSystems.h"
#include "TaxpayerNumber.h"
#include "TfmReasonCodes.h"
#include "WorkModes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// The tax boxes stand for the systems of the table a registration may take, a box per bit.
QList<const CodeEntry*> boxedTaxSystems() {
  // Every entry of the tax table except ImputedIncomeTax, in table order.
  QList<const CodeEntry*> systems;
  for (const CodeEntry& system : taxSystems().entries())
    if (system.code != ImputedIncomeTax) systems << &system;
  return systems;
}
QList<int> taxBits() {
  // The same order as boxedTaxSystems, so index i of the tax boxes, TaxBits and the systems all
  // refer to one system.
  QList<int> bits;
  for (const CodeEntry* system : boxedTaxSystems()) bits << taxSystems().bitOf(*system);
  return bits;
}
// Computed once, when the program starts.
const QList<int> TaxBits = taxBits();
// Box i of a work-mode set stands for bit i.
const QList<int> ByteBits{0, 1, 2, 3, 4, 5, 6, 7};
// The modes that need a storage taking the extended conditions of use: catering,
// wholesale (work modes 6, 7) and the vending machine (extended mode 7).
constexpr int CateringBit = 6;
// WholesaleBit and VendingBit are both 7 but index different box lists: the work modes and the
// extended work modes.
constexpr int WholesaleBit = 7;
constexpr int VendingBit = 7;

// Used both as the footnote under the tax boxes and as the hint on the three modes that need ОСУ.
const char OsuNote[] = "Требуется ФФД 1.2 и ФН с поддержкой ОСУ";

QString hexBytes(const QByteArray& bytes) {
  // The bytes 0x01 and 0xAB give "01 AB", with no blank after the last byte.
  return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

}  // namespace

TfmFNFiscalization::TfmFNFiscalization(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  addFields(form);
  addModeBoxes(form);
  addButtons(form);
  // Runs after the fields exist, so the INN length limit matches the starting INN type.
  UpdateForm();
}

void TfmFNFiscalization::addFields(PageForm& form) {
  cbINNType = form.add(Field::list(
      QStringLiteral("cbINNType"), QStringLiteral("Тип ИНН:"), {},
      QStringList{QStringLiteral("ИП (12 цифр)"), QStringLiteral("ЮР. лицо (10 цифр)")}));
  edtINN = form.add(Field::edit(QStringLiteral("edtINN"), QStringLiteral("ИНН:"), PropertyId::INN)
                        .text(QStringLiteral("123456789012")));
  // Only digit keys are accepted; the length is checked by UpdateForm's limit and by checkInn.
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
                                      numberedItems<ListEntry>(reregistrationReasons()))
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
  // Changing the INN type reapplies the length limit.
  connect(cbINNType, &QComboBox::currentIndexChanged, this, [this] { UpdateForm(); });
  connect(cbTimeZone, &QComboBox::currentIndexChanged, this, [this] { timeZoneChanged(); });
  // Called once so the note describes the starting choice before any change.
  timeZoneChanged();
}

// The three bit sets side by side under the fields, the report beside them.
void TfmFNFiscalization::addModeBoxes(PageForm& form) {
  form.band();
  edtTaxType = form.add(Field::output(QStringLiteral("edtTaxType"),
                                      QStringLiteral("Код налогообложения:"), PropertyId::TaxType)
                            .text(QStringLiteral("0")));
  const QList<const CodeEntry*> systems = boxedTaxSystems();
  for (int i = 0; i < TaxBits.size(); ++i) {
    // The boxes are named by their bit, as chbTax<bit>, and captioned by the system at the same
    // index.
    taxBoxes << form.add(
        Field::check(QStringLiteral("chbTax%1").arg(TaxBits[i]), systems[i]->text.toString()));
    connect(taxBoxes.last(), &QCheckBox::clicked, this, [this] { taxBoxClicked(); });
  }
  // The footnote to the starred modes stands under the short tax list, where there is room,
  // so that the row is no taller than the lists of modes.
  form.note(QStringLiteral("* ") + QString::fromUtf8(OsuNote));
  form.column();
  edtWorkMode = form.add(Field::output(QStringLiteral("edtWorkMode"),
                                       QStringLiteral("Режим работы:"), PropertyId::WorkMode)
                             .text(QStringLiteral("0")));
  const QStringList modeNames = workModes().texts(&WorkMode::caption);
  for (int bit : ByteBits) {
    const QString name =
        bit == 0 ? QStringLiteral("chbWorkmode0") : QStringLiteral("chbWorkMode%1").arg(bit);
    // The captions are indexed by bit 0 to 7, so the work-mode table must yield at least eight
    // texts.
    workModeBoxes << form.add(Field::check(name, modeNames[bit]));
  }
  form.column();
  edtWorkModeEx =
      form.add(Field::output(QStringLiteral("edtWorkModeEx"), QStringLiteral("Расш. режим работы:"),
                             PropertyId::WorkModeEx)
                   .text(QStringLiteral("0")));
  const QStringList extendedNames = extendedWorkModes().texts(&WorkMode::caption);
  for (int bit : ByteBits)
    workModeExBoxes << form.add(
        Field::check(QStringLiteral("chkWorkModeEx%1").arg(bit), extendedNames[bit]));
  // Any click in either set recomputes both codes.
  for (QCheckBox* box : workModeBoxes + workModeExBoxes)
    connect(box, &QCheckBox::clicked, this, [this] { modeBoxClicked(); });
  field_binding::enabledBy(*workModeBoxes[AutomaticModeBit], {edtAutomatNumber});
  // These are the three boxes that CheckAndQueryforOSU tests.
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
      [this] { buildReport(FiscalizationReportKind::Registration); }));
  form.add(Button::action(
      QStringLiteral("btnFNBuildReregistrationReport"),
      QStringLiteral("Сформ. отчет о перерегистрации ККТ"),
      {&TFerox::FNGetOSUSupportStatus, &TFerox::WriteTable, &TFerox::FNBuildReregistrationReport},
      [this] { buildReport(FiscalizationReportKind::Reregistration); }));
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
  // Parallel lists: bits[i] is the bit of boxes[i]. With ByteBits and the boxes at 0 and 2 ticked
  // the value is 1 | 4 = 5.
  int value = 0;
  for (int i = 0; i < boxes.size(); ++i)
    if (boxes[i]->isChecked()) value |= 1 << bits[i];
  return value;
}

void TfmFNFiscalization::setBits(const QList<QCheckBox*>& boxes, const QList<int>& bits,
                                 int value) {
  // The inverse of bitsOf: the value 5 ticks the boxes of bits 0 and 2 and clears all the others.
  for (int i = 0; i < boxes.size(); ++i)
    boxes[i]->setChecked(TestBit(std::uint32_t(value), bits[i]));
}

void TfmFNFiscalization::taxBoxClicked() {
  edtTaxType->setText(QString::number(bitsOf(taxBoxes, TaxBits)));
}

void TfmFNFiscalization::modeBoxClicked() {
  edtWorkMode->setText(QString::number(bitsOf(workModeBoxes, ByteBits)));
  edtWorkModeEx->setText(QString::number(bitsOf(workModeExBoxes, ByteBits)));
}

// The INN takes the length of its kind; the list comes back from the settings without its
// change signal, so showing the page applies it too.
void TfmFNFiscalization::UpdateForm() {
  edtINN->setMaxLength(cbINNType->currentIndex() == 1 ? 10 : 12);
}

// The zone's first line stands under the list, its regions in the line's hint.
void TfmFNFiscalization::timeZoneChanged() {
  // The part before the first newline goes in the label; the whole description goes in its hint.
  const QString description = TimeZoneHint(cbTimeZone->currentIndex());
  lblTimeZone->setText(description.section(QLatin1Char('\n'), 0, 0));
  lblTimeZone->setToolTip(description);
}

void TfmFNFiscalization::chooseReasons() {
  // The field may fail to parse and the dialog may not exist; both are thrown as FeroxError and
  // reported through ErrorReporter::guard.
  ErrorReporter::guard(this, [this] {
    // Read first, so an invalid field fails before the dialog opens.
    const std::uint32_t current = reasonCodeEx();
    TfmReasonCodes* reasons = program_reason_codes::current();
    if (!reasons) throw FeroxError(QStringLiteral("Окно кодов причин не создано"));
    reasons->SetCode(current);
    // Only an accepted dialog changes the field.
    if (reasons->exec() == QDialog::Accepted)
      edtReasonCodeEx->setText(QString::number(reasons->GetCode()));
  });
}

std::uint32_t TfmFNFiscalization::reasonCodeEx() {
  bool ok = false;
  // Blanks are trimmed first. An empty or non-numeric text, or a value above 0xFFFFFFFF such as
  // 4294967296, throws naming the field.
  const qulonglong value = edtReasonCodeEx->text().trimmed().toULongLong(&ok);
  if (!ok || value > 0xFFFFFFFFULL)
    throw FeroxError(invalidFieldMessage(fieldNameOf(*edtReasonCodeEx)));
  return std::uint32_t(value);
}

bool TfmFNFiscalization::CheckAndQueryforOSU() {
  // The storage is asked only when one of the three ОСУ modes is ticked; otherwise the action goes
  // ahead with no driver call.
  if (!workModeExBoxes[VendingBit]->isChecked() && !workModeBoxes[CateringBit]->isChecked() &&
      !workModeBoxes[WholesaleBit]->isChecked())
    return true;
  const std::int32_t code = Driver().FNGetOSUSupportStatus();
  QString text;
  // A refusal of the status request itself gets the firmware message, a status of 255 gets the
  // storage message, and any other status goes ahead without asking.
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
  // Cancel is the default, so only OK lets the registration go on.
  return MessageBoxes::ask(this, {.caption = QStringLiteral("Внимание"),
                                  .text = text,
                                  .buttons = MessageBoxes::Buttons::OkCancel,
                                  .icon = MessageBoxes::Icon::Warning,
                                  .negativeDefault = true});
}

void TfmFNFiscalization::checkInn() {
  const bool organisation = cbINNType->currentIndex() == 1;
  // maxLength only caps the input, so too short an INN is caught here: eleven digits for an
  // individual (ИП) fail.
  const int length = organisation ? 10 : 12;
  if (edtINN->text().size() != length)
    throw FeroxError(QStringLiteral("Длина ИНН должна быть %1 символов").arg(length));
  if (!CheckINN(edtINN->text()))
    throw FeroxError(
        QStringLiteral("ИНН \"%1\" неверен: не сходятся контрольные цифры").arg(edtINN->text()));
}

void TfmFNFiscalization::beginRegistration() {
  // Declining throws UserDeclined, which stops the action before anything is sent.
  if (!CheckAndQueryforOSU()) throw UserDeclined();
  // Only the report type is sent before beginning the report.
  field_binding::send({cbReportTypeInt});
  Check(Driver().FNBeginRegistrationReport());
}

void TfmFNFiscalization::buildReport(FiscalizationReportKind kind) {
  if (!CheckAndQueryforOSU()) throw UserDeclined();
  const FiscalizationReportParams params = readReportParams(kind);
  Memo->startReport();
  // Each line the report produces is appended to the memo at the widths in FNReportWidths.
  ReportWriter lines(FNReportWidths, [this](const QString& line) { Memo->addLine(line); });
  buildFiscalizationReport(Driver(), params, lines);
}

// Every field is read and checked before anything is sent.
FiscalizationReportParams TfmFNFiscalization::readReportParams(FiscalizationReportKind kind) {
  checkInn();
  FiscalizationReportParams params;
  params.kind = kind;
  // The reason codes are parsed, and may throw, before any field is sent.
  params.changeReasons = reasonCodeEx();
  // The codes stand in outputs the boxes fill; they are read as the fields declare them.
  PropertyBag read;
  BagProperties into(read);
  // The fields are sent into a local bag rather than to the driver, so nothing reaches the driver
  // while they are being read and checked.
  field_binding::send({edtINN, edtKKTRegistrationNumber, edtTaxType, edtWorkMode, cbReasonCode},
                      into);
  params.inn = read.INN();
  params.kktRegistrationNumber = read.KKTRegistrationNumber().trimmed();
  params.taxType = read.TaxType();
  params.workMode = read.WorkMode();
  params.reasonCode = read.RegistrationReasonCode();
  // Taken from the boxes directly rather than from the edtWorkModeEx field.
  params.workModeEx = bitsOf(workModeExBoxes, ByteBits);
  // The automat number is sent only while the automatic mode is ticked.
  if (workModeBoxes[AutomaticModeBit]->isChecked()) params.automatNumber = edtAutomatNumber->text();
  // The list is zero-based and the zone one-based: index 0 becomes zone 1.
  if (cbTimeZone->currentIndex() >= 0) params.timeZone = cbTimeZone->currentIndex() + 1;
  return params;
}

void TfmFNFiscalization::getFiscalizationResult() {
  Memo->startReport();
  TDriver& driver = Driver();
  // Read before the result request.
  const std::int32_t fsTable = driver.FSTableNumber();
  Check(driver.FNGetFiscalizationResult());
  QString ofdInn = driver.INNOFD();
  int workModeEx = driver.WorkModeEx();
  const bool type2 = driver.IsModelType2();
  using register_tables::OfdInn, register_tables::WorkModesEx;
  // When the result gives no OFD INN, or an extended mode of 0, models other than type 2 read the
  // value from row 1 of that table instead.
  if (ofdInn.isEmpty() && !type2) ofdInn = driver.ReadTableStr(fsTable, 1, OfdInn.field);
  if (workModeEx == 0 && !type2) workModeEx = driver.ReadTableDef(fsTable, 1, WorkModesEx.field, 0);
  ReportWriter lines(FNReportWidths, [this](const QString& line) { Memo->addLine(line); });
  lines.heading(QStringLiteral("Запрос итогов фискализации ФН"));
  lines.separator();
  // Shows the driver's INN in the field.
  field_binding::show({edtINN});
  showTotals(ofdInn, workModeEx);
}

void TfmFNFiscalization::getFiscalizationResultByNumber() {
  Memo->startReport();
  TDriver& driver = Driver();
  field_binding::send({edtRegistrationNumber});
  Check(driver.FNGetFiscalizationResultByNumber());
  ReportWriter lines(FNReportWidths, [this](const QString& line) { Memo->addLine(line); });
  lines.heading(QStringLiteral("Запрос итогов фискализации ФН по номеру"));
  lines.separator();
  // The driver's INN is trimmed before it is shown.
  edtINN->setText(driver.INN().trimmed());
  showTotals(driver.INNOFD(), driver.WorkModeEx());
}

void TfmFNFiscalization::showTotals(const QString& ofdInn, int workModeEx) {
  TDriver& driver = Driver();
  ReportWriter lines(FNReportWidths, [this](const QString& line) { Memo->addLine(line); });
  addFiscalizationLines(lines, driver, ofdInn, workModeEx);
  edtKKTRegistrationNumber->setText(driver.KKTRegistrationNumber().trimmed());
  // The boxes are ticked from the driver's values, and the tax and mode codes are shown from the
  // driver through field_binding::show.
  setBits(taxBoxes, TaxBits, driver.TaxType());
  setBits(workModeBoxes, ByteBits, driver.WorkMode());
  field_binding::show({edtTaxType, edtWorkMode});
  setBits(workModeExBoxes, ByteBits, workModeEx);
  // Only the low byte is shown, matching the eight boxes: 0x1A3 shows as 163.
  edtWorkModeEx->setText(QString::number(workModeEx & 0xFF));
}

void TfmFNFiscalization::requestDocument() {
  TDriver& driver = Driver();
  // Type 1 selects the registration document, and tag numbers are always shown here, unlike on the
  // data page.
  driver.setRequestDocumentType(1);
  driver.setShowTagNumber(true);
  field_binding::send({edtRegistrationNumber});
  driver.FNGetDocumentAsString();
  Memo->showLines(driver.StringForPrinting().split(QLatin1Char('\n')));
}

void TfmFNFiscalization::requestTag() {
  TDriver& driver = Driver();
  field_binding::send({edtTagNumber, edtRegistrationNumber});
  driver.FNRequestRegistrationTLV();
  // The tag's raw bytes are shown as a single line of hex.
  Memo->showLines({hexBytes(driver.TLVData())});
}
