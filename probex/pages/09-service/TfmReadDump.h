#pragma once

#include "PageWorker.h"
#include "TPage.h"

#include <QByteArray>
#include <QTimer>

#include <atomic>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class ReportMemo;

// "Дамп": reads a memory of the register block by block, one block at a time or all of
// them on a worker thread, and shows, saves or compares what was downloaded.
class TfmReadDump : public TPage {
  Q_OBJECT

 public:
  explicit TfmReadDump(QWidget* parent = nullptr);
  ~TfmReadDump() override;

  // The bytes of every download since the page was created, in the order received.
  const QByteArray& dump() const { return FDump; }

 private:
  void dampRequest();
  void getData();
  void interruptDataStream();
  void startDownload();
  void download(TNotifyThread& thread);
  void downloadEnded(const QString& failure);
  void stopDownload();
  void showDump();
  void saveDump();
  void showProgress();
  void showDownloading(bool downloading);

  QComboBox* cbDevice;
  QLineEdit* edtBlockCount;
  QLineEdit* edtBlockNumber;
  ReportMemo* memData;
  QPushButton* btnLoad;
  QPushButton* btnStop;
  QPushButton* btnShow;
  QPushButton* btnSave;
  QLabel* lblReceived;
  QLabel* lblReceivedCaption;
  QProgressBar* pbProgress;
  QTimer FProgressTimer;

  // Written by the worker while it runs; read by the interface thread only after it ended,
  // except the counter, which the timer reads.
  QByteArray FDump;
  std::atomic<int> FReceived{0};
  std::int32_t FFailedCode = 0;
  QString FFailedDescription;
  // Last, so that destroying the page stops and joins the download before what it writes.
  PageWorker FWorker;
};
