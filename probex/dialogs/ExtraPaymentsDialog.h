#pragma once

#include "Currency.h"

#include <QDialog>
#include <QStringList>

#include <optional>
#include <vector>

class QLineEdit;

// The design both extra-payment dialogs share: one amount field per payment sum, from
// sum FirstSumm to sum LastSumm, and an "OK" button. The dialog holds the sums as
// values; a page copies them before a close that sends them.
//
// "OK" reads every field with GetSumm and takes the values only when all of them are
// valid; an invalid field is reported and the dialog stays open. Closing the dialog any
// other way keeps the values and brings back the texts they were read from.
class ExtraPaymentsDialog : public QDialog {
  Q_OBJECT

 public:
  // The value of sum `number`, FirstSumm() to LastSumm().
  Currency Summ(int number) const;
  int FirstSumm() const { return FFirstSumm; }
  int LastSumm() const { return int(FValues.size()) + FFirstSumm - 1; }

  // Reads the field texts as they came back from the settings store at start. The sums
  // before an invalid text take their values, that sum and those after it stay 0, and
  // FeroxError names the field: the program reports it and goes on.
  void readRestoredTexts();

  void accept() override;
  void reject() override;

 protected:
  ExtraPaymentsDialog(const QString& formName, int firstSumm, int lastSumm, QWidget* parent);
  void showEvent(QShowEvent* event) override;

 private:
  // The field of sum `number`, named edtSummN.
  QLineEdit* field(int number) const;
  // The driver property name the sum's field is reported under: "Summ7".
  static QString propertyName(int number);
  // Reads the fields in order into `values` until one is invalid; that one's message.
  std::optional<QString> readFields(std::vector<Currency>& values) const;
  QStringList fieldTexts() const;

  int FFirstSumm;
  std::vector<Currency> FValues;
  std::vector<QLineEdit*> FFields;
  // The texts the values were last read from.
  QStringList FAcceptedTexts;
};
