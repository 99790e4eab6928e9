#pragma once

#include "StoppableStep.h"
#include "TPage.h"
#include "TestReceiptPlan.h"

#include <QDateTime>
#include <QList>

#include <cstdint>
#include <random>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class PageForm;

// "Тестовые чеки": many receipts of the fiscal storage's era over one or more shifts,
// each item's values exact, random or cycling, to load the register and measure it.
// The run lets events run between items, so "Прервать" stops it; a receipt it leaves
// open is cancelled by the next run.
class TfmTestMultiReceipt : public TPage {
  Q_OBJECT

 public:
  explicit TfmTestMultiReceipt(QWidget* parent = nullptr);

  void UpdatePage() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  struct TReceiptTestState {
    int DayCount = 0;
    int RecCount = 0;
    QDateTime StartTime;
  };

  void addParameterFields();
  void addApplyList(PageForm& form, const QString& name);
  void updateEnabled();
  TTestReceiptParams readParams() const;
  void start();
  void runShifts();
  void runShift();
  void printReceipt(int receipt, int type);
  void registerItem(int item, int receipt, int type);
  void pay(int receipt, Currency total);
  void stopIfAsked() const;
  void UpdateState();
  double uniform();

  QComboBox* list(const char* name) const;
  QCheckBox* box(const char* name) const;

  TTestReceiptParams FParams;
  TReceiptTestState FState;
  std::uint32_t FDocumentNumber = 0;
  StoppableStep FStep{*this};
  std::mt19937 FRandom;
  QPushButton* btnStart = nullptr;
  QPushButton* btnStop = nullptr;
  QLineEdit* edtDayCount = nullptr;
  QLineEdit* edtRecCount = nullptr;
  QLineEdit* edtTimeLeft = nullptr;
};
