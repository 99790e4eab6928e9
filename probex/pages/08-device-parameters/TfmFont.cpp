/*
 * Builds the font page: one font's metrics, a stoppable listing of every font, a test print,
 * loading a font file, reading the font hash and resetting the font. The font number box is pushed
 * to the driver before the single-font actions, while the listing sets the font type itself for
 * each font. The listing runs inside the StoppableStep FStep. FStep's stop button and its event
 * processing let the user end the listing between fonts. The other actions run once and pass
 * driver results through Check.
 */
#include "TfmFont.h"

#include "CodePageTexts.h"
#include "FieldBinding.h"
#include "FontMetricLines.h"
#include "MessageBoxes.h"
#include "PageForm.h"
#include "PageTexts.h"
#include "ProgramFiles.h"
#include "ReportMemo.h"
#include "TDriver.h"

#include <QPushButton>
#include <QSpinBox>

namespace {

// The test print prints a heading line, then fontTestRow for rows 0 to 15, then feeds 15 lines.
constexpr int TestRows = 16;
constexpr int TestFeedLines = 15;

// Collects the metrics the driver holds after the last GetFontMetrics, in the order FontMetrics
// takes them.
FontMetrics readMetrics() {
  return {Driver().PrintWidth(), Driver().CharWidth(), Driver().CharHeight(), Driver().FontCount()};
}

// Turns a UTF-16 Russian literal into a QString and passes it through the page translation.
QString text(const char16_t* russian) { return PageTexts::translate(QString::fromUtf16(russian)); }

// The small font the build draws, in Fonts beside the program's folder; installed, in
// the program's share folder.
QString smallFontPath() {
  return programFile(QStringLiteral("../Fonts/font_9.spf"),
                     QStringLiteral("probex/Fonts/font_9.spf"));
}

}  // namespace

TfmFont::TfmFont(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  seFontType = form.add(Field::spin(QStringLiteral("seFontType"), QStringLiteral("Номер шрифта:"),
                                    PropertyId::FontType)
                            .range(1, 255)
                            .value(1));
  form.note(QStringLiteral("* Пользовательский шрифт имеет номер 9"));
  form.buttonColumns(1);
  form.add(Button::action(QStringLiteral("btnGetFontMetrics"), QStringLiteral("Параметры шрифта"),
                          {&TFerox::GetFontMetrics}, [this] { showFontMetrics(); }));
  // The listing runs its own action cycle once it knows it is not a second press.
  form.add(Button::local(QStringLiteral("btnListFonts"), QStringLiteral("Параметры шрифтов"),
                         QStringLiteral("GetFontMetrics"), [this] { listFonts(); }));
  // FStep creates and owns the stop button, and listFonts hands it back to FStep.run.
  btnStop = FStep.addStopButton(form, QStringLiteral("btnStop"),
                                QStringLiteral("Прервать чтение параметров шрифтов"));
  form.add(Button::action(QStringLiteral("btnTestPrint"), QStringLiteral("Пробная печать"),
                          {&TFerox::PrintStringWithFont, &TFerox::FeedDocument},
                          [this] { testPrint(); }));
  form.add(Button::local(QStringLiteral("btnLoadFont"), QStringLiteral("Загрузить шрифт...*"),
                         QStringLiteral("LoadFont"), [this] { chooseAndLoadFont(); }));
  form.add(Button::action(QStringLiteral("btnLoadSmallFont"),
                          QStringLiteral("Загрузить мелкий шрифт"), {&TFerox::LoadFont},
                          [this] { loadFont(smallFontPath()); }));
  form.add(Button::action(QStringLiteral("btnReadFontHash"), QStringLiteral("Прочитать хэш шрифта"),
                          {&TFerox::ReadFontHash}, [this] { readFontHash(); }));
  form.add(Button::action(QStringLiteral("btnResetFont"), QStringLiteral("Сбросить шрифт"),
                          {&TFerox::ResetFont}, [] { Check(Driver().ResetFont()); }));
  form.column();
  Memo = form.add(Field::report(QStringLiteral("Memo"), QStringLiteral("Параметры шрифтов")));
}

void TfmFont::showFontMetrics() {
  Memo->startReport();
  field_binding::send({seFontType});
  // A nonzero result returns without Check, leaving the report without metrics.
  if (Driver().GetFontMetrics() != 0) return;
  Memo->addLine(QString());
  // The second argument is true here and false in the per-font listing.
  for (const QString& line : fontMetricLines(readMetrics(), true)) Memo->addLine(line);
}

void TfmFont::listFonts() {
  FStep.run(*btnStop, [this] {
    Memo->startReport();
    // Font 1 is queried first only to learn FontCount.
    Driver().setFontType(1);
    if (Driver().GetFontMetrics() != 0) return;
    const int count = Driver().FontCount();
    Memo->addLine(QString());
    Memo->addLine(fontMetricLine(text(u"Количество шрифтов"), count));
    // Fonts are numbered 1 to count. The loop also ends when stop is asked, or at the first font
    // whose metrics fail, and the lines already added stay.
    for (int font = 1; font <= count && !FStep.stopped(); ++font) {
      Driver().setFontType(font);
      if (Driver().GetFontMetrics() != 0) break;
      Memo->addLine(u' ' + QString(33, u'-'));
      Memo->addLine(fontMetricLine(text(u"Номер шрифта"), font));
      for (const QString& line : fontMetricLines(readMetrics(), false)) Memo->addLine(line);
      // When processEvents returns false the listing ends at once, and the caret is not moved to
      // the start.
      if (!FStep.processEvents()) return;
    }
    Memo->caretToStart();
  });
}

void TfmFont::testPrint() {
  field_binding::send({seFontType});
  Driver().setStringForPrinting(
      QStringLiteral("%1 %2").arg(text(u"Шрифт")).arg(Driver().FontType()));
  Check(Driver().PrintStringWithFont());
  for (int row = 0; row < TestRows; ++row) {
    Driver().setStringForPrinting(code_page_texts::fontTestRow(row));
    Check(Driver().PrintStringWithFont());
  }
  // StringQuantity sets how many lines FeedDocument feeds.
  Driver().setStringQuantity(TestFeedLines);
  Check(Driver().FeedDocument());
}

void TfmFont::chooseAndLoadFont() {
  const auto fileName =
      MessageBoxes::chooseFile(this, {.mode = MessageBoxes::FileMode::Open,
                                      .caption = text(u"Загрузить шрифт"),
                                      .fileName = {},
                                      .filter = text(u"Файлы шрифтов (*.spf);;Все файлы (*.*)"),
                                      .defaultSuffix = QStringLiteral("spf")});
  // A cancelled dialog gives no name, and nothing is loaded. Otherwise the load goes through the
  // page's run.
  if (fileName) run([this, &fileName] { loadFont(*fileName); });
}

// A failed load says so in the listing, and the action ends there with the driver's result
// shown: no "loaded" follows a failure.
void TfmFont::loadFont(const QString& fileName) {
  Memo->showLines({text(u"Загрузка шрифта...")});
  // Painted at once: running every pending event here would let other pages reach the
  // driver while the load waits for it.
  Memo->repaint();
  Driver().setFileName(fileName);
  const std::int32_t code = Driver().LoadFont();
  if (code != 0) {
    Memo->showLines({text(u"Ошибка загрузки шрифта")});
    Check(code);
  }
  Memo->showLines({text(u"Шрифт загружен")});
}

void TfmFont::readFontHash() {
  Memo->startReport();
  Check(Driver().ReadFontHash());
  // Shown only after Check has passed the read, as the hex text the driver gives.
  Memo->addLine(Driver().FontHashHex());
}
