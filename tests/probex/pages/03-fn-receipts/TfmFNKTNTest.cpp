/*
 * Checks the older marking-code page, which uses the marking type and the ASCII or HEX mode to
 * pick the property that carries the code. ASCII text loses its line breaks. HEX text is either
 * decoded into bytes or sent as text, depending on the type, and invalid HEX stops the send with
 * an error. The type combo also sets whether the GTIN field is enabled and what the hint label
 * says.
 */
#include "FnPageFixture.h"
#include "TfmFNKTN.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

using TfmFNKTNTest = FnPageTest<TfmFNKTN>;

TEST_F(TfmFNKTNTest, TheCodeGoesToThePropertyItsTypeAndModeTake) {
  const struct {
    int type;
    bool hex;
    QString code;
    QStringList journal;
  } cases[] = {
      {17485, false, "5ABC\r\ndef", {"MarkingType=17485", "SerialNumber=5ABCdef", "GTIN=04601234567893", "FNSendItemCodeData()"}},
      {17485, true, "41 42\r\n4 4a", {"MarkingType=17485", "SerialNumber=AB\x04J", "GTIN=04601234567893", "FNSendItemCodeData()"}},
      {17677, false, "4607601300017", {"MarkingType=17677", "BarCode=4607601300017", "FNSendItemCodeData()"}},
      {17672, true, "34 36\r\n30 37", {"MarkingType=17672", "BarcodeHex=34 3630 37", "FNSendItemCodeData()"}},
      {0, false, "", {"MarkingType=0", "BarCode=", "FNSendItemCodeData()"}},
  };
  auto& types = field<QComboBox>("cbMarkingType");
  field<QLineEdit>("edtGTIN").setText("04601234567893");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    types.setCurrentIndex(types.findData(c.type));
    field<QRadioButton>(c.hex ? "rbHEX" : "rbASCII").setChecked(true);
    field<QPlainTextEdit>("memBarcode").setPlainText(c.code);
    // FNSendItemCodeData returns 2 here; the page shows this answer without raising an error.
    driver().on("FNSendItemCodeData").returns({2});
    click("btnSendItemCode");
    EXPECT_EQ(driver().writesAndCalls(), c.journal);
  }
  EXPECT_TRUE(errors.messages.isEmpty()) << "the storage's answer is only shown";
}

TEST_F(TfmFNKTNTest, HexTextThatIsNotWholeIsRefusedBeforeAnythingIsSent) {
  field<QRadioButton>("rbHEX").setChecked(true);
  // The bad digit G stands at 1-based position 8 of 41 42 4G 43, for both types, and nothing is
  // written.
  for (const int type : {17485, 17677}) {
    auto& types = field<QComboBox>("cbMarkingType");
    types.setCurrentIndex(types.findData(type));
    field<QPlainTextEdit>("memBarcode").setPlainText("41 42 4G 43");
    errors.messages.clear();
    click("btnSendItemCode");
    EXPECT_TRUE(driver().writesAndCalls().isEmpty()) << type;
    ASSERT_EQ(errors.messages.size(), 1);
    EXPECT_EQ(errors.messages.front(), "Некорректный HEX: символ \"G\" в позиции 8");
  }
}

TEST_F(TfmFNKTNTest, TheTypeSaysWhatTheCodeFieldTakesAndWhetherAGtinGoesWithIt) {
  const struct {
    int type;
    bool gtin;
    const char* info;
  } cases[] = {
      {0, false, "Массив информации шк товара. Длина до 30 байт"},
      {17485, true, "Серийный номер (и GTIN)"},
      {21062, false, "Код мехового изделия. 20 символов (СС-ЦЦЦЦЦЦ-СССССССССС)"},
      {50462, false, "Код EGAIS 3.0 в кодировке ASCII. Первые 14 символов из 150"},
  };
  EXPECT_EQ(field<QComboBox>("cbMarkingType").currentData().toInt(), 0) << "the first type at first";
  // Of the types checked here, only 17485 enables the GTIN field.
  EXPECT_EQ(field<QComboBox>("cbMarkingType").count(), 8);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    auto& types = field<QComboBox>("cbMarkingType");
    types.setCurrentIndex(types.findData(c.type));
    EXPECT_EQ(field<QLineEdit>("edtGTIN").isEnabled(), c.gtin);
    EXPECT_EQ(field<QLabel>("lblInfo").text(), QString::fromUtf8(c.info));
  }
}

}  // namespace
