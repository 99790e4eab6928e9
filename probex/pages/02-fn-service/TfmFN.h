#pragma once

#include "FormDeclarations.h"
#include "TPage.h"

#include <functional>

class PageForm;
class QLineEdit;
class ReportMemo;
class ReportWriter;

// "Состояние ФН": the fiscal storage's status, number, term, version, memory and key
// state; the storage's steps of opening and closing a shift, the settlement state report,
// closing the fiscal mode and resetting a debug storage; finding a document by number and
// reading a receipt's QR data; refreshing the marking-code check keys. Every result goes
// as aligned lines into the memo, which can be saved.
class TfmFN : public TPage {
  Q_OBJECT

 public:
  explicit TfmFN(QWidget* parent = nullptr);

 private:
  using Lines = std::function<void(ReportWriter& report)>;

  // A button named after its method that clears the memo, calls the method through
  // Check and writes the lines.
  void addReportButton(PageForm& form, const QString& caption, DriverMethod method,
                       const Lines& lines);
  // The same for queries that write their lines only when the call succeeded and end
  // quietly otherwise.
  void addQueryButton(PageForm& form, const QString& caption, DriverMethod method,
                      const Lines& lines);
  // A step that cannot be undone: the question first, and only on OK the action.
  void addConfirmedButton(PageForm& form, const QString& caption, DriverMethod method,
                          const QString& question, const QString& title,
                          const std::function<void()>& action);
  void writeLines(const Lines& lines);
  void openSession();
  void resetState();
  void closeFiscalMode();
  void findDocument();
  void readFiscalBarcode();
  void updateKeys();

  QLineEdit* edtRequestType = nullptr;
  QLineEdit* edtDocumentNumber = nullptr;
  ReportMemo* Memo = nullptr;
};
