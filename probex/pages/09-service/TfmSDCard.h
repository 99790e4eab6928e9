#pragma once

#include "TPage.h"

class QLabel;
class QProgressBar;
class QPushButton;

// "SD-карта": copies a boot loader or a firmware image to the register's memory card in
// blocks of 128 bytes, with progress and a stop button, and formats the card.
class TfmSDCard : public TPage {
  Q_OBJECT

 public:
  explicit TfmSDCard(QWidget* parent = nullptr);

 private:
  void chooseAndWrite(int fileType);
  void WriteFile(const QString& fileName, int fileType);
  void showProgress(int percent);

  QLabel* lblLoading = nullptr;
  QProgressBar* Progress = nullptr;
  QLabel* lblSuccess = nullptr;
  QPushButton* btnStop = nullptr;
  bool FStop = false;
  bool FWriting = false;
};
