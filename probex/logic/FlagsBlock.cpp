/*
 * Writes the flags block of a status report: the flag word's text under one label between
 * separators, then one yes/no line for each sensor or setting. It sends no request to the register
 * and only reads values the driver already holds, so a status request must come first. When capFN
 * is true, the two electronic-journal lines are left out and every other line is still written.
 */
#include "FlagsBlock.h"

#include "ReportWriter.h"
#include "StatusTexts.h"
#include "TDriver.h"

void addFlagsBlock(ReportWriter& report, TDriver& driver, bool capFN) {
  report.separator();
  // The flag word is turned into text by StatusTexts::flagsText, with 4 as its second argument.
  // The label is made of two literals joined by a space.
  report.labelled(QStringLiteral("Флаги") + QLatin1Char(' ') + QStringLiteral("кассовой техники"),
                  StatusTexts::flagsText(driver.ECRFlags(), 4));
  report.separator();
  report.yesNo(QStringLiteral("Увеличенная точность количества"), driver.QuantityPointPosition());
  report.yesNo(QStringLiteral("Бумага на выходе из накопителя"), driver.PresenterOut());
  report.yesNo(QStringLiteral("Бумага на входе в накопитель"), driver.PresenterIn());
  if (!capFN) report.yesNo(QStringLiteral("ЭКЛЗ почти заполнена"), driver.IsEKLZOverflow());
  report.yesNo(QStringLiteral("Денежный ящик открыт"), driver.IsDrawerOpen());
  report.yesNo(QStringLiteral("Крышка корпуса поднята"), driver.LidPositionSensor());
  report.yesNo(QStringLiteral("Рычаг термоголовки чека опущен"), driver.ReceiptRibbonLever());
  report.yesNo(QStringLiteral("Рычаг термоголовки журнала опущен"), driver.JournalRibbonLever());
  report.yesNo(QStringLiteral("Оптический датчик чека"), driver.ReceiptRibbonOpticalSensor());
  report.yesNo(QStringLiteral("Оптический датчик журнала"), driver.JournalRibbonOpticalSensor());
  if (!capFN) report.yesNo(QStringLiteral("ЭКЛЗ есть"), driver.EKLZIsPresent());
  report.yesNo(QStringLiteral("2 знака после запятой в цене"), driver.PointPosition());
  report.yesNo(QStringLiteral("Нижний датчик ПД"), driver.SlipDocumentIsPresent());
  report.yesNo(QStringLiteral("Верхний датчик ПД"), driver.SlipDocumentIsMoving());
  report.yesNo(QStringLiteral("Рулон чековой ленты"), driver.ReceiptRibbonIsPresent());
  report.yesNo(QStringLiteral("Рулон контрольной ленты"), driver.JournalRibbonIsPresent());
}
