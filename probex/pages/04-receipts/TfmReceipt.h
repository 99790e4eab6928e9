#pragma once

#include "FormDeclarations.h"
#include "TFerox.h"
#include "TPage.h"

#include <array>
#include <cstdint>

class PageForm;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TfmExPayments2;

// "Регистрация (устаревш.)": the classic receipt commands of the older fiscal data
// format. Every button calls one driver method after moving the page's fields into the
// method's input properties in a fixed order, and shows the one or two outputs some of
// the calls return. Whether a receipt is open, and its totals, live in the device.
class TfmReceipt : public TPage {
  Q_OBJECT

 public:
  explicit TfmReceipt(QWidget* parent = nullptr);

  // Shows the correction captions on a device whose model parameter 31 is 3.
  void UpdatePage() override;

 private:
  static constexpr int TaxFields = 4;
  static constexpr int PaymentFields = 4;

  void createReceiptFields(PageForm& form);
  void createOtherFields(PageForm& form);
  void createButtons(PageForm& form);
  void showCaptions(bool correction);
  void applyNumberRule();

  void setItemParameters();
  void checkClosingFields();
  void setPaymentSums();
  void setTaxes();

  void registerItem(DriverMethod method);
  void checkSubTotal();
  void cashIn();
  void cashOut();
  void setCashSumm();
  void openCheck();
  void closeCheck();
  void closeCheckWithKPK();
  void setClosingProperties();
  void closeCheckEx();
  void closeCheckBel();
  void cancelCheck();
  void sysAdminCancelCheck();
  void excisableOperation();
  void showExtraPayments();
  // The dialog of sums 5 to 16 the program created at start.
  static TfmExPayments2& extraPayments();

  QLineEdit* edtPrice;
  QSpinBox* seDepartment;
  QComboBox* cbCheckType;
  std::array<QComboBox*, TaxFields> cbTax;
  std::array<QLineEdit*, PaymentFields> edtSumm;
  QLineEdit* edtDiscountOnCheck;
  QLineEdit* edtCheckSubTotal;
  QLineEdit* edtChange;
  QLineEdit* edtQuantity;
  QLineEdit* edtStringForPrint;
  QLineEdit* edtName;
  QComboBox* cbNumber;
  QSpinBox* seNumber;
  QLineEdit* edtBarcode;
  QComboBox* cbOperationType;
  QSpinBox* seExciseCode;
  QLineEdit* edtKPKStr;
  QSpinBox* edtWareCode;
  QCheckBox* cbUseWareCode;
  QLineEdit* edtDiscountValue;
  QLineEdit* edtChargeValue;

  std::array<QPushButton*, 4> FCorrectionButtons{};
};
