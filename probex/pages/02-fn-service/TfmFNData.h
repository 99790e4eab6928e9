#pragma once

#include "FnDocumentTexts.h"
#include "FormDeclarations.h"
#include "PageWorker.h"
#include "TPage.h"

#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

// "Данные": the storage's documents listed over a chosen range (read on the page worker),
// a document shown as text or as its raw records, printed again, saved, and raw records
// typed as hexadecimal handed to the storage.
class TfmFNData : public TPage {
  Q_OBJECT

 public:
  explicit TfmFNData(QWidget* parent = nullptr);
  ~TfmFNData() override;

 signals:
  // The worker's progress: the number of the document just read, as text. Queued to the
  // page's thread.
  void ReadEvent(const QString& number);

 private:
  void updateDocuments();
  void startReading();
  void readDocuments(TNotifyThread& thread, int first, int last);
  void readingEnded(const QString& failure);
  void showReading(bool reading);
  void showProgress(const QString& number);
  void documentSelected();
  void prepareDocumentRequest();
  void readDocument();
  void readLastDocument();
  void printDocument();
  void printLastDocument();
  void requestDocumentTlv();
  void readDocumentTlv();
  void sendTlv(DriverMethod method);
  void saveToFile();

  QLineEdit* edtDocumentNumber;
  QCheckBox* chbShowTag;
  QLabel* lblDocuments;
  QTreeWidget* lvDocuments;
  QPushButton* btnUpdateDocuments;
  QPlainTextEdit* Memo;
  int FLastNumber = 0;
  // Written by the worker while it runs; read by the interface thread only after it ended.
  std::vector<TDocumentRec> FDocuments;
  // Last, so that destroying the page stops and joins the reading before what it writes.
  PageWorker FWorker;
};
