/*
 * Builds the marking code page: a code field with its planned status and quantity fields, and
 * buttons that send, check, accept or decline a marking code and read the storage's marking
 * status. Further buttons read and confirm sale notifications. Each button handler starts a new
 * report in memResult and writes the driver's answers there as lines. A check loads the planned
 * status, any measure tags as TLV hex, the OSU flag and the code into the driver before
 * FNCheckItemBarcode; accept and decline send nothing from the fields. Reading a whole
 * notification fills in the number and checksum fields that the confirmation sends.
 */
#include "TfmFNKTN2.h"

#include "FNStorageReports.h"
#include "FeroxError.h"
#include "FieldBinding.h"
#include "FieldChecks.h"
#include "FnItemLists.h"
#include "Gs1Parser.h"
#include "HexText.h"
#include "IntegerText.h"
#include "MarkingCodeInput.h"
#include "MarkingCodeReports.h"
#include "MarkingCodeTexts.h"
#include "NotificationChecksum.h"
#include "NotificationReading.h"
#include "PageForm.h"
#include "ReportMemo.h"
#include "TDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// A code of the storage's check-code kind with a 44-character check code: the field
// shows the separators as text, as a user types them.
const QString SampleCode = QStringLiteral(
    "0104601234567893215ABCDEFGHIJKL<0x1D>91EE06<0x1D>"
    "92Ab1cDe2fGh3iJk4lMn5oPq6rSt7uVw8xYz9AbCdEfGh=");

// Statuses of items sold by measure, which carry their measure and quantity along.
bool measured(int status) { return status == 2 || status == 4; }

// Type codes passed to setTagType while collectTagHex builds the measure tags.
enum TagType { ByteTag = 0, VlnTag = 3, StlvTag = 8, FvlnTag = 11 };
constexpr int MeasureTag = 2108, QuantityTag = 1023, FractionTag = 1291, NumeratorTag = 1293,
              DenominatorTag = 1294;

// Each unit's text is the caption, and its code is the value cbMeasureUnit hands to the driver as
// the measure.
std::vector<ListEntry> measureEntries() {
  std::vector<ListEntry> entries;
  for (const CodedItem& unit : measureUnits())
    entries.push_back({QString::fromUtf16(unit.text), unit.code});
  return entries;
}

// Statuses are numbered from 1 in list order, so list index i stands for status i + 1, which is
// what itemStatus returns: the third entry is status 3.
std::vector<ListEntry> statusEntries() {
  std::vector<ListEntry> entries;
  int code = 1;
  for (const QString& status : plannedItemStatuses()) entries.push_back({status, code++});
  return entries;
}

}  // namespace

TfmFNKTN2::TfmFNKTN2(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  memBarcode = form.add(
      Field::memo(QStringLiteral("memBarcode"),
                  QStringLiteral("Данные штрихкода. Символ 0x1D следует записать как <0x1D>. При "
                                 "вставке в поле ввода заменяется автоматически"))
          .text(SampleCode)
          .fixedPitch());
  // Caps the code field at four lines of its font.
  memBarcode->setMaximumHeight(memBarcode->fontMetrics().lineSpacing() * 4);
  rbASCII = form.add(
      Field::option(QStringLiteral("rbASCII"), QStringLiteral("Интерпретировать как ASCII"))
          .checked());
  rbHEX =
      form.add(Field::option(QStringLiteral("rbHEX"), QStringLiteral("Интерпретировать как HEX")));
  form.band();
  // value(-1) leaves no status chosen, so itemStatus starts at 0 and every measure and fraction
  // field starts disabled.
  cbItemStatus =
      form.add(Field::list(QStringLiteral("cbItemStatus"), QStringLiteral("Планируемый статус:"),
                           PropertyId::ItemStatus, statusEntries())
                   .value(-1));
  cbMeasureUnit =
      form.add(Field::list(QStringLiteral("cbMeasureUnit"), QStringLiteral("Мера количества:"),
                           PropertyId::TagValueInt, measureEntries()));
  edtQuantity = form.add(Field::edit(QStringLiteral("edtQuantity"), QStringLiteral("Количество:"),
                                     PropertyId::TagValueFVLND)
                             .text(QStringLiteral("1")));
  chkDivisionalQuantity = form.add(Field::check(QStringLiteral("chkDivisionalQuantity"),
                                                QStringLiteral("Дробное кол-во (ФФД 1.2):")));
  edtNumerator = form.add(Field::edit(QStringLiteral("edtNumerator"), QStringLiteral("Числитель:"),
                                      PropertyId::TagValueVLN)
                              .text(QStringLiteral("1")));
  edtDenominator = form.add(Field::edit(QStringLiteral("edtDenominator"),
                                        QStringLiteral("Знаменатель:"), PropertyId::TagValueVLN)
                                .text(QStringLiteral("1")));
  chkOSUSign = form.add(Field::check(QStringLiteral("chkOSUSign"), QStringLiteral("Признак ОСУ"),
                                     PropertyId::MCOSUSign));
  chkSeparateKT =
      form.add(Field::check(QStringLiteral("chkSeparateKT"), QStringLiteral("Выделять КТ из КМ")));
  form.column();
  form.buttonColumns(1);
  form.add(Button::action(QStringLiteral("btnSendItemBarcode"),
                          QStringLiteral("Передать и распознать КТ"), {&TFerox::FNSendItemBarcode},
                          [this] { sendAndRecognise(); }));
  form.add(Button::action(QStringLiteral("btnCheckItemBarcode"),
                          QStringLiteral("Проверить код маркировки"),
                          {&TFerox::GetTagAsTLV, &TFerox::FNBeginSTLVTag, &TFerox::FNAddTag,
                           &TFerox::FNCheckItemBarcode},
                          [this] { checkMarkingCode(); }));
  form.add(Button::action(QStringLiteral("btnAcceptMarkingCode"), QStringLiteral("Принять КМ"),
                          {&TFerox::FNAcceptMakringCode}, [this] { acceptOrDecline(true); }));
  form.add(Button::action(QStringLiteral("btnDeclineMarkingCode"), QStringLiteral("Отвергнуть КМ"),
                          {&TFerox::FNDeclineMarkingCode}, [this] { acceptOrDecline(false); }));
  form.add(Button::action(QStringLiteral("btnMarkingClearBuffer"),
                          QStringLiteral("Очистить рез-ты проверок КМ"),
                          {&TFerox::FNMarkingClearBuffer}, [this] { clearBuffer(); }));
  form.add(Button::action(QStringLiteral("btnGetMarkingCodeWorkStatus"),
                          QStringLiteral("Запрос статуса по работе с КМ"),
                          {&TFerox::FNGetMarkingCodeWorkStatus}, [this] { readWorkStatus(); }));
  form.add(Button::action(QStringLiteral("btnGetKMServerExchangeStatus"),
                          QStringLiteral("Получить сост. передачи увед."),
                          {&TFerox::FNGetKMServerExchangeStatus},
                          [this] { readExchangeStatus(); }));
  // The results beside the code's fields and buttons; the notifications below write there too.
  form.column();
  memResult = form.add(Field::report(QStringLiteral("memResult"), QStringLiteral("Результат")));

  form.band(QStringLiteral("Уведомления о реализации"), QStringLiteral("gbNotifications"));
  form.note(
      QStringLiteral("Для выгрузки всех уведомлений в файл используйте страницу \"Архив ФН\"."));
  form.buttonColumns(0);
  form.add(Button::action(
      QStringLiteral("btnBeginReadNotifications"), QStringLiteral("Начать чтение уведомлений"),
      {&TFerox::FNBeginReadNotifications}, [this] { beginReadNotifications(); }));
  form.add(Button::action(QStringLiteral("btnReadNotificationBlock"),
                          QStringLiteral("Прочитать блок уведомления"),
                          {&TFerox::FNReadNotificationBlock}, [this] { readNotificationBlock(); }));
  form.add(Button::action(QStringLiteral("btnReadNotification"),
                          QStringLiteral("Прочитать уведомление"),
                          {&TFerox::FNReadNotificationBlock}, [this] { readWholeNotification(); }));
  form.column();
  edtNotificationNumber = form.add(Field::edit(QStringLiteral("edtNotificationNumber"),
                                               QStringLiteral("№"), PropertyId::NotificationNumber)
                                       .text(QStringLiteral("1")));
  edtCheckSum = form.add(
      Field::edit(QStringLiteral("edtCheckSum"), QStringLiteral("CRC"), PropertyId::CheckSum)
          .text(QStringLiteral("1")));
  form.add(Button::action(QStringLiteral("btnConfirmNotificationRead"),
                          QStringLiteral("Подтвердить выгрузку"),
                          {&TFerox::FNConfirmNotificationRead}, [this] { confirmNotification(); }));

  // Each change of status, fraction box or OSU sign re-runs UpdateForm; the call after the
  // connections sets the first state.
  connect(memBarcode, &QPlainTextEdit::textChanged, this, &TfmFNKTN2::showSeparatorsAsText);
  connect(cbItemStatus, &QComboBox::currentIndexChanged, this, &TfmFNKTN2::UpdateForm);
  connect(chkDivisionalQuantity, &QCheckBox::toggled, this, &TfmFNKTN2::UpdateForm);
  connect(chkOSUSign, &QCheckBox::toggled, this, &TfmFNKTN2::UpdateForm);
  UpdateForm();
}

void TfmFNKTN2::UpdatePage() { UpdateForm(); }

void TfmFNKTN2::UpdateForm() {
  const int status = itemStatus();
  const bool byMeasure = measured(status);
  // Status 5 always takes a fraction: the box is ticked and locked. Leaving status 5 unlocks the
  // box but leaves it ticked.
  if (status == 5) chkDivisionalQuantity->setChecked(true);
  chkDivisionalQuantity->setEnabled(status != 5);
  const bool fraction = chkDivisionalQuantity->isChecked();
  cbMeasureUnit->setEnabled(byMeasure);
  // Status 2 without a fraction enables measure and quantity. Status 2 with a fraction swaps
  // quantity for numerator and denominator. Status 6 with a fraction enables only numerator and
  // denominator.
  edtQuantity->setEnabled(byMeasure && !fraction);
  const bool fractionStatus = byMeasure || status == 5 || status == 6;
  edtNumerator->setEnabled(fractionStatus && fraction);
  edtDenominator->setEnabled(fractionStatus && fraction);
  chkSeparateKT->setEnabled(chkOSUSign->isChecked());
  // Unticking a disabled box keeps a tick from staying hidden behind it while the OSU sign is off.
  if (!chkSeparateKT->isEnabled()) chkSeparateKT->setChecked(false);
}

// The separator typed, pasted or dropped into the code field is shown as "<0x1D>"; the
// caret stays after what was inserted.
void TfmFNKTN2::showSeparatorsAsText() {
  QTextDocument& document = *memBarcode->document();
  // Each match is replaced in place, and the next search starts after the inserted text. The
  // inserted "<0x1D>" holds no separator, so the loop ends once none is left.
  for (QTextCursor found = document.find(QString(QChar(GroupSeparator))); !found.isNull();
       found = document.find(QString(QChar(GroupSeparator)), found))
    found.insertText(QString(GroupSeparatorText));
}

// 0 while no status is chosen.
int TfmFNKTN2::itemStatus() const { return cbItemStatus->currentIndex() + 1; }

// Appends each line to the current report without starting a new one.
void TfmFNKTN2::show(const QStringList& lines) {
  for (const QString& line : lines) memResult->addLine(line);
}

// The code as the driver takes it: hex text as typed, or text with its separators.
void TfmFNKTN2::loadCode() {
  const QString code = codeFieldText(memBarcode->toPlainText());
  // In hex mode the typed text goes to the driver unchanged once it has been checked.
  if (rbHEX->isChecked()) {
    codeHexBytes(code);  // refuses hex text that is not whole before anything goes out
    Driver().setBarcodeHex(code);
  } else {
    // In text mode the "<0x1D>" marks are turned back into separators before the code goes out.
    Driver().setBarCode(withGroupSeparators(code));
  }
}

// Reads the check's results in stages. A local result of -1 ends the read with every other value
// as MarkingCheckValues starts it. A server error of -1 ends it after the local values and type.
// The server's TLV is read only when the server error is 0.
MarkingCheckValues TfmFNKTN2::checkValues() {
  TDriver& driver = Driver();
  MarkingCheckValues values;
  values.localResult = driver.CheckItemLocalResult();
  if (values.localResult == -1) return values;
  values.localError = driver.CheckItemLocalError();
  values.markingType2 = driver.MarkingType2();
  values.serverErrorCode = driver.KMServerErrorCode();
  if (values.serverErrorCode == -1) return values;
  values.serverCheckingStatus = driver.KMServerCheckingStatus();
  if (values.serverErrorCode == 0) values.serverTlvHex = driver.TLVDataHex();
  return values;
}

void TfmFNKTN2::sendAndRecognise() {
  memResult->startReport();
  TDriver& driver = Driver();
  // The OSU sign is set before the code is loaded and sent.
  field_binding::send({chkOSUSign});
  loadCode();
  if (chkOSUSign->isChecked() && chkSeparateKT->isChecked()) {
    // An item code of the goods' own barcode is sent instead of the marking code; a code
    // the GTIN cannot be taken from goes as it is.
    try {
      // GetGTIN works on the code as the driver holds it after loadCode.
      const QString gtin = GetGTIN(driver.BarCode());
      if (!gtin.isEmpty()) driver.setBarCode(gtin);
    } catch (const FeroxError&) {
    }
  }
  // A nonzero answer ends the press with only the started report; no type or check lines are
  // added.
  if (driver.FNSendItemBarcode() != 0) return;
  memResult->addLine(QStringLiteral("Распознанный тип КТ: ") +
                     MarkingTypeToStr(driver.MarkingType(), driver.MarkingTypeEx()));
  show(markingCheckLines(checkValues(), CheckAction::SendBarcode));
}

// The tags of an item sold by measure: its measure, its quantity and, for a fraction of
// an item, the fraction; each built by the driver into TLV and collected as hex text.
QString TfmFNKTN2::collectTagHex() {
  TDriver& driver = Driver();
  const bool fraction = chkDivisionalQuantity->isChecked();
  // With a fraction, the quantity is fixed at 1 and the numerator and denominator come from their
  // fields; without one, both stay 0 and are not sent.
  const double quantity = fraction ? 1.0 : parseLocaleFloat(edtQuantity->text());
  const std::uint32_t numerator = fraction ? parseUnsigned32(edtNumerator->text()) : 0;
  const std::uint32_t denominator = fraction ? parseUnsigned32(edtDenominator->text()) : 0;
  QStringList collected;
  // Sets the tag's number and type, lets setValue fill in the value, then has the driver build the
  // TLV and collects its hex. Number and type are set first so GetTagAsTLV builds from them.
  const auto tagAsHex = [&](int tag, int type, const auto& setValue) {
    driver.setTagNumber(tag);
    driver.setTagType(type);
    setValue();
    Check(driver.GetTagAsTLV());
    collected << driver.TLVDataHex();
  };
  // The measure's value is the chosen unit's code, handed over through the list's bound property.
  tagAsHex(MeasureTag, ByteTag, [this] { field_binding::send({cbMeasureUnit}); });
  tagAsHex(QuantityTag, FvlnTag, [&] { driver.setTagValueFVLND(quantity); });
  if (fraction) {
    // The composite is begun with its number and type set, and the numerator and denominator are
    // added as VLN members, e.g. 1 and 3 as "1" and "3". tagAsHex, given an empty setter, then
    // turns the built composite into TLV.
    driver.setTagNumber(FractionTag);
    driver.setTagType(StlvTag);
    Check(driver.FNBeginSTLVTag());
    for (const auto& [tag, value] :
         {std::pair{NumeratorTag, numerator}, std::pair{DenominatorTag, denominator}}) {
      driver.setTagNumber(tag);
      driver.setTagType(VlnTag);
      driver.setTagValueVLN(QString::number(value));
      Check(driver.FNAddTag());
    }
    tagAsHex(FractionTag, StlvTag, [] {});
  }
  // The pieces are joined by single spaces: measure, quantity and, with a fraction, the composite,
  // so three pieces are separated by two spaces.
  return collected.join(u' ');
}

void TfmFNKTN2::checkMarkingCode() {
  memResult->startReport();
  // With no status chosen, 0 goes out and the storage says what it makes of it.
  const int status = itemStatus();
  TDriver& driver = Driver();
  driver.setItemStatus(status);
  // The TLV is cleared first, so tags collected for an earlier measured check do not go with a
  // status that takes none.
  driver.setTLVDataHex(QString());
  if (measured(status)) driver.setTLVDataHex(collectTagHex());
  // The OSU flag and the code are set last, just before the check.
  driver.setMCCheckWithOSU(chkOSUSign->isChecked());
  loadCode();
  Check(driver.FNCheckItemBarcode());
  show(markingCheckLines(checkValues(), CheckAction::CheckBarcode));
}

void TfmFNKTN2::acceptOrDecline(bool accept) {
  memResult->startReport();
  TDriver& driver = Driver();
  // Only the driver call differs; both report KMServerCheckingStatus through
  // savedCheckResultLines.
  Check(accept ? driver.FNAcceptMakringCode() : driver.FNDeclineMarkingCode());
  show(savedCheckResultLines(driver.KMServerCheckingStatus()));
}

void TfmFNKTN2::clearBuffer() {
  memResult->startReport();
  Check(Driver().FNMarkingClearBuffer());
}

void TfmFNKTN2::readWorkStatus() {
  memResult->startReport();
  TDriver& driver = Driver();
  Check(driver.FNGetMarkingCodeWorkStatus());
  // The driver's counters and flags are gathered into one struct, which markingWorkStatusLines
  // formats as lines.
  show(markingWorkStatusLines({.checkStatus = driver.MCCheckStatus(),
                               .notificationStatus = driver.MCNotificationStatus(),
                               .commandFlags = driver.MCCommandFlags(),
                               .checkResultSavedCount = driver.MCCheckResultSavedCount(),
                               .realizationCount = driver.MCRealizationCount(),
                               .storageSize = driver.MCStorageSize(),
                               .messageCount = driver.MessageCount()}));
}

void TfmFNKTN2::readExchangeStatus() {
  memResult->startReport();
  Check(Driver().FNGetKMServerExchangeStatus());
  // notificationExchangeLines reads what it shows from the driver after the exchange status call.
  show(notificationExchangeLines(Driver()));
}

void TfmFNKTN2::beginReadNotifications() {
  memResult->startReport();
  TDriver& driver = Driver();
  Check(driver.FNBeginReadNotifications());
  // The count of notifications, then the number and size of the first one, as the driver holds
  // them after FNBeginReadNotifications.
  show({QStringLiteral("Количество уведомлений    : %1").arg(driver.NotificationCount()),
        QStringLiteral("Номер первого уведомления : %1").arg(driver.NotificationNumber()),
        QStringLiteral("Размер первого уведомления: %1").arg(driver.NotificationSize())});
}

void TfmFNKTN2::readNotificationBlock() {
  memResult->startReport();
  TDriver& driver = Driver();
  Check(driver.FNReadNotificationBlock());
  // One block per press: its notification number, offset and size, then the block as hex text on a
  // line of its own.
  show({QStringLiteral("Номер текущего уведомления   : %1").arg(driver.NotificationNumber()),
        QStringLiteral("Смещение текущего уведомления: %1").arg(driver.DataOffset()),
        QStringLiteral("Размер текущего уведомления  : %1").arg(driver.NotificationSize()),
        QStringLiteral("Блок данных                  : "), bytesToHexText(driver.DataBlock())});
}

// Number and checksum go to the fields, ready for the confirmation; both are 0 when the
// storage had no notification to give from its start.
void TfmFNKTN2::readWholeNotification() {
  memResult->startReport();
  const std::optional<ReadNotification> read = readNotification(Driver());
  const std::int32_t number = read ? read->number : 0;
  // The checksum is taken over the notification's data, and the number and checksum are shown with
  // that data before they go to the fields.
  const std::uint16_t checksum = read ? notificationChecksum(read->data).value() : 0;
  show(notificationLines(number, checksum, read ? read->data : QByteArray()));
  edtNotificationNumber->setText(QString::number(number));
  edtCheckSum->setText(QString::number(checksum));
}

void TfmFNKTN2::confirmNotification() {
  memResult->startReport();
  // The number and checksum go as the fields hold them, so a confirmation after
  // readWholeNotification uses its values unless they were edited.
  field_binding::send({edtNotificationNumber, edtCheckSum});
  Check(Driver().FNConfirmNotificationRead());
}
