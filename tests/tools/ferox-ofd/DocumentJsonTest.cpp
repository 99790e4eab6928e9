/*
 * Builds TLV record sets with fiscal::TlvWriter and the OfdTestData.h helpers, passes them to
 * documentJson or documentProblems, and compares the result with expected JSON or fault texts. The
 * first test checks the whole JSON rendering of one receipt message, including a record whose tag
 * the catalogue lacks. The second test runs a table of cases. Each case is a document type plus
 * records, and its faults are compared as one joined list. Records are decoded with
 * TlvReader::decodeNested before the check, so bytes that fail to decode stop at the assertion and
 * never reach documentProblems.
 */
#include "DocumentJson.h"
#include "OfdTestData.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

// What the test OFD makes of a document: its records as JSON by the catalogue's types, and
// its faults by the rows of its kind and format version.
namespace {

using namespace fiscal::tag;

// Writes a new FormatVersion record first, then appends the records with every top-level
// FormatVersion removed, so the result holds exactly one version record, placed at the front. For
// example, inVersion(smallReceipt(), 2) is the same receipt carrying 2 where it carried 4.
QByteArray inVersion(const QByteArray& records, int version) {
  return fiscal::TlvWriter().addNumber(FormatVersion, std::uint64_t(version)).bytes() +
         withoutTag(records, FormatVersion);
}

TEST(OfdDocumentJson, ShowsEveryRecordByTheCataloguesNameAndType) {
  // The message fields line up with the expected JSON: type 3 becomes "documentType", 5 becomes
  // "documentNumber", and the serial becomes "storageSerial". The extra tag 9999 record with bytes
  // 01 FF is what yields the null name, the hex value "01 FF" and the single entry in "problems".
  const ofd_message::Message receipt{
      ofd_message::applicationVersionFor(4),
      QStringLiteral("9990026320835946"),
      3,
      5,
      smallReceipt() + fiscal::TlvWriter().addBytes(9999, QByteArray("\x01\xFF", 2)).bytes(),
      QByteArray(8, '\x01')};
  // Shows how values render. The FVLN quantity 1500 with 3 decimals appears as "1.500", the date
  // as an ISO text without a zone, and the 1059 structure as a nested array of records in their
  // written order.
  const QByteArray expected = R"json({
    "storageSerial": "9990026320835946", "documentType": 3, "documentNumber": 5,
    "formatVersion": "1.2", "applicationVersion": "01 10",
    "records": [
      {"tag": 1209, "name": "Номер версии ФФД", "value": 4},
      {"tag": 1042, "name": "Номер чека за смену", "value": 1},
      {"tag": 1012, "name": "Дата, время", "value": "2031-05-17T09:15:00"},
      {"tag": 1038, "name": "Номер смены", "value": 1},
      {"tag": 1054, "name": "Признак расчета", "value": 1},
      {"tag": 1037, "name": "Регистрационный номер ККТ", "value": "0000000001002347"},
      {"tag": 1009, "name": "Адрес расчетов", "value": "г. Москва, ул. Тестовая, 1"},
      {"tag": 1187, "name": "Место расчетов", "value": "Магазин"},
      {"tag": 1059, "name": "Предмет расчета", "value": [
        {"tag": 1030, "name": "Наименование предмета расчета", "value": "Хлеб"},
        {"tag": 1079, "name": "Цена за единицу предмета расчета с учетом скидок и наценок",
         "value": 3000},
        {"tag": 1023, "name": "Количество предмета расчета", "value": "1.500"},
        {"tag": 1043, "name": "Стоимость предмета расчета с учетом скидок и наценок",
         "value": 4500}]},
      {"tag": 1020, "name": "Сумма расчета, указанного в чеке (БСО)", "value": 4500},
      {"tag": 1031, "name": "Сумма по чеку (БСО) наличными", "value": 4500},
      {"tag": 1040, "name": "Номер ФД", "value": 5},
      {"tag": 1041, "name": "Номер ФН", "value": "9990026320835946"},
      {"tag": 1077, "name": "ФП документа", "value": 123456789},
      {"tag": 9999, "name": null, "value": "01 FF"}],
    "problems": ["тег 9999 неизвестен справочнику тегов"]})json";
  // The literal is parsed back into a QJsonObject and both sides are printed compactly, so its
  // spacing and line breaks do not matter and a failure shows both as one-line JSON.
  EXPECT_EQ(compactJson(documentJson(receipt)),
            compactJson(QJsonDocument::fromJson(expected).object()));
}

// One row of the fault table: a label for SCOPED_TRACE, the document type, the top-level records,
// and the faults expected in their order. An empty list means the document must show no fault.
struct ProblemCase {
  const char* name;
  int documentType;
  QByteArray records;
  QStringList problems;
};

TEST(OfdDocumentJson, NamesEveryFaultOfTheDocument) {
  const QByteArray receipt = smallReceipt();
  // The receipt moved to version 2 without the settlement address and place. The "1.05" case
  // expects no fault from it, while the same address removal under version 4 must report the
  // missing 1009.
  const QByteArray v105 =
      withoutTag(withoutTag(inVersion(receipt, 2), SettlementAddress), SettlementPlace);
  // Type 4 with the receipt's records expects no fault, so that type is checked by the same rows
  // as type 3. An unknown version, a missing version and an unknown type each expect exactly one
  // fault saying the composition was not checked, and nothing else.
  const ProblemCase cases[] = {
      {"a sound receipt", 3, receipt, {}},
      {"a strict-reporting form follows the receipt's rows", 4, receipt, {}},
      {"1.05 leaves the address to the register", 3, v105, {}},
      {"1.2 asks for it",
       3,
       withoutTag(receipt, SettlementAddress),
       {QStringLiteral("нет обязательного тега 1009 «Адрес расчетов»")}},
      {"a tag the document has no place for",
       3,
       receipt + fiscal::TlvWriter().addNumber(UsageConditions, 0).bytes(),
       {QStringLiteral(
           "тег 1290 «Признаки условий применения ККТ» не входит в подписываемый документ по "
           "ФФД 1.2")}},
      {"a tag the catalogue does not know",
       3,
       receipt + fiscal::TlvWriter().addBytes(9999, "x").bytes(),
       {QStringLiteral("тег 9999 неизвестен справочнику тегов")}},
      {"a value longer than the catalogue allows",
       3,
       withoutTag(receipt, StorageSerial) +
           fiscal::TlvWriter().addBytes(StorageSerial, "99900263208359461").bytes(),
       {QStringLiteral("тег 1041 «Номер ФН»: длина 17 байт, допустимо 16")}},
      {"an item without its amount",
       3,
       smallReceipt(fiscal::TlvWriter()
                        .add(ItemName, QStringLiteral("Хлеб"))
                        .addNumber(Price, 3000)
                        .addFvln(Quantity, 1500, 3)),
       {QStringLiteral(
           "в теге 1059 «Предмет расчета» № 1: нет обязательного тега 1043 «Стоимость предмета "
           "расчета с учетом скидок и наценок»")}},
      {"a member the item of 1.05 has no place for",
       3,
       withoutTag(v105, Item) +
           fiscal::TlvWriter().addStructure(Item, breadItem().addNumber(MeasureUnit, 0)).bytes(),
       {QStringLiteral(
           "в теге 1059 «Предмет расчета» № 1: тег 2108 «Мера количества предмета расчета» не "
           "входит в структуру по ФФД 1.05")}},
      {"no format version",
       3,
       withoutTag(receipt, FormatVersion),
       {QStringLiteral(
           "нет тега 1209 «Номер версии ФФД»: состав документа не сверен со строками формата")}},
      {"an unknown format version",
       3,
       inVersion(receipt, 9),
       {QStringLiteral(
           "неизвестная версия ФФД 9 (тег 1209): состав документа не сверен со строками "
           "формата")}},
      {"an unknown document type",
       9,
       receipt,
       {QStringLiteral(
           "неизвестный тип документа 9: состав документа не сверен со строками формата")}},
  };
  for (const ProblemCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Nested decoding is needed because two cases expect faults about members inside the 1059 item
    // ("№ 1"), which only a decoding that descends into structures can report.
    const fiscal::TlvDecoding records = fiscal::TlvReader::decodeNested(c.records);
    ASSERT_TRUE(records.ok()) << records.error.toStdString();
    // Joining both lists with newlines checks count and order at once and prints each list
    // readably on failure.
    EXPECT_EQ(documentProblems(c.documentType, records.records).join(u'\n').toStdString(),
              c.problems.join(u'\n').toStdString());
  }
}

}  // namespace
