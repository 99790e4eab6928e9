#pragma once

#include "NotificationReading.h"
#include "PageWorker.h"
#include "TPage.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class TFNNotificationArchive;

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

// "Архив ФН": a range of the storage's documents read into the control on the page worker
// and saved by it to an archive file; the storage's notifications of sold marked products
// read on the page worker into a notification archive file, and confirmed to the storage
// only once that file is written and read back whole.
class TfmFNArchive : public TPage {
  Q_OBJECT

 public:
  explicit TfmFNArchive(QWidget* parent = nullptr);
  ~TfmFNArchive() override;

 signals:
  // The worker's progress: the number of the document just read. Queued to the page.
  void documentRead(int number);
  // The worker's progress through the notifications: one step per notification read and
  // one per notification confirmed. Queued to the page.
  void notificationStep(int position);

 private:
  void readLastNumber();
  void saveArchive();
  void readArchive(TNotifyThread& thread, int first, int last, const QString& fileName,
                   int archiveType, bool markedOnly);
  void archiveEnded();
  void showProgress(int number);
  void stopReading();
  void showExporting(bool exporting);
  void readNotificationCount();
  void showNotificationFields();
  void exportNotifications();
  std::uint8_t formatVersion();
  void readNotifications(TNotifyThread& thread, NotificationSelection selection);
  void notificationsRead();
  void confirmNotifications(TNotifyThread& thread);
  void notificationsConfirmed();
  void showNotificationStep(int position);
  void startWorker(const PageWorker::Loop& loop, std::function<void()> ended);
  void workerEnded(const QString& failure);

  QSpinBox* seFirstDocumentNumber;
  QSpinBox* seLastDocumentNumber;
  QProgressBar* pbProgress;
  QLabel* lblPercent;
  QPushButton* btnSaveArchive;
  QPushButton* btnStop;
  QCheckBox* chkIncludeMarkingOnly;
  QLineEdit* edtFirstNotification;
  QLineEdit* edtNotificationCount;
  QCheckBox* chkDownloadAll;
  int FFirst = 1;
  int FLast = 1;
  // Written by the worker while it runs; read by the interface thread only after it ended.
  std::int32_t FFailedCode = 0;
  QString FFailedDescription;
  bool FSaved = false;
  // What the page does once the worker has ended, set when it starts.
  std::function<void()> FWorkerEnded;
  // The export under way: filled on the worker, saved and confirmed from the page.
  std::unique_ptr<TFNNotificationArchive> FArchive;
  int FNotificationSteps = 0;
  // Last, so that destroying the page stops and joins the reading before what it writes.
  PageWorker FWorker;
};
