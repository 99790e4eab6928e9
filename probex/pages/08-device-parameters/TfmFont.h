#pragma once

#include "StoppableStep.h"
#include "TPage.h"

class QPushButton;
class QSpinBox;
class ReportMemo;

// "Шрифты": font metrics, the font test print, loading, hashing and resetting the user font.
class TfmFont : public TPage {
  Q_OBJECT

 public:
  explicit TfmFont(QWidget* parent = nullptr);

 private:
  void showFontMetrics();
  void listFonts();
  void testPrint();
  void chooseAndLoadFont();
  void loadFont(const QString& fileName);
  void readFontHash();

  QSpinBox* seFontType;
  ReportMemo* Memo;
  QPushButton* btnStop;
  StoppableStep FStep{*this};
};
