#pragma once

#include "RecordingDriver.h"
#include "RecordingDriverScope.h"
#include "RegisteredPage.h"
#include "ShellTestSupport.h"

#include <QLocale>
#include <QPushButton>

#include <gtest/gtest.h>

#include <stdexcept>

// A printing page built alone over a recording driver, in a fixed locale.
template <class Page>
class TextPageTest : public ::testing::Test {
 protected:
  TextPageTest() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
  ~TextPageTest() override { QLocale::setDefault(QLocale::c()); }

  template <class Widget>
  Widget& field(const char* name) {
    auto* widget = page.template findChild<Widget*>(QLatin1String(name));
    if (!widget) throw std::runtime_error(std::string("no field ") + name);
    return *widget;
  }
  // Clicks a button with an empty journal, so that the journal shows the click's work.
  QStringList click(const char* button) {
    recorder.clearJournal();
    field<QPushButton>(button).click();
    return recorder.writesAndCalls();
  }

  RecordingDriverScope scope;
  RecordingDriver& recorder = scope.recorder();
  ErrorCapture errors;
  RegisteredPage<Page> page;
};
