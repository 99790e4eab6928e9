#pragma once

#include "PageWorker.h"
#include "TPage.h"

#include <QString>

#include <cstdint>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

// "Архив ФН": a range of the storage's documents read into the control on the page worker
// and saved by it to an archive file; the number of the storage's notifications of sold
// marked products.
class TfmFNArchive : public TPage {
  Q_OBJECT

 public:
  explicit TfmFNArchive(QWidget* parent = nullptr);
  ~TfmFNArchive() override;

 signals:
  // The worker's progress: the number of the document just read. Queued to the page.
  void documentRead(int number);

 private:
  void readLastNumber();
  void saveArchive();
  void readArchive(TNotifyThread& thread, int first, int last, const QString& fileName,
                   int archiveType, bool markedOnly);
  void archiveEnded(const QString& failure);
  void showProgress(int number);
  void stopReading();
  void showExporting(bool exporting);
  void readNotificationCount();
  void showNotificationFields();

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
  // Last, so that destroying the page stops and joins the reading before what it writes.
  PageWorker FWorker;
};
