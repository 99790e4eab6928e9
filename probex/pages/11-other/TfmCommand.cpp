/*
 * Sends raw hex commands, scans for unsupported command codes, and pings a URL. exchangeBytes and
 * ping run on the GUI thread: each sends fields, makes one driver call, then shows the outputs.
 * startScan runs scanUnsupportedCommands on FWorker and passes it the worker's stop check. Each
 * result line travels to the memo by a queued call. The worker's finished signal brings scanEnded,
 * which re-enables the scan button, refreshes the status and reports any failure text.
 */
#include "TfmCommand.h"

#include "ErrorReporter.h"
#include "FieldBinding.h"
#include "PageForm.h"
#include "PageTexts.h"
#include "ReportMemo.h"
#include "TDriver.h"
#include "UnsupportedCommandScan.h"

#include <QLineEdit>
#include <QPushButton>

TfmCommand::TfmCommand(QWidget* parent) : TPage(parent), FWorker(QStringLiteral("Команда")) {
  PageForm form(*this);
  edtCommand = form.add(Field::edit(QStringLiteral("edtCommand"), QStringLiteral("Команда, HEX:"),
                                    PropertyId::TransferBytes)
                            .text(QStringLiteral("13 01 00 00 00")));
  edtAnswer = form.add(Field::output(QStringLiteral("edtAnswer"), QStringLiteral("Ответ, HEX:"),
                                     PropertyId::TransferBytes));
  form.buttonColumns(0);
  form.add(Button::action(QStringLiteral("btnExchangeBytes"), QStringLiteral("Передать"),
                          {&TFerox::ExchangeBytes}, [this] { exchangeBytes(); }));
  btnUnsupported = form.add(Button::action(QStringLiteral("btnUnsupported"),
                                           QStringLiteral("Список неподдерживаемых команд"),
                                           {&TFerox::ExchangeBytes}, [this] { startScan(); }));
  Memo =
      form.add(Field::report(QStringLiteral("Memo"), QStringLiteral("Неподдерживаемые команды")));
  form.band();
  edtURL = form.add(Field::edit(QStringLiteral("edtURL"), QStringLiteral("URL:"), PropertyId::URL));
  edtPingResult = form.add(Field::output(
      QStringLiteral("edtPingResult"), QStringLiteral("Результат пинга:"), PropertyId::PingResult));
  edtPingTime = form.add(Field::output(QStringLiteral("edtPingTime"),
                                       QStringLiteral("Время пинга, мс:"), PropertyId::PingTime));
  form.add(Button::action(QStringLiteral("btnPing"), QStringLiteral("Пинг"), {&TFerox::Ping},
                          [this] { ping(); }));
  // finished carries the failure text; scanEnded treats an empty string as success.
  connect(&FWorker, &PageWorker::finished, this, &TfmCommand::scanEnded);
}

// Joining in the body means the scan has ended before the QWidget base destructor deletes the memo
// and the other child widgets.
TfmCommand::~TfmCommand() { FWorker.join(); }

void TfmCommand::exchangeBytes() {
  Driver().setBinaryConversion(1);
  field_binding::send({edtCommand});
  // The result is not checked here; the answer field is shown whatever the call returned.
  Driver().ExchangeBytes();
  field_binding::show({edtAnswer});
}

// The scan holds the driver for itself until it ends; its lines reach the memo by queued
// calls, which Qt drops should the page be gone by then.
void TfmCommand::startScan() {
  Memo->startReport();
  Memo->addLine(PageTexts::translate(QStringLiteral("Неподдерживаемые команды")));
  // The lambda runs on the worker thread; it must not touch widgets directly, hence the queued
  // call below.
  FWorker.start([this](TNotifyThread& thread) {
    scanUnsupportedCommands(
        Driver(), [&thread] { return thread.stopRequested(); },
        [this](const QString& line) {
          // line is captured by value, so each queued call keeps its own copy after the worker
          // moves on.
          QMetaObject::invokeMethod(
              this, [this, line] { Memo->addLine(line); }, Qt::QueuedConnection);
        });
  });
  // The scan button stays disabled until scanEnded releases it.
  keepButtonDisabled(*btnUnsupported, true);
}

void TfmCommand::scanEnded(const QString& failure) {
  keepButtonDisabled(*btnUnsupported, false);
  // The status panel could not read the driver while the worker held it; an action with
  // no call now shows the scan's last exchange.
  run([] {});
  if (!failure.isEmpty()) ErrorReporter::show(this, failure);
}

void TfmCommand::ping() {
  field_binding::send({edtURL});
  // Ping's result goes through Check, unlike ExchangeBytes above.
  Check(Driver().Ping());
  field_binding::show({edtPingResult, edtPingTime});
}
