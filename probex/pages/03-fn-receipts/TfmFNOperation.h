#pragma once

#include "FormDeclarations.h"
#include "TPage.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class ReportMemo;

// "Операции ФН": a receipt or a correction receipt of the newer formats built through the
// storage's operations: opened, its items added with their signs, measure, fraction and
// product status (and the agent page's tags), closed with all its payment and tax sums;
// and the small receipt operations around it.
class TfmFNOperation : public TPage {
  Q_OBJECT

 public:
  explicit TfmFNOperation(QWidget* parent = nullptr);

  void UpdatePage() override;

 private:
  void openReceipt(DriverMethod method);
  void addItem();
  void addItemWithAgent();
  void setItemProperties();
  void closeCheckEx();
  void checkSubTotal();
  void cashOperation(DriverMethod method);
  void sysAdminCancelCheck();
  void nonClearableSumm();
  void showExtraPayments();
  void updateEnabledStates();

  QLineEdit* edtName;
  QLineEdit* edtPrice;
  QLineEdit* edtQuantity;
  QCheckBox* chkSumm1EnabledPosition;
  QLineEdit* edtSumm1Position;
  QCheckBox* chbTaxValue;
  QLineEdit* edtTaxValue;
  QComboBox* cbPaymentTypeSign;
  QComboBox* cbPaymentItemSign;
  QComboBox* cbProductAssignedStatus;
  QComboBox* cbMeasureUnit;
  QCheckBox* chkDivisionalQuantity;
  QLineEdit* edtNumerator;
  QLineEdit* edtDenominator;
  QComboBox* cbTax1;
  QComboBox* cbCheckType;
  QComboBox* cbDepartment;
  QLineEdit* edtStringForPrint;
  std::vector<QLineEdit*> paymentSums;  // Summ1, Summ2, Summ14, Summ15, Summ16
  std::vector<QLineEdit*> taxValues;    // TaxValue1 … TaxValue10
  QCheckBox* chkAddTaxes;
  QLineEdit* edtRoundingSumm;
  QComboBox* cbTaxSystem;
  ReportMemo* memResult;
};
