/*
 * Runs the driver's device search on the "Поиск устройства" page and writes the outcome to a
 * read-only, unwrapped memo in a fixed-width font. The memo is cleared before each search and
 * repainted once when it ends.
 */
#include "TfmFindDevice.h"

#include "ConnectionLists.h"
#include "PageFields.h"
#include "PageTexts.h"
#include "TDriver.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Repaints the memo once, when the action is over, however many lines it gets.
class SuspendedUpdates {
 public:
  // Updates come back in the destructor, so they return on any exit, including the early return.
  explicit SuspendedUpdates(QWidget& widget) : FWidget(widget) { FWidget.setUpdatesEnabled(false); }
  ~SuspendedUpdates() { FWidget.setUpdatesEnabled(true); }

 private:
  QWidget& FWidget;
};

}  // namespace

TfmFindDevice::TfmFindDevice(QWidget* parent) : TPage(parent) {
  setObjectName(QStringLiteral("fmFindDevice"));
  setWindowTitle(QStringLiteral("Поиск устройства"));
  auto* layout = new QVBoxLayout(this);
  memInfo = new QPlainTextEdit(this);
  memInfo->setObjectName(QStringLiteral("memInfo"));
  memInfo->setAccessibleName(QStringLiteral("Результат поиска"));
  memInfo->setReadOnly(true);
  memInfo->setLineWrapMode(QPlainTextEdit::NoWrap);
  memInfo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  layout->addWidget(memInfo);
  QPushButton* btnFindDevice = newButton(this, QStringLiteral("btnFindDevice"),
                                         QStringLiteral("Поиск"), QStringLiteral("FindDevice"));
  layout->addWidget(btnFindDevice, 0, Qt::AlignRight);
  connect(btnFindDevice, &QPushButton::clicked, this, [this] { run([this] { findDevice(); }); });
}

void TfmFindDevice::findDevice() {
  const SuspendedUpdates suspended(*memInfo);
  memInfo->clear();
  // A nonzero result means not found; the memo then holds only that line.
  if (Driver().FindDevice() != 0) {
    memInfo->appendPlainText(PageTexts::translate(QStringLiteral("Устройство не найдено.")));
    return;
  }
  memInfo->appendPlainText(PageTexts::translate(QStringLiteral("Устройство найдено.")));
  // The translated format must keep both %d markers; the baud rate is stored as a list index and
  // printed in bits per second via baudRateValue.
  const QString format = PageTexts::translate(QStringLiteral("Порт: COM%d, Скорость: %d"));
  memInfo->appendPlainText(QString::asprintf(qUtf8Printable(format), int(Driver().ComNumber()),
                                             baudRateValue(Driver().BaudRate())));
}
