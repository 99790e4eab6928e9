#pragma once

#include "OFDTemplate.h"
#include "TParamPage.h"

#include <QStringList>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace Enrolla {

// The fiscal data operator's details and servers, read from the register or a template.
class TfmOFDParams : public TParamPage {
  Q_OBJECT

 public:
  explicit TfmOFDParams(QWidget* parent = nullptr);

  void FormShow() override;
  void Next() override;

  void ReadFromKKT();
  void SaveToKKT();
  void SaveDefParams();
  void RestoreDefParams();
  void OpenTemplate();
  void SaveTemplate();

 private:
  OFDTemplate Fields() const;
  void SetFields(const OFDTemplate& fields);
  void FillTemplateList();
  void TemplateChosen(int index);
  void Validate();

  QLineEdit* edtOFDServer = nullptr;
  QLineEdit* edtOFDPort = nullptr;
  QLineEdit* edtOFDName = nullptr;
  QLineEdit* edtOFDUrl = nullptr;
  QLineEdit* edtINNOFD = nullptr;
  QLineEdit* edtTaxOfficeURL = nullptr;
  QLineEdit* edtServerKM = nullptr;
  QLineEdit* edtPortKM = nullptr;
  QLineEdit* edtSenderEmail = nullptr;
  QComboBox* cbTemplate = nullptr;
  QPushButton* btnOpenTemplate = nullptr;
  QPushButton* btnSaveTemplate = nullptr;
  // The fields as the page showed them last, as texts: a port the model has no table
  // for stays empty instead of failing a conversion.
  OFDTemplate FDefRegParams;
  QStringList FFileList;
  bool FFilled = false;
};

}  // namespace Enrolla
