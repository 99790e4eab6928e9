/*
 * Fills combo boxes with port names and baud rates, and selects entries by the driver's index.
 */
#include "ConnectionLists.h"

#include "BaudRates.h"

#include <QComboBox>

namespace {

constexpr int PortCount = 256;
constexpr int UnknownBaudRate = 4800;

}  // namespace

void fillPortList(QComboBox& list) {
  list.clear();
  // Entry i reads "COM" followed by i + 1.
  for (int number = 1; number <= PortCount; ++number)
    list.addItem(QStringLiteral("COM%1").arg(number));
}

void fillBaudRateList(QComboBox& list) {
  list.clear();
  for (const int rate : baudRateTable) list.addItem(QString::number(rate));
}

void selectEntry(QComboBox& list, std::int32_t index) {
  // An out-of-range index, such as -1 or count(), sets index -1, which leaves no selection.
  list.setCurrentIndex(index >= 0 && index < list.count() ? int(index) : -1);
}

int baudRateValue(std::int32_t code) { return baudRateOfCode(code).value_or(UnknownBaudRate); }
