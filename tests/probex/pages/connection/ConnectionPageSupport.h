#pragma once

#include "RecordingDriverScope.h"
#include "RegisteredPage.h"
#include "ShellTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

#include <gtest/gtest.h>

// A page of the connection area on the recording driver, initialized as the main window
// does, with its fields and buttons found by object name.
template <class Page>
class ConnectionPageTest : public ::testing::Test {
 protected:
  ConnectionPageTest() { page.Initialize(); }

  template <class Field>
  Field* field(const char* name) {
    auto* found = page.template findChild<Field*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << "no field " << name;
    return found;
  }
  void click(const char* button) {
    QPushButton* found = field<QPushButton>(button);
    ASSERT_NE(found, nullptr);
    ASSERT_TRUE(found->isEnabled()) << button;
    QTest::mouseClick(found, Qt::LeftButton);
  }
  QSpinBox* spin(const char* name) { return field<QSpinBox>(name); }
  QComboBox* combo(const char* name) { return field<QComboBox>(name); }
  QLineEdit* edit(const char* name) { return field<QLineEdit>(name); }
  QCheckBox* check(const char* name) { return field<QCheckBox>(name); }

  RecordingDriverScope scope;
  RecordingDriver& recorder = scope.recorder();
  DisplayedActions displayed;
  ErrorCapture errors;
  RegisteredPage<Page> page;
};
