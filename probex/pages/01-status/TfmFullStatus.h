#pragma once

#include "TPage.h"

#include <functional>

class QPushButton;
class ReportMemo;

// "Полное состояние": everything the register tells about itself in one report (status,
// metrics, every table field, the registers), shown line by line while it is built, and
// saved to a text file on request. The report can be stopped while it runs.
class TfmFullStatus : public TPage {
  Q_OBJECT

 public:
  // Asks for the file to save the report to; empty when the user cancels.
  using FileChooser = std::function<QString(QWidget* parent)>;

  explicit TfmFullStatus(QWidget* parent = nullptr);

  // Tests answer the save dialog themselves.
  void setFileChooser(FileChooser chooser) { FChooseFile = std::move(chooser); }

 private:
  void getStatus();
  void save();

  ReportMemo* Memo;
  QPushButton* btnGetStatus;
  QPushButton* btnSave;
  QPushButton* btnStop;
  FileChooser FChooseFile;
  bool FStop = false;
  bool FRunning = false;
};
