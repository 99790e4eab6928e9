#pragma once

#include "RecordingDriverScope.h"
#include "RegisteredPage.h"
#include "ShellTestSupport.h"

#include <QAbstractButton>
#include <QLocale>

#include <gtest/gtest.h>

#include <memory>

// A page of group 03 on its own, registered as the program has it, over a fresh recording
// driver in the Russian locale, with the error handler's messages collected.
template <class Page>
class FnPageTest : public ::testing::Test {
 protected:
  FnPageTest() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
  ~FnPageTest() override { QLocale::setDefault(QLocale::c()); }

  RecordingDriver& driver() { return scope.recorder(); }

  template <class Widget = QWidget>
  Widget& field(const QString& name) {
    auto* widget = page->template findChild<Widget*>(name);
    if (!widget) throw std::runtime_error("no field " + name.toStdString());
    return *widget;
  }
  void click(const QString& name) {
    driver().clearJournal();
    field<QAbstractButton>(name).click();
  }

  RecordingDriverScope scope;
  ErrorCapture errors;
  std::unique_ptr<Page> page = std::make_unique<RegisteredPage<Page>>();
};
