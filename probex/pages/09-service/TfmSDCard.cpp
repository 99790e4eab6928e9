/*
 * Copies a chosen file to the register's SD card block by block, and formats the card. A file
 * button asks for a file and calls WriteFile with the file type. sd_block_plan decides from the
 * file's size, its type and the software version how many blocks go out and whether an empty
 * closing block follows. Each block is sent with LoadBlockOnSDCard while the bar and label show
 * the percentage. Pending events run between blocks, so the stop button can set FStop, and
 * FWriting keeps a second copy from starting meanwhile.
 */
#include "TfmSDCard.h"

#include "ConfirmedCommands.h"
#include "DriverBusyGate.h"
#include "FeroxError.h"
#include "FormEvents.h"
#include "MessageBoxes.h"
#include "PageForm.h"
#include "PageTexts.h"
#include "ReentryGuard.h"
#include "SdBlockPlan.h"
#include "TDriver.h"

#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

// The progress bar stands right under the loading label, in the label's column.
void placeUnder(QWidget& page, QLabel& label, QWidget& widget) {
  // The first box layout that holds the label gets the widget right after it; if none holds it,
  // the bar stays unplaced.
  for (auto* column : page.findChildren<QBoxLayout*>()) {
    const int at = column->indexOf(&label);
    if (at >= 0) return column->insertWidget(at + 1, &widget);
  }
}

}  // namespace

TfmSDCard::TfmSDCard(QWidget* parent) : TPage(parent) {
  {
    PageForm form(*this);
    form.buttonColumns(1);
    form.add(Button::action(QStringLiteral("btnLoadLoader"),
                            QStringLiteral("Загрузить файл загрузчика на SD-карту..."),
                            {&TFerox::GetECRStatus, &TFerox::LoadBlockOnSDCard},
                            [this] { chooseAndWrite(int(sd_block_plan::FileType::Loader)); }));
    form.add(Button::action(QStringLiteral("btnLoadFirmware"),
                            QStringLiteral("Загрузить файл прошивки на SD-карту..."),
                            {&TFerox::GetECRStatus, &TFerox::LoadBlockOnSDCard},
                            [this] { chooseAndWrite(int(sd_block_plan::FileType::Firmware)); }));
    lblLoading = form.note(QStringLiteral("Загрузка: 0%"));
    lblLoading->setObjectName(QStringLiteral("lblLoading"));
    lblSuccess = form.note(QStringLiteral("Запись прошла успешно"));
    lblSuccess->setObjectName(QStringLiteral("lblSuccess"));
    lblSuccess->hide();
    btnStop = form.add(Button::local(QStringLiteral("btnStop"), QStringLiteral("Прервать"),
                                     QStringLiteral("LoadBlockOnSDCard"), [this] { FStop = true; }));
    form.add(Button::action(QStringLiteral("btnFormat"), QStringLiteral("Отформатировать SD-карту"),
                            {&TFerox::ExchangeBytes}, [this] { formatSdCard(this); }));
  }
  // Stop stays off until a copy reaches its block loop; WriteFile's closing guard turns it off
  // again.
  keepButtonDisabled(*btnStop, true);
  Progress = new QProgressBar(this);
  Progress->setObjectName(QStringLiteral("Progress"));
  Progress->setAccessibleName(QStringLiteral("Загрузка"));
  Progress->setRange(0, 100);
  Progress->setValue(0);
  placeUnder(*this, *lblLoading, *Progress);
}

void TfmSDCard::chooseAndWrite(int fileType) {
  MessageBoxes::FileChoice choice;
  choice.filter = QStringLiteral("*.bin;;*.*");
  choice.defaultSuffix = QStringLiteral("bin");
  const auto chosen = MessageBoxes::chooseFile(this, choice);
  if (chosen) WriteFile(*chosen, fileType);
}

void TfmSDCard::showProgress(int percent) {
  Progress->setValue(percent);
  lblLoading->setText(PageTexts::translate(QStringLiteral("Загрузка: %1%")).arg(percent));
}

void TfmSDCard::WriteFile(const QString& fileName, int fileType) {
  // A click that arrives while events run during a copy returns here without starting a second
  // one.
  const ReentryGuard guard(FWriting);
  if (!guard.entered()) return;
  // Other pages wait while the copy lets events run, so no call comes between two blocks.
  const DriverBusyGate::Holder holder(windowTitle());
  // Runs on every exit, thrown errors included: a non-zero driver result is shown in the success
  // label, and the stop button goes off.
  const auto finish = qScopeGuard([this] {
    if (Driver().ResultCode() != 0) {
      lblSuccess->setText(PageTexts::translate(QStringLiteral("Ошибка: ")) +
                          Driver().ResultCodeDescription());
      lblSuccess->show();
    }
    keepButtonDisabled(*btnStop, true);
  });
  TDriver& driver = Driver();
  Check(driver.GetECRStatus());
  // Only the first three characters of the software version are compared, so any version beginning
  // with "D.3" counts.
  const bool versionD3 = driver.ECRSoftVersion().left(3) == QLatin1String("D.3");
  showProgress(0);
  lblSuccess->hide();
  PendingEvents events = pendingEventsOf(*this);
  // Events are processed once before the file is read, so the cleared label and 0% appear first.
  events.process();

  driver.setFileType(fileType);
  QFile file(fileName);
  // The plan uses the size the file system reports, before the file is opened; a size it rejects
  // stops the copy before any block is sent.
  const auto plan = sd_block_plan::plan(file.size(), sd_block_plan::FileType(fileType), versionD3);
  if (!plan) throw FeroxError(QStringLiteral("Invalid file size"));
  if (!file.open(QIODevice::ReadOnly))
    throw FeroxError(QStringLiteral("Не удалось открыть файл %1: %2").arg(fileName, file.errorString()));
  const QByteArray image = file.readAll();
  // A short read is rejected, since blocks are cut from the image by offset.
  if (image.size() != file.size())
    throw FeroxError(QStringLiteral("Не удалось прочитать файл %1").arg(fileName));

  showProgress(1);
  keepButtonDisabled(*btnStop, false);
  FStop = false;
  // Each block is sent under the count of blocks sent before it. Example: three blocks go out as
  // numbers 0, 1 and 2, and an empty closing block, when the plan asks for one, goes as 3.
  driver.setBlockNumber(0);
  for (qint64 sent = 0; sent < plan->blocks;) {
    // Block n takes the bytes from n × BlockSize onward, at most BlockSize of them, so the last
    // block may be shorter.
    driver.setBlockData(image.mid(sent * sd_block_plan::BlockSize, sd_block_plan::BlockSize));
    Check(driver.LoadBlockOnSDCard());
    ++sent;
    driver.setBlockNumber(std::int32_t(sent));
    showProgress(sd_block_plan::progress(sent, image.size()));
    // The stop request is seen only here, after a block was accepted, and ends the copy with an
    // error naming the cancellation.
    if (FStop) throw FeroxError(PageTexts::translate(QStringLiteral("Операция отменена")));
    // When event processing returns false the copy ends quietly, with no closing block and no
    // success note.
    if (!events.process()) return;
  }
  if (plan->closingBlock) {
    driver.setBlockData({});
    Check(driver.LoadBlockOnSDCard());
  }
  lblSuccess->setText(PageTexts::translate(QStringLiteral("Запись прошла успешно")));
  lblSuccess->show();
}
