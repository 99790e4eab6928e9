#pragma once

#include "RecordingDriverScope.h"
#include "ShellTestSupport.h"

#include <QAbstractButton>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// A page of this area on its own, over a fresh recording driver, in the Russian locale
// (amounts with a decimal comma), with the error handler's messages collected.
template <class Page>
class ReportsPageTest : public ::testing::Test {
 protected:
  ReportsPageTest() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
  ~ReportsPageTest() override { QLocale::setDefault(QLocale::c()); }

  RecordingDriver& driver() { return scope.recorder(); }

  template <class Widget = QWidget>
  Widget& field(const char* name) {
    auto* widget = page->template findChild<Widget*>(QString::fromLatin1(name));
    if (!widget) throw std::runtime_error(std::string("no field ") + name);
    return *widget;
  }
  void click(const char* name) { field<QAbstractButton>(name).click(); }
  QStringList memoLines(const char* name = "Memo") {
    return field<QPlainTextEdit>(name).toPlainText().split('\n');
  }

  RecordingDriverScope scope;
  ErrorCapture errors;
  std::unique_ptr<Page> page = std::make_unique<Page>();
};
