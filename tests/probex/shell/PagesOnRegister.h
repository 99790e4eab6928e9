#pragma once

#include "Currency.h"
#include "DriverControlFactory.h"
#include "InstallFeroxControl.h"
#include "IsolatedProfile.h"
#include "ShellTestSupport.h"
#include "TDriver.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPushButton>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

// Pages as an engineer uses them: the Ferox control on the embedded virtual register in a
// profile of its own, the result display subscribed to the pages' actions and the error
// box captured. Fixtures of end-to-end page tests derive from it.
class PagesOnRegister : public ::testing::Test {
 protected:
  PagesOnRegister() {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    FreeDriver();
    previousFactory = setDriverControlFactory({});
    installFeroxControl();
  }
  ~PagesOnRegister() override {
    FreeDriver();
    setDriverControlFactory(std::move(previousFactory));
    QLocale::setDefault(QLocale::c());
  }

  template <class Widget>
  static Widget& field(QWidget& page, const char* name) {
    auto* widget = page.findChild<Widget*>(QLatin1String(name));
    if (!widget) throw std::runtime_error(std::string("no field ") + name);
    return *widget;
  }
  // Clicks and expects the register's answer in the result display and no error box.
  void clickExpecting(QWidget& page, const char* name, const QString& result = Ok) {
    SCOPED_TRACE(name);
    field<QPushButton>(page, name).click();
    EXPECT_EQ(display.display.texts().result, result);
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
  }

  // Receipt steps a test takes through the driver rather than through a page.
  static void openShift() {
    TDriver& driver = Driver();
    ASSERT_EQ(driver.GetShortECRStatus(), 0) << driver.ResultCodeDescription().toStdString();
    ASSERT_EQ(driver.OpenSession(), 0) << driver.ResultCodeDescription().toStdString();
  }
  // One sale item at 100 roubles (VAT 20 %, full payment), opening the receipt.
  static void registerItem(const QString& name, int paymentItemSign = 1) {
    TDriver& driver = Driver();
    driver.setCheckType(1);
    driver.setPrice(Currency::fromString(u"100"));
    driver.setQuantity(1);
    driver.setTax1(1);
    driver.setPaymentTypeSign(4);
    driver.setPaymentItemSign(paymentItemSign);
    driver.setStringForPrinting(name);
    ASSERT_EQ(driver.FNOperation(), 0) << driver.ResultCodeDescription().toStdString();
  }
  // A receipt of one item for the amount, by the operation (Sale, ReturnSale, Buy…),
  // closed in cash.
  static void sell(const char* amount, std::int32_t (TFerox::*operation)(),
                   const QString& item = QStringLiteral("Товар")) {
    TDriver& driver = Driver();
    const Currency sum = Currency::fromString(QString::fromLatin1(amount));
    driver.setPrice(sum);
    driver.setQuantity(1);
    driver.setDepartment(1);
    driver.setStringForPrinting(item);
    ASSERT_EQ((driver.*operation)(), 0) << driver.ResultCodeDescription().toStdString();
    driver.setSumm1(sum);
    ASSERT_EQ(driver.CloseCheck(), 0) << driver.ResultCodeDescription().toStdString();
  }
  // The register's settings file in the test's profile, written before the register starts.
  void writeIni(const QString& text) {
    QDir().mkpath(profile.stateDir());
    QFile ini(QDir(profile.stateDir()).filePath(QStringLiteral("register.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(text.toUtf8());
  }
  // The signed document's records as the storage reads them out, record by record.
  static QByteArray documentTlv(std::int32_t number) {
    TDriver& driver = Driver();
    driver.setDocumentNumber(number);
    EXPECT_EQ(driver.FNRequestFiscalDocumentTLV(), 0) << driver.ResultCodeDescription().toStdString();
    QByteArray bytes;
    while (driver.FNReadFiscalDocumentTLV() == 0 && !driver.TLVData().isEmpty()) bytes += driver.TLVData();
    return bytes;
  }

  static inline const QString Ok = QStringLiteral("(0) Ошибок нет");

  IsolatedProfile profile;
  DriverControlFactory previousFactory;
  DisplayedActions display;
  ErrorCapture errors;
};
