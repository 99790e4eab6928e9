/*
 * Reads a completed registration back from the register and shows, prints and saves its report.
 * FormShow first runs ReadResult, which fills RegParams from the storage's fiscalization result
 * and the registration table. It then disconnects the driver, and ShowReport builds the report in
 * FSlip at the printer's line width. The three buttons run through runWizardStep: one prints the
 * memo's lines, one saves them as text, and one writes the X5 file, shown only in X5 mode.
 * Printing and text saving both use the memo's text.
 */
#include "TfmFiscalizationInfo.h"

#include "DeviceTables.h"
#include "FeroxError.h"
#include "MessageBoxes.h"
#include "RegReport.h"
#include "RegistrationForm.h"
#include "StatusTexts.h"
#include "TController.h"
#include "TextFiles.h"
#include "WizardDriver.h"
#include "WizardStep.h"
#include "X5File.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

#include <cmath>

namespace Enrolla {
namespace {

// Also the slip's width until ShowReport measures the printer.
constexpr int DefaultLineWidth = 40;
constexpr std::int32_t ReceiptFont = 1;
constexpr std::int32_t FeedLines = 8;
constexpr std::int32_t CutterParam = 35;
// Each line is tried up to 5 times, with a 50 ms pause before each retry, so a busy line waits at
// most 200 ms.
constexpr int PrintAttempts = 5;
constexpr unsigned long BusyPauseMs = 50;
// ReadResult picks one of these by FirstTime, and SaveX5 casts it to X5DocType.
constexpr std::int32_t RegistrationDoc = 1;
constexpr std::int32_t ReRegistrationDoc = 2;

// Only these two codes are retried; any other code ends the attempts for that line.
bool isBusy(std::int32_t code) { return code == 80 || code == 75; }

QPushButton* addButton(QBoxLayout& row, const char* name, const QString& text) {
  auto* button = new QPushButton(text);
  button->setObjectName(QString::fromLatin1(name));
  row.addWidget(button);
  return button;
}

QLabel* addNote(QBoxLayout& column, const char* name, const QString& text) {
  auto* note = new QLabel(text);
  note->setObjectName(QString::fromLatin1(name));
  column.addWidget(note);
  return note;
}

}  // namespace

TfmFiscalizationInfo::TfmFiscalizationInfo(QWidget* parent)
    : TParamPage(PageClass::TfmFiscalizationInfo, parent),
      FSlip(DefaultLineWidth, 0, true),
      lbl1(new QLabel),
      Memo(createMemo("Memo", true)) {
  lbl1->setObjectName(QStringLiteral("lbl1"));
  lbl1->setBuddy(Memo);
  Memo->setAccessibleName(QStringLiteral("Отчет о регистрации"));
  auto* buttons = new QHBoxLayout;
  btnPrint =
      addButton(*buttons, "btnPrint", QStringLiteral("Распечатать чек для регистрации в ЛК ОФД"));
  btnSave = addButton(*buttons, "btnSave", QStringLiteral("Сохранить..."));
  btnSaveX5 = addButton(*buttons, "btnSaveX5", QStringLiteral("Сохранить в формате X5..."));
  buttons->addStretch(1);
  auto* column = new QVBoxLayout(this);
  column->addWidget(lbl1);
  column->addWidget(Memo, 1);
  column->addLayout(buttons);
  addNote(*column, "lblRegisterAtOFD",
          QStringLiteral("Необходимо зарегистрировать ККТ в личном кабинете ОФД"));
  addNote(*column, "lblPressNext", QStringLiteral("Для продолжения нажмите \"Далее\""));

  // Turns a member pointer into a slot, so each button runs its action inside runWizardStep.
  const auto step = [this](void (TfmFiscalizationInfo::*action)()) {
    return [this, action] { runWizardStep(this, [this, action] { (this->*action)(); }); };
  };
  connect(btnPrint, &QPushButton::clicked, this, step(&TfmFiscalizationInfo::PrintReport));
  connect(btnSave, &QPushButton::clicked, this, step(&TfmFiscalizationInfo::SaveReport));
  connect(btnSaveX5, &QPushButton::clicked, this, step(&TfmFiscalizationInfo::SaveX5));
}

void TfmFiscalizationInfo::FormShow() {
  btnSaveX5->setVisible(Controller().X5Mode);
  ReadResult();
  DisconnectDriver();
  ShowReport();
}

void TfmFiscalizationInfo::ReadResult() {
  TFerox& driver = Driver();
  TRegParams& p = Controller().RegParams;
  // The storage is queried only after printing has finished.
  CheckResult(driver.WaitForPrinting());
  CheckResult(driver.FNGetSerial());
  p.FNSerial = driver.SerialNumber();
  CheckResult(driver.FNGetFiscalizationResult());
  // The date part comes from Date and the time part from Time.
  p.DateTime = QDateTime(driver.Date().date(), driver.Time().time());
  p.INN = driver.INN().trimmed();
  p.RNM = driver.KKTRegistrationNumber().trimmed();
  p.TaxSystem = std::uint8_t(driver.TaxType());
  p.WorkMode = std::uint8_t(driver.WorkMode());
  p.ReasonCode = driver.RegistrationReasonCode();
  p.DocNumber = driver.DocumentNumber();
  p.FiscalSign = driver.FiscalSignAsString();
  // Serial and names come from the register's table, not from what was typed earlier.
  p.KKTSerial = ReadRegistrationField(register_tables::RegisterSerial);
  p.Cashier = ReadRegistrationField(register_tables::Cashier);
  p.User = ReadRegistrationField(register_tables::UserName);
  p.Address = ReadRegistrationField(register_tables::SettlementAddress);
  p.OFDName = ReadRegistrationField(register_tables::OfdName);
  p.OFDUrl = ReadRegistrationField(register_tables::OfdSite);
  p.OFDINN = ReadRegistrationField(register_tables::OfdInn);
  p.VersionKKT = QStringLiteral("001");
  p.DocType = p.FirstTime ? RegistrationDoc : ReRegistrationDoc;
}

int TfmFiscalizationInfo::LineWidth() {
  Driver().setFontType(ReceiptFont);
  CheckResult(Driver().GetFontMetrics());
  const std::int32_t charWidth = Driver().CharWidth();
  // A zero character width falls back to 40 instead of dividing. Example: print width 576 and
  // character width 12 give 48, and 100 / 3 rounds to 33.
  if (charWidth == 0) return DefaultLineWidth;
  return int(std::lround(double(Driver().PrintWidth()) / charWidth));
}

void TfmFiscalizationInfo::ShowReport() {
  const TRegParams& p = Controller().RegParams;
  FSlip.SetWidth(LineWidth());
  FSlip.SetWidth2(0);
  FSlip.SetRightAligned(true);
  FSlip.Clear();
  lbl1->setText(p.FirstTime
                    ? QStringLiteral("Произведена фискализация ККТ со следующими параметрами:")
                    : QStringLiteral("Произведена перерегистрация ККТ со следующими параметрами:"));
  BuildRegReport(FSlip, p, true);
  Memo->setPlainText(FSlip.Lines().join(u'\n'));
}

void TfmFiscalizationInfo::PrintReport() {
  TFerox& driver = Driver();
  QList<FailedLine> failed;
  const QStringList lines = Memo->toPlainText().split(u'\n');
  for (int index = 0; index < lines.size(); ++index) {
    std::int32_t code = 0;
    for (int attempt = 0; attempt < PrintAttempts; ++attempt) {
      if (attempt > 0) QThread::msleep(BusyPauseMs);
      driver.setStringForPrinting(lines[index]);
      code = driver.PrintString();
      if (!isBusy(code)) break;
    }
    // The line number is 1-based, and the last attempt's code is kept. Printing goes on with the
    // next line.
    if (code != 0) failed.append({index + 1, code, driver.ResultCodeDescription()});
  }
  // Feed and cut run even after failed lines; the failures are thrown only at the end.
  driver.setStringQuantity(FeedLines);
  CheckResult(driver.FeedDocument());
  CheckResult(driver.WaitForPrinting());
  driver.setCutType(true);
  driver.setModelParamNumber(CutterParam);
  CheckResult(driver.ReadModelParamValue());
  // The cut happens only when the model parameter read above is true.
  if (valueToBool(driver.ModelParamValue())) CheckResult(driver.CutCheck());
  if (!failed.isEmpty()) throw FeroxError(FailedLinesText(failed));
}

void TfmFiscalizationInfo::SaveReport() {
  const auto file = MessageBoxes::chooseFile(
      this, {.mode = MessageBoxes::FileMode::Save,
             .caption = QStringLiteral("Сохранить отчет о регистрации"),
             .fileName = QStringLiteral("Fiscalization.txt"),
             .filter = QStringLiteral("Текстовые файлы (*.txt);;Все файлы (*.*)"),
             .defaultSuffix = QStringLiteral("txt")});
  // A cancelled dialog writes nothing.
  if (file) saveTextLines(*file, Memo->toPlainText().split(u'\n'));
}

void TfmFiscalizationInfo::SaveX5() {
  const TRegParams& p = Controller().RegParams;
  // The factory code is the one stored by TfmKKTParamsX5, and the date is the registration's own.
  const QString name =
      X5FileName(X5DocType(p.DocType), p.KKTSerial, p.X5FactoryCode, p.DateTime.date());
  const auto file = MessageBoxes::chooseFile(
      this, {.mode = MessageBoxes::FileMode::Save,
             .caption = QStringLiteral("Сохранить в формате X5"),
             .fileName = name,
             .filter = QStringLiteral("Текстовые файлы (*.txt);;Все файлы (*.*)"),
             .defaultSuffix = QStringLiteral("txt")});
  if (file) WriteX5RegResult(p, *file);
}

}  // namespace Enrolla
