#pragma once

#include "RecordingDriverScope.h"
#include "RegisteredPage.h"
#include "ShellTestSupport.h"
#include "TfmExPayments2.h"
#include "TfmReceipt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

// The receipt page and its sums dialog on the recording driver, in a Russian locale
// (decimal comma) with the device showing amounts with two decimals.
class ReceiptPageFixture : public ::testing::Test {
 public:
  ReceiptPageFixture() {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    recorder().preset("PointPosition", true);
    freshPage();
  }
  ~ReceiptPageFixture() override { QLocale::setDefault(FPreviousLocale); }

  RecordingDriver& recorder() { return scope.recorder(); }
  TfmReceipt& page() { return *FPage; }
  // A new page with every field at its default.
  void freshPage() {
    FPage = std::make_unique<RegisteredPage<TfmReceipt>>();
    FPage->show();
  }

  template <class Widget>
  Widget& field(QWidget& form, const char* name) {
    auto* widget = form.findChild<Widget*>(QLatin1String(name));
    if (!widget) throw std::runtime_error(std::string("no field ") + name);
    return *widget;
  }
  QLineEdit& edit(const char* name) { return field<QLineEdit>(page(), name); }
  QPushButton& button(const char* name) { return field<QPushButton>(page(), name); }
  void setText(const char* name, const char* text) { edit(name).setText(QString::fromUtf8(text)); }
  void choose(const char* name, const char* entry) {
    auto& combo = field<QComboBox>(page(), name);
    const int index = combo.findText(QString::fromUtf8(entry));
    ASSERT_GE(index, 0) << entry;
    combo.setCurrentIndex(index);
  }
  void click(const char* name) { QTest::mouseClick(&button(name), Qt::LeftButton); }
  // Sets the dialog's sum fields and confirms them with "OK".
  void confirmExtraSumms(const std::vector<std::pair<int, const char*>>& summs) {
    for (const auto& [number, text] : summs)
      field<QLineEdit>(payments, QStringLiteral("edtSumm%1").arg(number).toLatin1().constData())
          .setText(QString::fromUtf8(text));
    payments.accept();
  }

  QLocale FPreviousLocale;
  RecordingDriverScope scope;
  ErrorCapture errors;
  TfmExPayments2 payments;

 private:
  std::unique_ptr<TfmReceipt> FPage;
};
