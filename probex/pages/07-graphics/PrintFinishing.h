#pragma once

class PageForm;
class QCheckBox;

// What the graphics pages do after a barcode or a picture: cut the receipt, print a
// strip as wide as the paper, and the ribbon flags they send before printing.
namespace print_finishing {

// Feeds 10 lines on the receipt ribbon and cuts it partly; each call must succeed.
void cut();
// A black strip 10 rows high across the paper, printed as a graphic line.
void lineStrip();
// A black strip across the 320-dot memory: 10 rows loaded and drawn.
void graphicStrip();
// The pause some printers need between a barcode and what follows it.
void pause();

// The five ribbon boxes: receipt, journal and slip (checked), delayed print and slip
// check (clear).
struct RibbonBoxes {
  QCheckBox* receipt = nullptr;
  QCheckBox* journal = nullptr;
  QCheckBox* slip = nullptr;
  QCheckBox* delayed = nullptr;
  QCheckBox* slipCheck = nullptr;

  void declare(PageForm& form);
  // UseReceiptRibbon, UseJournalRibbon, UseSlipDocument, DelayedPrint, UseSlipCheck.
  void send() const;
};

}  // namespace print_finishing
