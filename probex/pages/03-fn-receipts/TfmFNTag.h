#pragma once

#include "TPage.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QTimeEdit;

// "Теги ОФД": one tag of any number and type, sent to the receipt or to its last item,
// and the register's description of a tag number.
class TfmFNTag : public TPage {
  Q_OBJECT

 public:
  explicit TfmFNTag(QWidget* parent = nullptr);

 private:
  void followType();
  void loadTagProperties();
  void sendTag();
  void sendTagOperation();
  void describeTag();

  QLineEdit* edtTagNumber;
  QComboBox* cbTagType;
  QLineEdit* edtTagValueInt;
  QLineEdit* edtTagValueStr;
  QLineEdit* edtTagVAlueFVLN;
  QLineEdit* edtTagValueBin;
  QLineEdit* edtTagValueLength;
  QDateEdit* dtpDate;
  QTimeEdit* dtpTime;
  QLineEdit* edtTagDescription;
};
