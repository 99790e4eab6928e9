/*
 * Builds screenshots of every graphics page running on the embedded virtual register. The tool
 * makes a sample picture and a data file in an isolated profile, then opens the main window on
 * group 07. For each page it presses the printing buttons and pairs a grab of the window with the
 * last picture on the register's receipt tape. The file-dialog hook answers with whatever path the
 * current step stored, so each step sets that path before pressing its open button. The exit code
 * is 2 for bad usage and 1 if any picture could not be saved.
 */
#include "InstallFeroxControl.h"
#include "IsolatedProfile.h"
#include "MessageBoxes.h"
#include "ProbexDialogs.h"
#include "ProbexPaths.h"
#include "TDriver.h"
#include "TapePictures.h"
#include "TfmMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>

#include <cstdio>
#include <functional>

namespace {

// A picture to print: a dark disc and a frame on a light gradient.
QImage samplePicture() {
  // The red channel rises with x (140 to 219) and the blue with y (190 to 243), so the monochrome
  // conversion has a gradient to threshold.
  QImage picture(240, 160, QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      picture.setPixel(x, y, qRgb(140 + x / 3, 170, 190 + y / 3));
  QPainter painter(&picture);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(20, 20, 30));
  painter.drawEllipse(60, 20, 120, 120);
  painter.setPen(QPen(Qt::black, 3));
  painter.setBrush(Qt::NoBrush);
  // The frame is inset by one pixel with a 3-pixel pen, so the whole stroke stays inside the
  // 240x160 image.
  painter.drawRect(1, 1, picture.width() - 3, picture.height() - 3);
  return picture;
}

template <class Widget>
Widget& child(QWidget& page, const char* name) {
  // The page is expected to have this child; the result is dereferenced straight away.
  return *page.findChild<Widget*>(QLatin1String(name));
}

// The window beside the last picture the tape got, on a grey ground.
QImage besideTape(const QImage& window, const QImage& tape) {
  // The shot is the window, then a 16-pixel gap, the tape and another gap. Its height covers the
  // taller of the window and the tape plus a gap above and below.
  constexpr int Gap = 16;
  QImage shot(window.width() + Gap + tape.width() + Gap,
              std::max(window.height(), tape.height() + 2 * Gap), QImage::Format_RGB32);
  shot.fill(QColor(200, 200, 200));
  QPainter painter(&shot);
  painter.drawImage(0, 0, window);
  // A white mat 4 pixels wider on every side sets the tape apart from the grey ground.
  painter.fillRect(window.width() + Gap - 4, Gap - 4, tape.width() + 8, tape.height() + 8,
                   Qt::white);
  painter.drawImage(window.width() + Gap, Gap, tape);
  return shot;
}

}  // namespace

// Shows each page of the graphics group on the embedded virtual register, presses what
// prints, and saves the window beside the tape's picture:
//   xvfb-run -s "-screen 0 1280x800x24" probex_graphics_preview FOLDER
int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: probex_graphics_preview FOLDER\n");
    return 2;
  }
  // argv[1] is decoded in the local 8-bit encoding, so paths in the system locale work.
  const QDir out(QString::fromLocal8Bit(argv[1]));
  const IsolatedProfile registerProfile;
  const ProbexPaths paths(registerProfile.path(QStringLiteral("probex")));
  // The graphics group, 07, by its place among the twelve groups.
  paths.openSettings()->setValue(QStringLiteral("PageIndex"), 6);
  // The virtual-register control must be installed before the window is built, so the pages talk
  // to it.
  installFeroxControl();
  const QString picturePath = registerProfile.path(QStringLiteral("sample.png"));
  samplePicture().save(picturePath);
  const QString dataPath = registerProfile.path(QStringLiteral("data.bin"));
  {
    QFile data(dataPath);
    data.open(QIODevice::WriteOnly);
    data.write("Печать графики: данные двумерного штрихкода из файла, 0123456789");
  }
  // Captured by reference; the hook returns its value at the moment a page opens its dialog.
  QString answer;
  MessageBoxes::setFileHook(
      [&](QWidget*, const MessageBoxes::FileChoice&) -> std::optional<QString> { return answer; });

  TfmMain window(probexPages(), paths);
  ProbexDialogs dialogs(window, paths);
  window.resize(1000, 700);
  window.show();
  // Events are processed once so the window is laid out before the first tab switch.
  QApplication::processEvents();

  struct Shot {
    const char* page;
    std::function<void(QWidget&)> act;
  };
  // Each entry names a page by its object-name suffix and gives the presses that make it print.
  const Shot shots[] = {
      {"PrintImage",
       [&](QWidget& page) {
         answer = picturePath;
         child<QPushButton>(page, "btnOpen").click();
         child<QPushButton>(page, "btnMonochrome1").click();
         child<QPushButton>(page, "btnLoadExtended").click();
         child<QPushButton>(page, "btnDrawEx").click();
       }},
      {"PrintImage2",
       [&](QWidget& page) {
         answer = picturePath;
         child<QPushButton>(page, "btnOpen").click();
         child<QPushButton>(page, "btnLoadImage").click();
         child<QPushButton>(page, "btnDrawEx").click();
       }},
      {"PrintBarcode",
       [&](QWidget& page) {
         child<QComboBox>(page, "cbBarcodeType").setCurrentIndex(4);
         child<QCheckBox>(page, "chbCutPaper").setChecked(false);
         child<QPushButton>(page, "btnPrintBarcodeGraph").click();
       }},
      {"PrintBarcodePrinter",
       [&](QWidget& page) {
         child<QComboBox>(page, "cbBarcodeType").setCurrentIndex(2);
         child<QLineEdit>(page, "edtBarcode").setText(QStringLiteral("460123456789"));
         child<QCheckBox>(page, "chbCutPaper").setChecked(false);
         child<QCheckBox>(page, "chbPrintMaxWidth").setChecked(false);
         child<QPushButton>(page, "btnPrintBarcode").click();
       }},
      {"PrintLine",
       [&](QWidget& page) {
         child<QLineEdit>(page, "edtLineData")
             .setText(QStringLiteral("FF 00 F0 0F AA 55 FF 00 F0 0F AA 55 "));
         child<QSpinBox>(page, "seLineNumber").setValue(30);
         child<QPushButton>(page, "btnPrintLine").click();
       }},
      {"2DBarcode",
       [&](QWidget& page) {
         answer = dataPath;
         child<QPushButton>(page, "btnOpenFile").click();
         child<QPushButton>(page, "btnLoadData").click();
         child<QComboBox>(page, "cbBarcodeType").setCurrentIndex(3);
         child<QPushButton>(page, "btnPrintFromFile").click();
       }},
      {"PDF417",
       [&](QWidget& page) {
         answer = dataPath;
         child<QPushButton>(page, "btnOpenFile").click();
         child<QCheckBox>(page, "chbCutPaper").setChecked(false);
         child<QPushButton>(page, "btnPrint").click();
       }},
  };
  // The tab widget is found inside group 07's frame, so tab switches below stay in that group.
  auto* tabs = window.findChild<QWidget*>(QStringLiteral("fmGroup07"))
                   ->findChild<QTabWidget*>(QStringLiteral("pcPages"));
  // The register writes its receipt tape and printed pictures into the profile's state folder.
  const QString tapeFolder = registerProfile.stateDir();
  int failures = 0;
  for (const Shot& shot : shots) {
    // Page widgets are named "fm" plus the entry name and their tabs "ts" plus it, so one name
    // finds both.
    auto* page = window.findChild<QWidget*>(QStringLiteral("fm%1").arg(QLatin1String(shot.page)));
    tabs->setCurrentWidget(
        window.findChild<QWidget*>(QStringLiteral("ts%1").arg(QLatin1String(shot.page))));
    QApplication::processEvents();
    shot.act(*page);
    QApplication::processEvents();
    QFile tapeFile(QDir(tapeFolder).filePath(QStringLiteral("receipt-tape.txt")));
    tapeFile.open(QIODevice::ReadOnly);
    // The tape text is passed with its folder so the last picture it refers to can be loaded from
    // there.
    const QImage tape =
        tape_pictures::lastPicture(tapeFolder, QString::fromUtf8(tapeFile.readAll()));
    // A failed save is counted but does not stop the remaining pages.
    if (!besideTape(window.grab().toImage(), tape)
             .save(out.filePath(QStringLiteral("%1.png").arg(QLatin1String(shot.page)))))
      ++failures;
  }
  return failures == 0 ? 0 : 1;
}
