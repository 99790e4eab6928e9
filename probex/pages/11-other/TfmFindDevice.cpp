/*
 * Searches for the register through the driver and writes the outcome into a report memo. The
 * constructor builds one report field and one button whose action runs findDevice. findDevice
 * clears the report and asks the driver to search. A zero result adds the port and rate the driver
 * then holds.
 */
#include "TfmFindDevice.h"

#include "ConnectionLists.h"
#include "PageForm.h"
#include "ReportMemo.h"
#include "PageTexts.h"
#include "TDriver.h"

#include <QPlainTextEdit>

namespace {

// Repaints the memo once, when the action is over, however many lines it gets.
class SuspendedUpdates {
 public:
  // Updates are turned off here and back on in the destructor, so painting comes back however the
  // action ends, including the early return and a thrown error.
  explicit SuspendedUpdates(QWidget& widget) : FWidget(widget) { FWidget.setUpdatesEnabled(false); }
  ~SuspendedUpdates() { FWidget.setUpdatesEnabled(true); }

 private:
  QWidget& FWidget;
};

}  // namespace

TfmFindDevice::TfmFindDevice(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  memInfo = form.add(Field::report(QStringLiteral("memInfo"), QStringLiteral("Результат поиска")));
  form.add(Button::action(QStringLiteral("btnFindDevice"), QStringLiteral("Поиск"),
                          {&TFerox::FindDevice}, [this] { findDevice(); }));
}

void TfmFindDevice::findDevice() {
  const SuspendedUpdates suspended(*memInfo);
  memInfo->startReport();
  // A nonzero result means no answer anywhere, and the report then holds just that one line.
  if (Driver().FindDevice() != 0) {
    memInfo->addLine(PageTexts::translate(QStringLiteral("Устройство не найдено.")));
    return;
  }
  memInfo->addLine(PageTexts::translate(QStringLiteral("Устройство найдено.")));
  // Port and rate are read from the driver only after a successful search. With port 3, and
  // baudRateValue giving 115200, the line reads "Порт: COM3, Скорость: 115200".
  const QString format = PageTexts::translate(QStringLiteral("Порт: COM%d, Скорость: %d"));
  memInfo->addLine(QString::asprintf(qUtf8Printable(format), int(Driver().ComNumber()),
                                             baudRateValue(Driver().BaudRate())));
}
