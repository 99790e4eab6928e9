/*
 * Builds the fiscal storage page: two fields whose values are sent to the driver before the calls
 * that need them, and two columns of buttons, each running one storage command and writing its
 * result into the memo. Three helpers make most of the buttons. addReportButton raises a failed
 * call through Check, addQueryButton drops the lines quietly on a non-zero result, and
 * addConfirmedButton asks the user before an irreversible action. Every command clears the memo
 * first, so the memo holds only the last command's result, which the save button writes to a
 * chosen file.
 */
#include "TfmFN.h"

#include "FNServiceTexts.h"
#include "FNStorageReports.h"
#include "FieldBinding.h"
#include "MessageBoxes.h"
#include "PageForm.h"
#include "PageTexts.h"
#include "PrinterTypes.h"
#include "ReportMemo.h"
#include "StorageFields.h"
#include "TDriver.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// The refresh of the check keys: the command FE E1 and the system administrator's
// password, the same fixed value every time.
const QByteArray UpdateKeysCommand = QByteArray::fromHex("FEE11E000000");
// The answer repeats the two command bytes and adds the error byte before its data.
constexpr qsizetype UpdateKeysAnswerData = 3;

}  // namespace

TfmFN::TfmFN(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  Memo = form.add(Field::report(QStringLiteral("Memo"), QStringLiteral("Результат")));
  form.column();
  edtRequestType = form.add(Field::edit(QStringLiteral("edtRequestType"),
                                        QStringLiteral("Код запроса:"), PropertyId::RequestType)
                                .text(QStringLiteral("0")));
  // The document number is bound to DocumentNumber and is read by the find and QR buttons.
  edtDocumentNumber =
      form.add(Field::unsigned32(QStringLiteral("edtDocumentNumber"),
                                 QStringLiteral("№ документа:"), PropertyId::DocumentNumber)
                   .text(QStringLiteral("0")));
  // Only the request code is held to digits; the document number field is already bound as an
  // unsigned 32-bit value.
  acceptDigitKeysOnly(*edtRequestType);
  form.buttonColumns(2);

  addReportButton(form, QStringLiteral("Запрос статуса ФН"), &TFerox::FNGetStatus,
                  [](ReportWriter& r) { addFNStatusLines(r, Driver()); });
  addReportButton(
      form, QStringLiteral("Запрос номера ФН"), &TFerox::FNGetSerial,
      [](ReportWriter& r) { r.labelled(QStringLiteral("Номер ФН"), Driver().SerialNumber()); });
  addReportButton(form, QStringLiteral("Запрос срока действ. ФН"), &TFerox::FNGetExpirationTime,
                  [](ReportWriter& r) {
                    TDriver& driver = Driver();
                    // Only the date part is shown, in the current locale's short form.
                    r.labelled(QStringLiteral("Срок действия ФН"),
                               QLocale().toString(driver.Date().date(), QLocale::ShortFormat));
                    r.labelled(QStringLiteral("Кол-во оставшихся отчетов о перерегистрации"),
                               driver.FreeRegistration());
                    r.labelled(QStringLiteral("Выполнено отчетов о перерегистрации"),
                               driver.RegistrationNumber());
                  });
  addReportButton(
      form, QStringLiteral("Запрос версии ФН"), &TFerox::FNGetVersion, [](ReportWriter& r) {
        TDriver& driver = Driver();
        r.labelled(QStringLiteral("Версия ПО ФН"), driver.FNSoftVersion());
        const int type = driver.FNSoftType();
        // The low byte of the type is printed as two lowercase hex digits with a leading zero, so
        // type 10 reads "0ah, " followed by its name.
        r.labelled(QStringLiteral("Тип ПО ФН"), QStringLiteral("%1h, %2")
                                                    .arg(type & 0xFF, 2, 16, QLatin1Char('0'))
                                                    .arg(FNVersionTypeToStr(type)));
      });
  addQueryButton(form, QStringLiteral("Запрос исполнения ФН"), &TFerox::FNGetImplementation,
                 [](ReportWriter& r) {
                   r.labelled(QStringLiteral("Исполнение ФН:"), Driver().FNImplementation());
                 });
  addQueryButton(form, QStringLiteral("Запрос размера док-та в ФН"), &TFerox::FNGetDocumentSize,
                 [](ReportWriter& r) {
                   r.labelled(QStringLiteral("Размер текущего документа для ОФД, байт"),
                              Driver().DocumentSize());
                   r.labelled(QStringLiteral("Размер текущего уведомления о реализации "
                                             "маркированных товаров для ОИСМ, байт"),
                              Driver().NotificationSize());
                 });
  addQueryButton(form, QStringLiteral("Запрос статуса поддержки ОСУ"),
                 &TFerox::FNGetOSUSupportStatus, [](ReportWriter& r) {
                   r.labelled(QStringLiteral("Статус поддержки ОСУ:"),
                              OSUSupportStatusToStr(Driver().FNOSUSupportStatus()));
                 });
  addQueryButton(form, QStringLiteral("Запр. ресурса своб. памяти ФН"),
                 &TFerox::FNGetFreeMemoryResource,
                 [](ReportWriter& r) { addFreeMemoryLines(r, Driver()); });
  // The counters' sync keeps the memo and shows its result only in the status panel.
  form.add(Button::action(QStringLiteral("btnFNCountersSync"),
                          QStringLiteral("Синхр регистры со счетч. ФН"), {&TFerox::FNCountersSync},
                          [] { Driver().FNCountersSync(); }));
  // With no lines to write, the button only clears the memo and checks the call.
  addReportButton(form, QStringLiteral("Начать откр. смены в ФН"), &TFerox::FNBeginOpenSession, {});
  // OpenSession and GetShortECRStatus are both listed because openSession makes the two calls in
  // turn.
  form.add(Button::action(QStringLiteral("btnOpenSession"), QStringLiteral("Открыть смену в ФН"),
                          {&TFerox::OpenSession, &TFerox::GetShortECRStatus},
                          [this] { openSession(); }));
  addReportButton(form, QStringLiteral("Начать закр. смены в ФН"), &TFerox::FNBeginCloseSession,
                  {});
  addReportButton(form, QStringLiteral("Закрыть смену в ФН"), &TFerox::PrintReportWithCleaning, {});
  addReportButton(form, QStringLiteral("Начать отчет о сост. расчетов"),
                  &TFerox::FNBeginCalculationStateReport, {});
  addReportButton(form, QStringLiteral("Сформ. отчет о сост. расчетов"),
                  &TFerox::FNBuildCalculationStateReport, [](ReportWriter& r) {
                    TDriver& driver = Driver();
                    // The number and the sign are shown as unsigned 32-bit values, so a negative
                    // 32-bit value such as -1 prints as 4294967295.
                    r.labelled(QStringLiteral("Номер ФД"),
                               QString::number(std::uint32_t(driver.DocumentNumber())));
                    r.labelled(QStringLiteral("Фискальный признак"),
                               QString::number(std::uint32_t(driver.FiscalSign())));
                    r.labelled(QStringLiteral("Кол-во неподтвержденных документов"),
                               driver.DocumentCount());
                    // The date and the time come as two separate driver values and are joined into
                    // one text.
                    r.labelled(QStringLiteral("Дата первого неподтвержденного документа"),
                               FNDateTimeText(driver.Date(), driver.Time()));
                  });
  addConfirmedButton(form, QStringLiteral("Сбросить состояние ФН"), &TFerox::FNResetState,
                     QStringLiteral("Вы уверены, что хотите сбросить состояние ФН?\r\nВсе "
                                    "документы ФН будут удалены. Данное действие необратимо."),
                     QStringLiteral("Сброс состояния ФН?"), [this] { resetState(); });
  addReportButton(form, QStringLiteral("Отменить документ в ФН"), &TFerox::FNCancelDocument, {});
  addReportButton(form, QStringLiteral("Начать закр. фиск. режима"),
                  &TFerox::FNBeginCloseFiscalMode, {});
  addConfirmedButton(form, QStringLiteral("Закрыть фиск. режим"), &TFerox::FNCloseFiscalMode,
                     QStringLiteral("Вы уверены, что хотите произвести закрытие фискального "
                                    "режима?\r\nДанное действие необратимо."),
                     QStringLiteral("Закрытие фискального режима?"), [this] { closeFiscalMode(); });
  form.add(Button::action(QStringLiteral("btnFNFindDocument"),
                          QStringLiteral("Найти фиск. документ"), {&TFerox::FNFindDocument},
                          [this] { findDocument(); }));
  form.add(Button::action(QStringLiteral("btnFNReadFiscalBarcode"),
                          QStringLiteral("Прочитать QR чека"), {&TFerox::FNReadFiscalBarcode},
                          [this] { readFiscalBarcode(); }));
  // Listed under ExchangeBytes because updateKeys sends a raw command rather than calling a named
  // storage method.
  QPushButton* keys = form.add(Button::action(QStringLiteral("btnUpdateKeys"),
                                              QStringLiteral("Обновление ключей ОКП"),
                                              {&TFerox::ExchangeBytes}, [this] { updateKeys(); }));
  keys->setToolTip(QStringLiteral("Требуется прошивка 13.02.23 и новее"));
  // Save writes whatever lines the memo holds, from whichever command ran last.
  form.add(Button::local(QStringLiteral("btnSave"), QStringLiteral("Сохранить..."),
                         QStringLiteral("Сохранить"),
                         [this] { saveLinesToChosenFile(this, Memo->lines()); }));
}

void TfmFN::writeLines(const Lines& lines) {
  // Buttons built with no lines pass an empty function, which writes nothing.
  if (!lines) return;
  // Each line reaches the memo as soon as it is written, aligned to the storage report widths.
  ReportWriter report(FNReportWidths, [this](const QString& line) { Memo->addLine(line); });
  lines(report);
}

void TfmFN::addReportButton(PageForm& form, const QString& caption, DriverMethod method,
                            const Lines& lines) {
  form.add(Button::action(QStringLiteral("btn") + driverMethodName(method), caption, {method},
                          [this, method, lines] {
                            // The memo is cleared before the call, so an earlier result never
                            // remains beside this one.
                            Memo->startReport();
                            Check((Driver().*method)());
                            writeLines(lines);
                          }));
}

void TfmFN::addQueryButton(PageForm& form, const QString& caption, DriverMethod method,
                           const Lines& lines) {
  form.add(Button::action(QStringLiteral("btn") + driverMethodName(method), caption, {method},
                          [this, method, lines] {
                            Memo->startReport();
                            // A non-zero code counts as failure: no lines are written and nothing
                            // is raised.
                            if ((Driver().*method)() == 0) writeLines(lines);
                          }));
}

void TfmFN::addConfirmedButton(PageForm& form, const QString& caption, DriverMethod method,
                               const QString& question, const QString& title,
                               const std::function<void()>& action) {
  form.add(Button::local(QStringLiteral("btn") + driverMethodName(method), caption,
                         driverMethodName(method), [this, question, title, action] {
                           // The question comes before any driver call; answering Cancel returns
                           // at once and leaves both the memo and the storage untouched.
                           if (!MessageBoxes::ask(this, {.caption = title,
                                                         .text = question,
                                                         .buttons = MessageBoxes::Buttons::OkCancel,
                                                         .icon = MessageBoxes::Icon::Warning,
                                                         .negativeDefault = false}))
                             return;
                           run(action);
                         }));
}

void TfmFN::openSession() {
  Memo->startReport();
  TDriver& driver = Driver();
  // The short status request after opening refreshes the key-update code and status that are read
  // on the next two lines.
  Check(driver.OpenSession());
  Check(driver.GetShortECRStatus());
  Memo->addLine(PageTexts::translate(QStringLiteral("Состояние обновления ключей:")));
  Memo->addLine(GetUpdateKeysResult(driver.UpdateKeysResultCode(), driver.UpdateKeysStatus()));
}

void TfmFN::resetState() {
  Memo->startReport();
  // The typed request code is sent to the driver first, so the reset uses it.
  field_binding::send({edtRequestType});
  Check(Driver().FNResetState());
}

void TfmFN::closeFiscalMode() {
  Memo->startReport();
  TDriver& driver = Driver();
  Check(driver.FNCloseFiscalMode());
  // The driver is captured by reference; writeLines runs the function before this method returns,
  // so the reference is still valid.
  writeLines([&driver](ReportWriter& r) {
    r.labelled(QStringLiteral("Номер ФД"), QString::number(std::uint32_t(driver.DocumentNumber())));
    r.labelled(QStringLiteral("Фискальный признак"),
               QString::number(std::uint32_t(driver.FiscalSign())));
  });
}

void TfmFN::findDocument() {
  Memo->startReport();
  // The typed document number is sent first, and the search looks up that number.
  field_binding::send({edtDocumentNumber});
  TDriver& driver = Driver();
  Check(driver.FNFindDocument());
  writeLines([&driver](ReportWriter& r) { addFoundDocumentLines(r, driver); });
}

void TfmFN::readFiscalBarcode() {
  Memo->startReport();
  field_binding::send({edtDocumentNumber});
  TDriver& driver = Driver();
  Check(driver.FNReadFiscalBarcode());
  // The QR data is one string, shown as a single line.
  Memo->showLines({driver.BarCode()});
}

void TfmFN::updateKeys() {
  Memo->startReport();
  QByteArray answer;
  // SendCommand fills answer with the device's reply bytes.
  Check(Driver().SendCommand(UpdateKeysCommand, answer));
  // A reply of three bytes or fewer has no result byte, and the memo stays empty.
  if (answer.size() <= UpdateKeysAnswerData) return;
  Memo->addLine(QStringLiteral("Результат обновления ключей ОКП: "));
  // The result byte sits right after the echoed command bytes and the error byte: in a four-byte
  // reply it is at index 3. Its text may span several lines joined by CRLF, and each is added on
  // its own.
  for (const QString& line : UpdateKeysAnswerToStr(std::uint8_t(answer[UpdateKeysAnswerData]))
                                 .split(QStringLiteral("\r\n")))
    Memo->addLine(line);
}
