#include "TfmFNOFD.h"

#include "FNServiceTexts.h"
#include "FNStorageReports.h"
#include "FormEvents.h"
#include "IntegerText.h"
#include "PageForm.h"
#include "PageTexts.h"
#include "ReportMemo.h"
#include "ServiceManager.h"
#include "StorageFields.h"
#include "TDriver.h"

#include <QLineEdit>
#include <QScopeGuard>

namespace {

// Where the register keeps its side of the exchange (row 1 of each table).
constexpr int NetworkTable = 16;
constexpr int FiscalStorageTable = 18;
constexpr int OfdLinkTable = 19;
constexpr int OfdExchangeTable = 20;
constexpr int PrintFont = 5;

QString octets(TDriver& driver, int firstField) {
  QStringList parts;
  for (int field = firstField; field < firstField + 4; ++field)
    parts << QString::number(driver.ReadTableInt(NetworkTable, 1, field));
  return parts.join(QLatin1Char('.'));
}

QString translated(const char* text) { return PageTexts::translate(QString::fromUtf8(text)); }

}  // namespace

TfmFNOFD::TfmFNOFD(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  Memo = form.add(Field::report(QStringLiteral("Memo"), QStringLiteral("Результат")));
  form.column();
  edtDocumentNumber = form.add(Field::edit(QStringLiteral("edtDocumentNumber"),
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

void TfmFNOFD::writeLines(const Lines& lines) {
  ReportWriter report(FNReportWidths, [this](const QString& line) { Memo->addLine(line); });
  lines(report);
}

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

void TfmFNOFD::getTicket() {
  Memo->startReport();
  const std::uint32_t number = parseUnsigned32(edtDocumentNumber->text());
  TDriver& driver = Driver();
  driver.setDocumentNumber(std::int32_t(number));
  Check(driver.FNGetOFDTicketByDocNumber());
  writeLines([&driver](ReportWriter& r) {
    r.separator();
    r.heading(QStringLiteral("Квитанция"));
    r.separator();
    r.labelled(QStringLiteral("Дата и время"), FNDateTimeText(driver.Date(), driver.Time()));
    r.labelled(QStringLiteral("Фискальный признак ОФД"),
               QString::fromLatin1(driver.FiscalSignOFD().toHex(' ').toUpper()));
    r.labelled(QStringLiteral("Номер ФД"), QString::number(std::uint32_t(driver.DocumentNumber())));
  });
}

void TfmFNOFD::printOperatorConfirm() {
  const std::uint32_t number = parseUnsigned32(edtDocumentNumber->text());
  Driver().setDocumentNumber(std::int32_t(number));
  Driver().FNPrintOperatorConfirm();
}

void TfmFNOFD::getNotificationStatus() {
  Memo->startReport();
  Check(Driver().FNGetKMServerExchangeStatus());
  for (const QString& line : notificationExchangeLines(Driver())) Memo->addLine(line);
}

void TfmFNOFD::getExtendedStatus() {
  Memo->startReport();
  pendingEventsOf(*this).process();
  Memo->setUpdatesEnabled(false);
  const auto redraw = qScopeGuard([this] { Memo->setUpdatesEnabled(true); });
  getInfoExchangeStatus();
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
    const int flag = driver.ReadTableInt(OfdExchangeTable, 1, 6);
    const int code = driver.ReadTableInt(OfdExchangeTable, 1, 7);
    r.raw(translated(" Код ответа ОФД: ") + OFDErrorToStr(flag, code));
    for (int field = 8; field <= 17; ++field) {
      const QString line = driver.ReadTableStr(OfdExchangeTable, 1, field);
      if (!line.isEmpty()) r.plain(line);
    }
  });
}

void TfmFNOFD::addConnectionSettings() {
  TDriver& driver = Driver();
  const QString unit = edtProxyService->text().trimmed();
  writeLines([&driver, &unit](ReportWriter& r) {
    r.separator();
    r.raw(translated(" Параметры обмена с ОФД"));
    r.separator();
    r.raw(translated(" ИНН ОФД    : ") + driver.ReadTableStr(FiscalStorageTable, 1, 12));
    r.raw(translated(" Сервер ОФД : ") + driver.ReadTableStr(OfdLinkTable, 1, 1));
    r.raw(translated(" Порт ОФД   : ") + QString::number(driver.ReadTableInt(OfdLinkTable, 1, 2)));
    r.raw(QString());
    r.raw(driver.ReadTableInt(NetworkTable, 1, 1) != 0 ? translated(" IP KKT     : Статический")
                                                       : translated(" IP KKT     : Динамический"));
    r.raw(translated(" IP ККТ     : ") + octets(driver, 3));
    r.raw(QString());
    r.raw(driver.ReadTableInt(NetworkTable, 1, 19) != 0 ? translated(" Socks5 клиент: Включен")
                                                        : translated(" Socks5 клиент: Выключен"));
    r.raw(QStringLiteral(" IP Socks5  : ") + octets(driver, 20));
    r.raw(translated(" Порт Socks5: ") + QString::number(driver.ReadTableInt(NetworkTable, 1, 24)));
    r.raw(QString());
    r.raw(QStringLiteral(" Stavnet    : ") + ServiceStateText(ServiceGetStatus(unit)));
  });
}

void TfmFNOFD::printMemo() {
  Driver().PrintText(Memo->toPlainText(), PrintFont);
  Check(Driver().FinishDocument());
}
