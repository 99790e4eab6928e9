/*
 * Exercises the register's tables, directly through the schema and through driver calls on the
 * RegisterTest fixture. Each named field must sit in exactly one catalogue place that fieldOf
 * agrees with, and table and field structures and defaults must come from the schema. Writes are
 * validated and leave the stored value untouched on error, and a missing value is taken by the
 * field's kind. InitTable and ResetSettings restore defaults, and switching model profiles keeps
 * each model's own stored values. The at helper builds the administrator request for one table
 * cell, and caller holds the answer of the last call, so it is read right after each call.
 */
#include "RegisterFixture.h"
#include "ResultCodes.h"
#include "TableSchema.h"
#include "VatRates.h"

#include <map>
#include <set>

namespace {

using P = PropertyId;

// The cell address comes first and any extra properties, such as the value to write, are appended
// after it.
wire::Properties at(int table, int row, int field, wire::Properties more = {}) {
  wire::Properties inputs = asAdmin({{P::TableNumber, std::int32_t(table)},
                                     {P::RowNumber, std::int32_t(row)},
                                     {P::FieldNumber, std::int32_t(field)}});
  inputs.insert(inputs.end(), more.begin(), more.end());
  return inputs;
}

// The register reads its own settings by name; a name given to no field, or to two, would
// read a field nobody meant.
TEST(TableSchema, EveryNamedFieldIsOneFieldOfTheCatalogue) {
  // For each meaning, the set of (table, 1-based field) places it occupies across both layouts;
  // being a set, a place reached through both layouts by the same table pointer counts once rather
  // than as a duplicate.
  std::map<NamedField, std::set<std::pair<const TableSchema*, int>>> places;
  for (const TableLayout* layout : {&layouts::printerRegister, &layouts::cashCore})
    for (const TableSchema* table : layout->tables)
      for (std::size_t i = 0; i < table->fields.size(); ++i)
        if (table->fields[i].meaning != NamedField::None)
          places[table->fields[i].meaning].insert({table, int(i) + 1});
  // Walks every meaning from 1 up to the Count sentinel, leaving out the value 0.
  for (int n = 1; n < int(NamedField::Count); ++n) {
    const auto name = NamedField(n);
    SCOPED_TRACE(n);
    // operator[] inserts an empty set for a meaning no field carries, so a missing meaning fails
    // here with size 0 just as a doubled one does with 2.
    ASSERT_EQ(places[name].size(), 1u);
    const FieldAddress at = fieldOf(name);
    // fieldOf gives a schema pointer and a field number, compared against the catalogue's single
    // place.
    EXPECT_EQ(std::pair(at.table, at.number), *places[name].begin());
  }
  // Where programs outside the register look for them.
  struct Case {
    NamedField name;
    int table;  // on the standard model
    int field;
  };
  // The table number is resolved to a schema pointer on the printing register's layout and
  // compared with fieldOf's pointer, so a move to another table fails even when the field number
  // still matches.
  const Case documented[] = {
      {NamedField::ShopNumber, 1, 1},
      {NamedField::OpenShiftByItself, 1, 25},
      {NamedField::OperatorPassword, 2, 1},
      {NamedField::FormatVersion, 17, 17},
      {NamedField::Inn, 18, 2},
      {NamedField::ChangeReasons, 18, 22},
      {NamedField::ExchangeWaiting, 20, 2},
      {NamedField::LastExchangeLogLine, 20, 17},
      {NamedField::AutomatNumber, 24, 1},
      {NamedField::StaticAddressing, 16, 1},
      {NamedField::DhcpState, 16, 2},
      {NamedField::AddressFirstOctet, 16, 3},
      {NamedField::ServerPort, 21, 4},
  };
  for (const Case& c : documented) {
    const FieldAddress at = fieldOf(c.name);
    EXPECT_EQ(tableAt(layouts::printerRegister, c.table), at.table) << c.table;
    EXPECT_EQ(at.number, c.field) << c.table;
  }
}

TEST_F(RegisterTest, TableAndFieldStructuresComeFromTheSchema) {
  // Table 2 is expected to report 30 rows of 2 fields each.
  const auto operators = call("GetTableStruct", asAdmin({{P::TableNumber, std::int32_t(2)}}));
  ASSERT_EQ(operators.result, 0);
  EXPECT_EQ(caller.TableName(), u"Кассиры и администраторы");
  EXPECT_EQ(caller.RowNumber(), 30);
  EXPECT_EQ(caller.FieldNumber(), 2);

  // Field 66 of table 17 is a one-byte number limited to the range 1 to 11.
  ASSERT_EQ(result("GetFieldStruct", at(17, 1, 66)), 0);
  EXPECT_EQ(caller.FieldName(), u"Часовая зона места расчетов");
  EXPECT_FALSE(caller.FieldType()) << "a number";
  EXPECT_EQ(caller.FieldSize(), 1);
  EXPECT_EQ(caller.MINValueOfField(), 1);
  EXPECT_EQ(caller.MAXValueOfField(), 11);

  ASSERT_EQ(result("GetFieldStruct", at(18, 1, 22)), 0);
  // The cast reads the maximum as unsigned 32 bits, so the full 32-bit range compares as
  // 4294967295.
  EXPECT_EQ(std::uint32_t(caller.MAXValueOfField()), 4294967295u) << "shown unsigned";

  // FieldType is true for a text field, whose size is its length limit.
  ASSERT_EQ(result("GetFieldStruct", at(19, 1, 1)), 0);
  EXPECT_TRUE(caller.FieldType()) << "a text";
  EXPECT_EQ(caller.FieldSize(), 64);
}

TEST_F(RegisterTest, EveryTableFromOneToTheLastAnswersAndThenNinetyThree) {
  int table = 1;
  while (result("GetTableStruct", asAdmin({{P::TableNumber, std::int32_t(table)}})) == 0) ++table;
  EXPECT_EQ(table, 25);
  EXPECT_EQ(caller.ResultCode(), 0) << "ResultCode belongs to the control";
}

TEST_F(RegisterTest, ReadingDefaultsGivesTheFieldStructureAndBothValueForms) {
  // Row 30 of the operators table holds the default administrator name.
  ASSERT_EQ(result("ReadTable", at(2, 30, 2)), 0);
  EXPECT_EQ(caller.ValueOfFieldString(), u"Системный администратор");
  EXPECT_EQ(caller.FieldName(), u"Имя");
  ASSERT_EQ(result("ReadTable", at(2, 7, 1)), 0);
  EXPECT_EQ(caller.ValueOfFieldInteger(), 7) << "a cashier's password is their number";
  EXPECT_EQ(caller.ValueOfFieldString(), u"7");
  // 16/1/3 and 21/1/4 are the AddressFirstOctet and ServerPort places listed among the documented
  // addresses above, read here for their defaults.
  ASSERT_EQ(result("ReadTable", at(16, 1, 3)), 0);
  EXPECT_EQ(caller.ValueOfFieldInteger(), 127);
  ASSERT_EQ(result("ReadTable", at(21, 1, 4)), 0);
  EXPECT_EQ(caller.ValueOfFieldInteger(), 7778);
}

// The tax groups start with the rates the newer-format operations apply, so that a sale in
// a group and an item at the same rate take the same tax and print the same name.
TEST_F(RegisterTest, TheTaxGroupsStartWithTheRatesOfTheTableOfRates) {
  // Each group is a row of table 5: field 1 holds the rate in hundredths of a percent (2200 for
  // 22%) and field 2 holds the printed name.
  constexpr int TaxRatesTable = 5;
  const struct {
    int group;
    std::int32_t hundredths;
    QString name;
  } groups[] = {{1, 2200, "НДС 22%"},    {2, 1000, "НДС 10%"}, {3, 2200, "НДС 22/122"},
                {4, 1000, "НДС 10/110"}, {5, 0, "НДС 0%"},     {6, 0, "БЕЗ НДС"}};
  for (const auto& g : groups) {
    SCOPED_TRACE(g.group);
    ASSERT_EQ(result("ReadTable", at(TaxRatesTable, g.group, 1)), 0);
    EXPECT_EQ(caller.ValueOfFieldInteger(), g.hundredths);
    // Ties each row's default to the rate vatRateOfDocumentCode gives for the same code, so the
    // table and the newer-format operations cannot drift apart.
    EXPECT_EQ(g.hundredths, vatRateOfDocumentCode(g.group)->hundredths);
    ASSERT_EQ(result("ReadTable", at(TaxRatesTable, g.group, 2)), 0);
    // The stored name is trimmed before comparing, so any padding around it is ignored.
    EXPECT_EQ(caller.ValueOfFieldString().trimmed(), g.name);
  }
}

// One write attempt: the cell, the value to write, the expected result code, and what reading the
// cell must show afterwards; an empty readBack means the cell does not exist.
struct WriteCase {
  const char* name;
  int table, row, field;
  DriverValue value;  // ValueOfFieldString when text, else ValueOfFieldInteger
  std::int32_t expected;
  QString readBack;  // after the write, as ValueOfFieldString
};

TEST_F(RegisterTest, WritesAreValidatedAndNothingIsWrittenOnError) {
  // The cases run in order on one register and share its state; "number above the range" expects
  // the "5" left by the case before it, and "text too long" expects the 20-character text written
  // just before.
  const WriteCase cases[] = {
      {"number in range", 17, 1, 66, std::int32_t(5), 0, "5"},
      {"number above the range", 17, 1, 66, std::int32_t(12), result::FieldValueOutOfRange, "5"},
      {"number below the range", 1, 1, 1, std::int32_t(0), result::FieldValueOutOfRange, "1"},
      {"number as text", 17, 1, 66, QStringLiteral(" 7 "), 0, "7"},
      {"text that is no number", 17, 1, 66, QStringLiteral("семь"), result::FieldValueNotNumber,
       "7"},
      {"unsigned 32 bits", 18, 1, 22, std::int32_t(-1), 0, "4294967295"},
      {"text of the field's size", 24, 1, 1, QString(20, u'Ж'), 0, QString(20, u'Ж')},
      {"text too long", 24, 1, 1, QString(21, u'Я'), result::FieldTextTooLong, QString(20, u'Ж')},
      {"text outside the code page", 24, 1, 1, QStringLiteral("日本"), result::TextOutsideCodePage,
       QString(20, u'Ж')},
      {"number into a text field", 24, 1, 1, std::int32_t(1234), 0, "1234"},
      {"past the last row", 2, 31, 1, std::int32_t(1), result::NoSuchTableItem, ""},
      {"past the last field", 17, 1, 67, std::int32_t(1), result::NoSuchTableItem, ""},
      {"past the last table", 25, 1, 1, std::int32_t(1), result::NoSuchTableItem, ""},
      {"row zero", 1, 0, 1, std::int32_t(1), result::NoSuchTableItem, ""},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The variant's alternative decides whether the value travels as the string or the integer
    // property.
    const bool text = std::holds_alternative<QString>(c.value);
    const auto input = text ? wire::PropertyValue{P::ValueOfFieldString, c.value}
                            : wire::PropertyValue{P::ValueOfFieldInteger, c.value};
    EXPECT_EQ(result("WriteTable", at(c.table, c.row, c.field, {input})), c.expected);
    const std::int32_t read = result("ReadTable", at(c.table, c.row, c.field));
    // Addresses past the end must fail to read as well as to write.
    if (c.readBack.isEmpty()) {
      EXPECT_EQ(read, result::NoSuchTableItem);
      continue;
    }
    ASSERT_EQ(read, 0);
    EXPECT_EQ(caller.ValueOfFieldString(), c.readBack);
  }
}

// A caller sends only what it changed: a value it set again unchanged does not travel.
TEST_F(RegisterTest, AValueTheRequestDoesNotCarryIsTakenByTheFieldsKind) {
  // Uses EXPECT rather than ASSERT because gtest's ASSERT macros can only be used in functions
  // returning void.
  const auto readBack = [&](int table, int field) {
    EXPECT_EQ(result("ReadTable", at(table, 1, field)), 0);
    return caller.ValueOfFieldString();
  };
  ASSERT_EQ(result("WriteTable", at(24, 1, 1, {{P::ValueOfFieldString, QStringLiteral("А1")}})), 0);
  ASSERT_EQ(result("WriteTable", at(17, 1, 66, {{P::ValueOfFieldInteger, std::int32_t(9)}})), 0);
  // Sent without a value: the text field takes the last string written ("А1"), not the integer 9
  // written in between.
  ASSERT_EQ(result("WriteTable", at(24, 1, 1)), 0) << "the text \"А1\" again, unsent";
  EXPECT_EQ(readBack(24, 1), u"А1");
  // A numeric field accepts its number as text too.
  ASSERT_EQ(result("WriteTable", at(17, 1, 66, {{P::ValueOfFieldString, QStringLiteral("3")}})), 0);
  EXPECT_EQ(readBack(17, 66), u"3");
  ASSERT_EQ(result("WriteTable", at(17, 1, 66, {{P::ValueOfFieldInteger, std::int32_t(4)}})), 0);
  // Sent without a value, the numeric field takes the last integer written (4), not the earlier
  // text "3".
  ASSERT_EQ(result("WriteTable", at(17, 1, 66)), 0) << "the number 4 again, unsent";
  EXPECT_EQ(readBack(17, 66), u"4");
}

TEST_F(RegisterTest, InitTableBringsEveryTableBackToItsDefaults) {
  ASSERT_EQ(result("WriteTable", at(17, 1, 66, {{P::ValueOfFieldInteger, std::int32_t(9)}})), 0);
  ASSERT_EQ(result("WriteTable", at(4, 3, 1, {{P::ValueOfFieldString, QStringLiteral("ИП")}})), 0);
  // InitTable resets every table, so both the number at 17/1/66 and the text at 4/3/1 return to
  // their defaults, 2 and empty.
  ASSERT_EQ(result("InitTable", asAdmin()), 0);
  ASSERT_EQ(result("ReadTable", at(17, 1, 66)), 0);
  EXPECT_EQ(caller.ValueOfFieldInteger(), 2);
  ASSERT_EQ(result("ReadTable", at(4, 3, 1)), 0);
  EXPECT_EQ(caller.ValueOfFieldString(), u"");
}

TEST_F(RegisterTest, ModelsKeepTheirOwnTablesAndNumberThemTheirWay) {
  // The value 12 is written on the standard profile, then read from a cash core, and read again
  // after switching back.
  ASSERT_EQ(result("WriteTable", at(1, 1, 1, {{P::ValueOfFieldInteger, std::int32_t(12)}})), 0);
  configure([](RegisterSettings& s) { s.profile = QStringLiteral("cashcore"); });
  ASSERT_EQ(result("ReadTable", at(1, 1, 1)), 0);
  // The cash core shows its own default rather than the 12 written on the standard model.
  EXPECT_EQ(caller.ValueOfFieldInteger(), 1);
  // On the cash core, table 13 is the fiscal storage and table 24 does not exist.
  ASSERT_EQ(result("GetTableStruct", asAdmin({{P::TableNumber, std::int32_t(13)}})), 0);
  EXPECT_EQ(caller.TableName(), u"Фискальный накопитель");
  EXPECT_EQ(result("GetTableStruct", asAdmin({{P::TableNumber, std::int32_t(24)}})),
            result::NoSuchTableItem);
  configure([](RegisterSettings& s) { s.profile = QStringLiteral("standard"); });
  ASSERT_EQ(result("ReadTable", at(1, 1, 1)), 0);
  // Switching back still finds 12, so each profile keeps its own stored values across the switch.
  EXPECT_EQ(caller.ValueOfFieldInteger(), 12);
}

TEST_F(RegisterTest, TechnologicalResetRestoresTablesAndPorts) {
  ASSERT_EQ(result("WriteTable", at(17, 1, 66, {{P::ValueOfFieldInteger, std::int32_t(9)}})), 0);
  ASSERT_EQ(result("SetExchangeParam", asAdmin({{P::PortNumber, std::int32_t(0)},
                                                {P::BaudRate, std::int32_t(2)},
                                                {P::Timeout, std::int32_t(300)},
                                                {P::TCPPort, std::int32_t(7778)}})),
            0);
  // One reset must undo both the table write and the exchange-parameter change made above.
  ASSERT_EQ(result("ResetSettings", asAdmin()), 0);
  ASSERT_EQ(result("ReadTable", at(17, 1, 66)), 0);
  EXPECT_EQ(caller.ValueOfFieldInteger(), 2);
  ASSERT_EQ(result("GetExchangeParam", asAdmin({{P::PortNumber, std::int32_t(0)}})), 0);
  // The baud rate code, set to 2 above, reads back as 6 after the reset.
  EXPECT_EQ(caller.BaudRate(), 6);
}

}  // namespace

namespace {

// What the register holds after initialisation it must take back: a tables file exported
// from a fresh register imports into it.
TEST(TableSchema, EveryDefaultFitsItsField) {
  // Every row and field of both layouts is checked, so a default that breaks its own field's
  // limits fails whichever model uses it.
  for (const TableLayout* layout : {&layouts::printerRegister, &layouts::cashCore})
    for (const TableSchema* table : layout->tables)
      for (int row = 1; row <= table->rows; ++row)
        for (int field = 1; field <= int(table->fields.size()); ++field) {
          const FieldSchema& schema = table->fields[std::size_t(field - 1)];
          const FieldValue value = defaultFieldValue(*table, row, field);
          SCOPED_TRACE(QString::fromUtf16(table->name).toStdString() + " " + std::to_string(row) +
                       "/" + std::to_string(field));
          // A text default must fit the field's size in characters; any other default is read as a
          // 64-bit number and must lie within [min, max].
          if (const auto* text = std::get_if<QString>(&value))
            EXPECT_LE(text->size(), schema.size);
          else
            EXPECT_TRUE(std::get<std::int64_t>(value) >= schema.min &&
                        std::get<std::int64_t>(value) <= schema.max);
        }
}

}  // namespace
