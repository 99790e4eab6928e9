/*
 * Runs Tillo payment operations through the driver and logs each into a result memo, showing the
 * payment's QR code beside it. Each operation writes a heading, sends the fields its call needs
 * and runs the driver method through Check. It then shows the returned ids or status and the
 * processing response. DrawQr keeps the last text it drew. printQr sends that text to the register
 * as a 2D barcode, then a centred amount line and a feed, and puts the driver's BarCode back
 * afterwards. The cash register code field is also read and written by UpdatePage and
 * UpdateObject.
 */
#include "TfmTillo.h"

#include "FieldBinding.h"
#include "PageForm.h"
#include "PaymentTexts.h"
#include "QrCodeBox.h"
#include "QrCodeImage.h"
#include "ReportMemo.h"
#include "TDriver.h"

#include <QLayout>
#include <QLineEdit>

namespace {

// Quiet zone, in modules, drawn into the on-screen picture around the code.
constexpr int quietZoneModules = 2;
constexpr int qrCodeType = 3;
constexpr int qrErrorCorrectionParameter = 7;
constexpr int amountFont = 1;
// Lines fed after the amount line.
constexpr int linesFedAfterCode = 14;

// Puts the driver's BarCode back when the print ends, also after a failure.
class BarCodeKept {
 public:
  // BarCode is copied when the guard is made, before printQr overwrites it.
  explicit BarCodeKept(TDriver& driver) : driver_(driver), saved_(driver.BarCode()) {}
  ~BarCodeKept() {
    // A throw escaping a destructor during unwinding would end the program, so a failure to
    // restore is swallowed here.
    try {
      driver_.setBarCode(saved_);
    } catch (...) {
      // The print's own failure is the one worth showing.
    }
  }

 private:
  TDriver& driver_;
  QString saved_;
};

}  // namespace

TfmTillo::TfmTillo(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  form.band();
  edtSum = form.add(
      Field::amount(QStringLiteral("edtSum"), QStringLiteral("Сумма, руб:"), PropertyId::Summ1)
          .text(QStringLiteral("10.50")));
  edtServerPaymentID = form.add(Field::edit(QStringLiteral("edtServerPaymentID"),
                                            QStringLiteral("ID платежа на сервере:"),
                                            PropertyId::TilloServerPaymentID));
  edtClientPaymentID = form.add(Field::edit(QStringLiteral("edtClientPaymentID"),
                                            QStringLiteral("ID платежа Клиента:"),
                                            PropertyId::TilloClientPaymentID));
  edtCashRegisterCode =
      form.add(Field::edit(QStringLiteral("edtCashRegisterCode"),
                           QStringLiteral("Кассовая ссылка:"), PropertyId::TilloCashRegisterCode));
  form.column();
  form.buttonColumns(1);
  form.add(Button::action(QStringLiteral("btnCreatePayData"), QStringLiteral("Создать оплату"),
                          {&TFerox::TilloCreatePayData}, [this] { createPayData(); }));
  form.add(Button::action(QStringLiteral("btnCreatePayDataByCode"),
                          QStringLiteral("Создать оплату по ссылке"),
                          {&TFerox::TilloCreatePayDataByCode}, [this] { createPayDataByCode(); }));
  form.add(Button::action(QStringLiteral("btnGetPayStatus"), QStringLiteral("Проверить статус"),
                          {&TFerox::TilloGetPayStatus}, [this] { payStatus(); }));
  form.add(Button::action(QStringLiteral("btnCancel"), QStringLiteral("Отмена операции"),
                          {&TFerox::TilloCancel}, [this] { cancel(); }));
  form.add(Button::action(QStringLiteral("btnRefund"), QStringLiteral("Возврат"),
                          {&TFerox::TilloRefund}, [this] { refund(); }));
  form.add(Button::action(QStringLiteral("btnCreateCashRegisterCode"),
                          QStringLiteral("Создать кассовую ссылку"),
                          {&TFerox::TilloCreateCashRegisterCode, &TFerox::SaveParams},
                          [this] { createCashRegisterCode(); }));
  form.add(Button::local(QStringLiteral("btnShowCashRegisterCode"),
                         QStringLiteral("Показать кассовую ссылку"), {},
                         [this] { DrawQr(edtCashRegisterCode->text()); }));
  form.add(Button::action(QStringLiteral("btnPrintQr"), QStringLiteral("Распечатать QR на ККТ"),
                          {&TFerox::LoadAndPrint2DBarcode, &TFerox::WaitForPrinting,
                           &TFerox::PrintString, &TFerox::GetFontMetrics, &TFerox::FeedDocument},
                          [this] { printQr(); }));
  form.band();
  memResult = form.add(Field::report(QStringLiteral("memResult"), QStringLiteral("Результат")));
  // The QR box is added to the page's layout after the form's last band, under the result memo.
  pbQr = new QrCodeBox;
  pbQr->setObjectName(QStringLiteral("pbQr"));
  pbQr->setAccessibleName(QStringLiteral("QR-код"));
  layout()->addWidget(pbQr);
}

void TfmTillo::UpdatePage() { field_binding::show({edtCashRegisterCode}); }

void TfmTillo::UpdateObject() { field_binding::send({edtCashRegisterCode}); }

void TfmTillo::logLine(const QString& line) { memResult->addLine(line); }

void TfmTillo::logResponse() {
  logLine(QStringLiteral("Processing response: ") + Driver().TilloProcessingResponse());
}

void TfmTillo::logStatus() {
  const int status = Driver().TilloPayStatus();
  // Status 2 logs "Pay status:2 [...]" with StatusCodeToStr's text in the brackets.
  logLine(QStringLiteral("Pay status:%1 [%2]").arg(status).arg(StatusCodeToStr(status)));
}

void TfmTillo::showIdentifiers() { field_binding::show({edtServerPaymentID, edtClientPaymentID}); }

void TfmTillo::createPayData() {
  logLine(QStringLiteral("CREATE PAY DATA"));
  // Both ids are cleared first, so old ids never sit beside a new request's result.
  edtServerPaymentID->clear();
  edtClientPaymentID->clear();
  field_binding::send({edtSum});
  Check(Driver().TilloCreatePayData());
  showIdentifiers();
  // The payment's code text comes back in the driver's BarCode property and is drawn from there.
  DrawQr(Driver().BarCode());
  logResponse();
}

void TfmTillo::createPayDataByCode() {
  logLine(QStringLiteral("CREATE PAY DATA BY CODE"));
  edtServerPaymentID->clear();
  edtClientPaymentID->clear();
  field_binding::send({edtCashRegisterCode});
  // This request draws the cash register code itself, before sending the sum and calling the
  // driver.
  DrawQr(edtCashRegisterCode->text());
  field_binding::send({edtSum});
  Check(Driver().TilloCreatePayDataByCode());
  showIdentifiers();
  logResponse();
}

void TfmTillo::payStatus() {
  logLine(QStringLiteral("STATUS"));
  Check(Driver().TilloGetPayStatus());
  logStatus();
  logLine(QStringLiteral("Is status final: ") +
          (Driver().TilloIsStatusFinal() ? QStringLiteral("True") : QStringLiteral("False")));
  logResponse();
}

void TfmTillo::cancel() {
  logLine(QStringLiteral("CANCEL"));
  Check(Driver().TilloCancel());
  logStatus();
  logLine(QStringLiteral("Processing respnose: ") + Driver().TilloProcessingResponse());
}

void TfmTillo::refund() {
  logLine(QStringLiteral("REFUND"));
  // A refund uses the server-side payment id and the amount in the sum field.
  field_binding::send({edtServerPaymentID, edtSum});
  Check(Driver().TilloRefund());
  logStatus();
  logResponse();
}

void TfmTillo::createCashRegisterCode() {
  // The old code is cleared. The new one is drawn, then shown from the driver, and then SaveParams
  // is called.
  edtCashRegisterCode->clear();
  TDriver& driver = Driver();
  Check(driver.TilloCreateCashRegisterCode());
  DrawQr(driver.TilloCashRegisterCode());
  field_binding::show({edtCashRegisterCode});
  Check(driver.SaveParams());
  logResponse();
}

void TfmTillo::DrawQr(const QString& text) {
  // Empty text keeps the previous picture and FQrText, so printQr prints the last non-empty code
  // drawn.
  if (text.isEmpty()) return;
  FQrText = text;
  pbQr->setPicture(qrCodeImage(text, quietZoneModules));
}

void TfmTillo::printQr() {
  // With no code drawn yet, nothing is printed.
  if (FQrText.isEmpty()) return;
  TDriver& driver = Driver();
  // The guard is made before BarCode is changed, so the saved value is restored on every exit,
  // including a Check failure.
  const BarCodeKept kept(driver);
  driver.setBarCode(FQrText);
  driver.setBarcodeType(qrCodeType);
  driver.setBarcodeStartBlockNumber(0);
  driver.setBarcodeParameter1(0);
  driver.setBarcodeParameter2(0);
  driver.setBarcodeParameter3(qrErrorCorrectionParameter);
  driver.setBarcodeParameter4(0);
  driver.setBarcodeParameter5(1);
  driver.setBarcodeAlignment(0);
  Check(driver.LoadAndPrint2DBarcode());
  Check(driver.WaitForPrinting());
  // A single space printed as a spacing line between the code and the amount.
  driver.setStringForPrinting(QStringLiteral(" "));
  driver.PrintString();
  driver.WaitForPrinting();
  printAmountLine();
  // The amount line is followed by linesFedAfterCode lines fed.
  driver.setStringQuantity(linesFedAfterCode);
  Check(driver.FeedDocument());
}

// The amount line under the code, whatever code it is: the amount field as it reads now.
void TfmTillo::printAmountLine() {
  TDriver& driver = Driver();
  driver.setFontType(amountFont);
  // Whether the metrics were read goes to charactersPerLine together with the width values it
  // returns.
  const bool metricsRead = driver.GetFontMetrics() == 0;
  const int width = charactersPerLine(driver.PrintWidth(), driver.CharWidth(), metricsRead);
  driver.setStringForPrinting(
      centred(QStringLiteral("Сумма к оплате: ") + edtSum->text() + QStringLiteral("руб."), width));
  driver.PrintString();
  driver.WaitForPrinting();
}
