#pragma once

#include "QtPrinters.h"
#include "RecordingDriver.h"
#include "RecordingDriverScope.h"
#include "ReportWriter.h"

#include <QLocale>

#include <map>

#include <gtest/gtest.h>

// The register's model parameters as the recording driver answers them by number;
// numbers not listed read as false.
inline void answerModelParams(RecordingDriver& recorder, std::map<int, DriverValue> params) {
  recorder.on("ReadModelParamValue").does([params](RecordingDriver& driver) {
    const auto found = params.find(valueToInt(driver.value("ModelParamNumber")));
    driver.preset("ModelParamValue", found != params.end() ? found->second : DriverValue(false));
  });
}

// A recording driver behind Driver(), in a fixed locale so that dates read the same on
// every machine.
class StatusTest : public ::testing::Test {
 protected:
  StatusTest() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
  ~StatusTest() override { QLocale::setDefault(QLocale::c()); }

  RecordingDriverScope scope;
  RecordingDriver& recorder = scope.recorder();
};

// The lines of the report lines that carry the label.
inline QStringList linesWith(const QStringList& lines, const QString& text) {
  return lines.filter(text);
}
