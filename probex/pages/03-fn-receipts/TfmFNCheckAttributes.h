#pragma once

#include "TPage.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QTimeEdit;

// "Атрибуты чека": the receipt's own attributes: the customer's and sender's addresses,
// the user's extra attribute, the correction's basis, the customer, the operation and
// industry attributes and the cashless payment details.
class TfmFNCheckAttributes : public TPage {
  Q_OBJECT

 public:
  explicit TfmFNCheckAttributes(QWidget* parent = nullptr);

 private:
  // A text member of a composite with the box that says it is sent.
  struct Member {
    int tag;
    QLineEdit* edit;
    QCheckBox* use;
  };

  void sendCustomerEmail();
  void sendSenderEmail();
  void sendUserAttribute();
  void sendCorrection();
  void sendCustomer();
  void sendOperationAttribute();
  void sendReceiptIndustry();
  void sendItemIndustry();
  void sendCashless();
  // The used industry members (1262 to 1265) as (tag, text), in tag order.
  std::vector<std::pair<int, QString>> industryMembers() const;

  QLineEdit* edtCustomerEmail;
  QLineEdit* edtSenderEmail;
  QLineEdit* edtUserAttributeName;
  QLineEdit* edtUserAttributeValue;
  QComboBox* cbCorrectionType;
  QLineEdit* edtOrderNumber;
  QDateEdit* dtpCorrectionDate;
  std::vector<Member> customer;
  QCheckBox* chkBirthday;
  QDateEdit* dtpBirthday;
  QCheckBox* chkDocumentType;
  QComboBox* cbDocumentType;
  QCheckBox* chkOperationId;
  QLineEdit* edtOperationId;
  QCheckBox* chkOperationData;
  QLineEdit* edtOperationData;
  QCheckBox* chkOperationDateTime;
  QDateEdit* dtpOperationDate;
  QTimeEdit* dtpOperationTime;
  QCheckBox* chkFoiv;
  QLineEdit* edtFoiv;
  QCheckBox* chkBasisDate;
  QDateEdit* dtpBasisDate;
  QCheckBox* chkBasisNumber;
  QLineEdit* edtBasisNumber;
  QCheckBox* chkIndustryValue;
  QLineEdit* edtIndustryValue;
  QLineEdit* edtCashlessAmount;
  QLineEdit* edtCashlessMethod;
  QLineEdit* edtCashlessIds;
  QCheckBox* chkCashlessExtra;
  QLineEdit* edtCashlessExtra;
};
