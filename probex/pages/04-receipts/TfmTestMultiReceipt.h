#pragma once

#include "StoppableStep.h"
#include "TPage.h"

#include <QDateTime>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class PageForm;
struct MultiReceiptProgress;
struct MultiReceiptSettings;

// "Тестовые чеки": many receipts of the fiscal storage's era over one or more shifts,
// each item's values exact, random or cycling, to load the register and measure it. The
// page reads its settings and shows the run's progress; the run itself is
// runMultiReceiptTest, which lets events run between items, so that "Прервать" and closing
// the window stop it.
class TfmTestMultiReceipt : public TPage {
  Q_OBJECT

 public:
  explicit TfmTestMultiReceipt(QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void addParameterFields();
  void addApplyList(PageForm& form, const QString& name);
  void updateEnabled();
  MultiReceiptSettings readSettings() const;
  void start();
  void showProgress(const MultiReceiptProgress& done);

  QComboBox* list(const char* name) const;
  QCheckBox* box(const char* name) const;

  QDateTime FStartTime;
  StoppableStep FStep{*this};
  QPushButton* btnStart = nullptr;
  QPushButton* btnStop = nullptr;
  QLineEdit* edtDayCount = nullptr;
  QLineEdit* edtRecCount = nullptr;
  QLineEdit* edtTimeLeft = nullptr;
};
