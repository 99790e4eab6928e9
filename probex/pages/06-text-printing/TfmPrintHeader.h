#pragma once

#include "TPage.h"

class QCheckBox;
class QLineEdit;
class QSpinBox;

// "Клише": the document title, the cliché, the advertising text and the end of a document.
class TfmPrintHeader : public TPage {
  Q_OBJECT

 public:
  explicit TfmPrintHeader(QWidget* parent = nullptr);

 private:
  void printDocumentTitle();
  void finishDocument();
  void printDocumentTitleRounds();

  QLineEdit* edtDocumentName;
  QSpinBox* seDocumentNumber;
  QLineEdit* edtOpenDocumentNumber;
  QCheckBox* chkFinishDocumentMode;
};
