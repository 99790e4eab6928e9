/*
 * Builds the "ОФД" page: a result memo, a document number and a service name, and buttons that
 * each run one storage request through Driver() and write the answer into the memo. Each report
 * method starts a fresh report, runs its request, then hands a callback to writeLines, which
 * formats the lines and appends them to the memo. The extended status chains the plain status with
 * table reads of the exchange log and the connection settings, and the memo's text can then be
 * printed on the register or saved.
 */
#include "TfmFNOFD.h"

#include "FNServiceTexts.h"
#include "FNStorageReports.h"
#include "FieldBinding.h"
#include "FormEvents.h"
#include "PageForm.h"
#include "PageTexts.h"
#include "RegisterTables.h"
#include "ReportMemo.h"
#include "ServiceManager.h"
#include "StorageFields.h"
#include "TDriver.h"

#include <QLineEdit>
#include <QScopeGuard>

namespace {

constexpr int PrintFont = 5;

// An address the register keeps in four number fields of row 1, first octet first.
QString octets(TDriver& driver, register_tables::FieldRef first) {
  QStringList parts;
  for (int field = first.field; field < first.field + 4; ++field)
    parts << QString::number(driver.ReadTableInt(first.table, 1, field));
  return parts.join(QLatin1Char('.'));
}

// Literal texts are UTF-8 bytes, so they are converted before PageTexts::translate looks them up.
QString translated(const char* text) { return PageTexts::translate(QString::fromUtf8(text)); }

}  // namespace

// Memo takes the first column and the inputs and buttons the next; the document number field is
// bound to the DocumentNumber property and starts at 0.
TfmFNOFD::TfmFNOFD(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  Memo = form.add(Field::report(QStringLiteral("Memo"), QStringLiteral("Результат")));
  form.column();
  edtDocumentNumber = form.add(Field::unsigned32(QStringLiteral("edtDocumentNumber"),
                                                 QStringLiteral("№ФД:"), PropertyId::DocumentNumber)
                                   .text(QStringLiteral("0")));
  edtProxyService = form.add(
      Field::edit(QStringLiteral("edtProxyService"), QStringLiteral("Служба обмена (systemd):"))
          .text(QStringLiteral("stavnet.service")));
  form.buttonColumns(1);
  form.add(Button::action(QStringLiteral("btnFNGetInfoExchangeStatus"),
                          QStringLiteral("Получить статус инф. обмена"),
                          {&TFerox::FNGetInfoExchangeStatus}, [this] { getInfoExchangeStatus(); }));
  form.add(Button::action(QStringLiteral("btnFNGetUnconfirmedDocCount"),
                          QStringLiteral("Запрос кол-ва неподтвержденных ФД"),
                          {&TFerox::FNGetUnconfirmedDocCount},
                          [this] { getUnconfirmedDocCount(); }));
  form.add(Button::action(QStringLiteral("btnFNGetOFDTicketByDocNumber"),
                          QStringLiteral("Получить квитанцию ОФД по номеру ФД"),
                          {&TFerox::FNGetOFDTicketByDocNumber}, [this] { getTicket(); }));
  form.add(Button::action(QStringLiteral("btnFNPrintOperatorConfirm"),
                          QStringLiteral("Распечатать подтв. оператора по номеру ФД"),
                          {&TFerox::FNPrintOperatorConfirm}, [this] { printOperatorConfirm(); }));
  form.add(Button::action(QStringLiteral("btnFNGetKMServerExchangeStatus"),
                          QStringLiteral("Получить сост. передачи уведомлений"),
                          {&TFerox::FNGetKMServerExchangeStatus},
                          [this] { getNotificationStatus(); }));
  form.add(Button::action(
      QStringLiteral("btnExtendedStatus"), QStringLiteral("Получить статус инф. обмена (расш.)"),
      {&TFerox::FNGetInfoExchangeStatus, &TFerox::ReadTable}, [this] { getExtendedStatus(); }));
  form.add(Button::action(QStringLiteral("btnPrint"), QStringLiteral("Печать"),
                          {&TFerox::PrintString, &TFerox::FinishDocument},
                          [this] { printMemo(); }));
  form.add(Button::local(QStringLiteral("btnSave"), QStringLiteral("Сохранить..."),
                         QStringLiteral("Сохранить"),
                         [this] { saveLinesToChosenFile(this, Memo->lines()); }));
}

// Runs the callback at once against a ReportWriter that formats at FNReportWidths and appends each
// finished line to Memo, so callbacks may capture locals by reference.
void TfmFNOFD::writeLines(const Lines& lines) {
  ReportWriter report(FNReportWidths, [this](const QString& line) { Memo->addLine(line); });
  lines(report);
}

// The request runs first and its results are then read back from the driver's properties; the
// document number is shown as unsigned.
void TfmFNOFD::getInfoExchangeStatus() {
  Memo->startReport();
  TDriver& driver = Driver();
  Check(driver.FNGetInfoExchangeStatus());
  writeLines([&driver](ReportWriter& r) {
    AddInfoExchangeStatus(
        r, {driver.InfoExchangeStatus(), driver.MessageState(), driver.MessageCount(),
            std::uint32_t(driver.DocumentNumber()), FNDateTimeText(driver.Date(), driver.Time())});
  });
}

void TfmFNOFD::getUnconfirmedDocCount() {
  Memo->startReport();
  Check(Driver().FNGetUnconfirmedDocCount());
  writeLines([](ReportWriter& r) {
    r.labelled(QStringLiteral("Кол-во неподтвержденных документов"), Driver().DocumentCount());
  });
}

// edtDocumentNumber is pushed into the driver's DocumentNumber property before the request, so the
// ticket asked for is the one typed in.
void TfmFNOFD::getTicket() {
  Memo->startReport();
  field_binding::send({edtDocumentNumber});
  TDriver& driver = Driver();
  Check(driver.FNGetOFDTicketByDocNumber());
  writeLines([&driver](ReportWriter& r) {
    r.separator();
    r.heading(QStringLiteral("Квитанция"));
    r.separator();
    r.labelled(QStringLiteral("Дата и время"), FNDateTimeText(driver.Date(), driver.Time()));
    // The OFD fiscal sign is shown as upper-case hex pairs split by spaces; bytes 0x0a and 0xff
    // give "0A FF".
    r.labelled(QStringLiteral("Фискальный признак ОФД"),
               QString::fromLatin1(driver.FiscalSignOFD().toHex(' ').toUpper()));
    r.labelled(QStringLiteral("Номер ФД"), QString::number(std::uint32_t(driver.DocumentNumber())));
  });
}

// Sends the typed document number, then asks the register to print the confirmation; nothing is
// written to the memo.
void TfmFNOFD::printOperatorConfirm() {
  field_binding::send({edtDocumentNumber});
  Driver().FNPrintOperatorConfirm();
}

void TfmFNOFD::getNotificationStatus() {
  Memo->startReport();
  Check(Driver().FNGetKMServerExchangeStatus());
  // These lines come ready from notificationExchangeLines and are appended one by one, without
  // ReportWriter.
  for (const QString& line : notificationExchangeLines(Driver())) Memo->addLine(line);
}

void TfmFNOFD::getExtendedStatus() {
  Memo->startReport();
  // Pending events are processed so the freshly started report is shown before repaints are turned
  // off for the reads that follow.
  pendingEventsOf(*this).process();
  Memo->setUpdatesEnabled(false);
  // The guard turns repaints back on however the method leaves, including the early return below.
  const auto redraw = qScopeGuard([this] { Memo->setUpdatesEnabled(true); });
  getInfoExchangeStatus();
  // When CapCashCore is true the report ends with the plain status, without the log or the
  // settings.
  if (Driver().CapCashCore()) return;
  addExchangeLog();
  addConnectionSettings();
}

void TfmFNOFD::addExchangeLog() {
  TDriver& driver = Driver();
  writeLines([&driver](ReportWriter& r) {
    r.separator();
    r.raw(translated(" Лог обмена с ОФД"));
    r.separator();
    using namespace register_tables;
    // The OFD answer's flag and code both come from row 1 and are turned into one text by
    // OFDErrorToStr.
    const int flag = driver.ReadTableInt(OfdAnswerError.table, 1, OfdAnswerError.field);
    const int code = driver.ReadTableInt(OfdAnswerCode.table, 1, OfdAnswerCode.field);
    r.raw(translated(" Код ответа ОФД: ") + OFDErrorToStr(flag, code));
    // Log lines are read from the OfdExchange table, field by field from NewestExchangeLogLine to
    // OldestExchangeLogLine, and empty fields are skipped.
    for (int field = NewestExchangeLogLine.field; field <= OldestExchangeLogLine.field; ++field) {
      const QString line = driver.ReadTableStr(Table::OfdExchange, 1, field);
      if (!line.isEmpty()) r.plain(line);
    }
  });
}

void TfmFNOFD::addConnectionSettings() {
  TDriver& driver = Driver();
  // Trimmed so spaces typed around the unit name do not reach ServiceGetStatus.
  const QString unit = edtProxyService->text().trimmed();
  writeLines([&driver, &unit](ReportWriter& r) {
    r.separator();
    r.raw(translated(" Параметры обмена с ОФД"));
    r.separator();
    using namespace register_tables;
    r.raw(translated(" ИНН ОФД    : ") + driver.ReadTableStr(OfdInn.table, 1, OfdInn.field));
    r.raw(translated(" Сервер ОФД : ") + driver.ReadTableStr(OfdServer.table, 1, OfdServer.field));
    r.raw(translated(" Порт ОФД   : ") +
          QString::number(driver.ReadTableInt(OfdPort.table, 1, OfdPort.field)));
    r.raw(QString());
    // Any nonzero Addressing value reads as a static address, zero as dynamic.
    r.raw(driver.ReadTableInt(Addressing.table, 1, Addressing.field) != 0
              ? translated(" IP KKT     : Статический")
              : translated(" IP KKT     : Динамический"));
    r.raw(translated(" IP ККТ     : ") + octets(driver, IpAddress));
    r.raw(QString());
    r.raw(driver.ReadTableInt(Socks5Client.table, 1, Socks5Client.field) != 0
              ? translated(" Socks5 клиент: Включен")
              : translated(" Socks5 клиент: Выключен"));
    r.raw(QStringLiteral(" IP Socks5  : ") + octets(driver, Socks5Server));
    r.raw(translated(" Порт Socks5: ") +
          QString::number(driver.ReadTableInt(Socks5Port.table, 1, Socks5Port.field)));
    r.raw(QString());
    r.raw(QStringLiteral(" Stavnet    : ") + ServiceStateText(ServiceGetStatus(unit)));
  });
}

// The memo's whole plain text goes to the register in one PrintText call, and then the document is
// finished.
void TfmFNOFD::printMemo() {
  Driver().PrintText(Memo->toPlainText(), PrintFont);
  Check(Driver().FinishDocument());
}
