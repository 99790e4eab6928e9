/*
 * Tests the find-device page: a click calls FindDevice and nothing else, and the memo is replaced
 * by a report built from the ComNumber and BaudRate it set, or by a single not-found line for a
 * nonzero result. Code 6 reads as 115200, 10 as 4800, and port 12 still prints as COM12.
 */
#include "ConnectionPageSupport.h"
#include "TfmFindDevice.h"

#include <QPlainTextEdit>

namespace {

using TfmFindDevicePage = ConnectionPageTest<TfmFindDevice>;

TEST_F(TfmFindDevicePage, ReportsWhereTheDeviceAnsweredOrThatItWasNotFound) {
  struct Case {
    const char* name;
    std::int32_t result, comNumber, baudRate;
    QString report;
  };
  const Case cases[] = {
      {"found", 0, 5, 6, "Устройство найдено.\nПорт: COM5, Скорость: 115200"},
      {"found at an unknown code", 0, 12, 10, "Устройство найдено.\nПорт: COM12, Скорость: 4800"},
      {"not found", -1, 5, 6, "Устройство не найдено."},
  };
  auto* memo = field<QPlainTextEdit>("memInfo");
  EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
  // Either the font asks for a fixed pitch or the font it resolves to has one.
  EXPECT_TRUE(memo->font().fixedPitch() || QFontInfo(memo->font()).fixedPitch());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recorder.clearJournal();
    recorder.on("FindDevice")
        .returns({c.result})
        .sets("ComNumber", c.comNumber)
        .sets("BaudRate", c.baudRate);
    click("btnFindDevice");
    EXPECT_EQ(recorder.calls(), QStringList({"FindDevice()"}));
    EXPECT_EQ(memo->toPlainText(), c.report) << "the previous report is gone";
    // Updates are enabled again once the report is written.
    EXPECT_TRUE(memo->updatesEnabled());
  }
}

}  // namespace
