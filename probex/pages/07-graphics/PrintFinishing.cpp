/*
 * Holds the finishing steps that the barcode and image pages share. Each step works on the shared
 * driver: it sets the properties a command reads, then runs the command through TDriver::Check, so
 * a failed command stops whatever follows. cut selects the receipt ribbon alone and then feeds and
 * cuts. The two strips reach the paper in different ways: lineStrip prints one line sized from the
 * font metrics, and graphicStrip goes through the line memory and Draw. RibbonBoxes keeps the
 * form's ribbon checkboxes so a page can send all five before drawing.
 */
#include "PrintFinishing.h"

#include "FieldBinding.h"
#include "PageForm.h"
#include "TDriver.h"

#include <QCheckBox>
#include <QThread>

namespace print_finishing {
namespace {

constexpr int FeedLines = 10;
constexpr int StripRows = 10;
constexpr int MemoryRowBytes = 40;
constexpr int PauseMs = 100;

}  // namespace

void cut() {
  TDriver& driver = Driver();
  // Only the receipt ribbon stays selected, so the feed and the cut act on it and not on the
  // journal or a slip.
  driver.setUseJournalRibbon(false);
  driver.setUseReceiptRibbon(true);
  driver.setUseSlipDocument(false);
  // FeedDocument takes its length from StringQuantity, so this value must be set before that call.
  driver.setStringQuantity(FeedLines);
  TDriver::Check(driver.FeedDocument());
  driver.setCutType(true);
  TDriver::Check(driver.CutCheck());
}

void lineStrip() {
  TDriver& driver = Driver();
  driver.setFontType(1);
  // The metrics are fetched before PrintWidth is read. Dividing by 8 turns dots into bytes at
  // eight dots per byte: a 576-dot width gives 72 bytes of 0xFF, a solid black line.
  TDriver::Check(driver.GetFontMetrics());
  driver.setLineNumber(StripRows);
  driver.setLineData(QByteArray(driver.PrintWidth() / 8, '\xFF'));
  TDriver::Check(driver.PrintLine());
}

// The strip's rows are as wide as the memory they go into.
void graphicStrip() {
  TDriver& driver = Driver();
  // The strip makes its own pause before it uses the memory, so a caller that follows a barcode
  // needs no pause of its own.
  pause();
  // The line data is set once and reused: each pass of the loop changes only the row number it
  // goes to.
  driver.setLineData(QByteArray(MemoryRowBytes, '\xFF'));
  for (int row = 1; row <= StripRows; ++row) {
    driver.setLineNumber(row);
    TDriver::Check(driver.LoadLineData());
  }
  // Draw prints rows 1 to StripRows, exactly the rows the loop just loaded.
  driver.setFirstLineNumber(1);
  driver.setLastLineNumber(StripRows);
  TDriver::Check(driver.Draw());
}

void pause() { QThread::msleep(PauseMs); }

// The pointers stored here are the ones send() reads later, so declare must run first.
void RibbonBoxes::declare(PageForm& form) {
  receipt = form.add(Field::check(QStringLiteral("chbUseReceiptRibbon"),
                                  QStringLiteral("Чековая лента"), PropertyId::UseReceiptRibbon)
                         .checked());
  journal = form.add(Field::check(QStringLiteral("chbUseJournalRibbon"),
                                  QStringLiteral("Контрольная лента"), PropertyId::UseJournalRibbon)
                         .checked());
  slip = form.add(Field::check(QStringLiteral("chbUseSlipDocument"), QStringLiteral("ПД"),
                               PropertyId::UseSlipDocument)
                      .checked());
  delayed = form.add(Field::check(QStringLiteral("chbDelayedPrint"),
                                  QStringLiteral("Отложенная печать"), PropertyId::DelayedPrint));
  slipCheck = form.add(Field::check(QStringLiteral("chkUseSlipCheck"), QStringLiteral("Слип-чек"),
                                    PropertyId::UseSlipCheck));
}

void RibbonBoxes::send() const {
  // Each box's state goes to the property it was declared with.
  field_binding::send({receipt, journal, slip, delayed, slipCheck});
}

}  // namespace print_finishing
