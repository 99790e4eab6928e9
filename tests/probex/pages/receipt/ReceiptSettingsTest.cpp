/*
 * Checks that the main window stores the receipt page's input fields in the profile's settings by
 * the time it is destroyed. A second window built on the same profile reads them back. Keys follow
 * the group, page tab and form names, and output fields such as the change are not stored.
 */
#include "AppTestSupport.h"
#include "InterfaceLanguage.h"
#include "RecordingDriverScope.h"
#include "TfmMain.h"
#include "Translation.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The page's fields are kept between runs by the main window, under names that do not
// depend on how the page lays them out.
TEST(ReceiptSettingsTest, FieldsComeBackAtTheNextStartAndOutputsAreNotKept) {
  TemporaryProfile profile;
  Translation::use(InterfaceLanguage::Russian, profile.paths().catalogueFolder());
  RecordingDriverScope scope;
  auto find = [](QWidget& window, const char* name) {
    return window.findChild<QWidget*>(QLatin1String(name));
  };
  {
    TfmMain window(probexPages(), profile.paths());
    qobject_cast<QLineEdit*>(find(window, "edtPrice"))->setText(QStringLiteral("7,77"));
    // Index 5 of the operation list is the entry whose text is checked after the restart.
    qobject_cast<QComboBox*>(find(window, "cbOperationType"))->setCurrentIndex(5);
    qobject_cast<QComboBox*>(find(window, "cbNumber"))->setCurrentIndex(1);
    // A negative excise code is set to show that values below zero are kept as well.
    qobject_cast<QSpinBox*>(find(window, "seExciseCode"))->setValue(-4);
    qobject_cast<QLineEdit*>(find(window, "edtChange"))->setText(QStringLiteral("1,00"));
  }
  QStringList receiptKeys;
  for (const QString& key : profile.settings()->allKeys())
    if (key.contains(QStringLiteral(".fmReceipt."))) receiptKeys << key;
  EXPECT_TRUE(std::ranges::any_of(receiptKeys, [](const QString& key) {
    return key.endsWith(QStringLiteral(".fmGroup04.pcPages.tsReceipt.fmReceipt.edtPrice"));
  })) << receiptKeys.join('\n').toStdString();
  // The change field was filled, but as an output it must leave no key at all.
  EXPECT_FALSE(receiptKeys.join(' ').contains(QStringLiteral("edtChange")));

  TfmMain window(probexPages(), profile.paths());
  EXPECT_EQ(qobject_cast<QLineEdit*>(find(window, "edtPrice"))->text(), "7,77");
  EXPECT_EQ(qobject_cast<QComboBox*>(find(window, "cbOperationType"))->currentText(),
            "Сторно покупки");
  EXPECT_EQ(qobject_cast<QSpinBox*>(find(window, "seExciseCode"))->value(), -4);
  EXPECT_EQ(qobject_cast<QComboBox*>(find(window, "cbNumber"))->currentIndex(), 1);
  // With no stored value, the output comes back empty instead of holding the text typed before the
  // restart.
  EXPECT_EQ(qobject_cast<QLineEdit*>(find(window, "edtChange"))->text(), "");
}

}  // namespace
