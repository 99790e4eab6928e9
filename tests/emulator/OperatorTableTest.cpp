/*
 * The tests switch model with useModel, then read the operators table through administrator
 * requests, model parameters, password checks, the non-volatile memory dump and the printed tape.
 * The OperatorTableTest helpers wrap the recurring requests: operatorField addresses one cell of
 * table 2, admitted tries a password on a command only operators may give, and tablesDump gathers
 * the dump block by block.
 */
#include "ModelProfile.h"
#include "ResultCodes.h"
#include "SalesFixture.h"
#include "TableSchema.h"

// The operators table follows the model: the compact register, made for a single cash desk,
// has one cashier besides its two administrators, and everything that reads the table —
// passwords, model parameter 31, the table's structure, its dump, the cashier report — sees
// its three rows, while the other models keep thirty.
namespace {

using P = PropertyId;

constexpr std::int32_t OperatorsTable = 2;
constexpr std::int32_t NonVolatileMemory = 4;

class OperatorTableTest : public SalesTest {
 public:
  void useModel(const char* id) {
    configure([&](RegisterSettings& s) { s.profile = QString::fromLatin1(id); });
  }
  wire::Properties operatorField(int row, int field) {
    return asAdmin({{P::TableNumber, OperatorsTable},
                    {P::RowNumber, std::int32_t(row)},
                    {P::FieldNumber, std::int32_t(field)}});
  }
  DriverValue modelParamValue(int number) {
    EXPECT_EQ(result("ReadModelParamValue", {{P::ModelParamNumber, std::int32_t(number)}}), 0);
    return caller.ModelParamValue();
  }
  // The result of a command only operators may give, with the row it admitted.
  std::pair<std::int32_t, std::int32_t> admitted(std::int32_t password) {
    const std::int32_t code = result("GetShortECRStatus", {{P::Password, password}});
    // OperatorNumber is read only on success, and a refused password yields 0, so the pair can be
    // compared directly with a case.
    return {code, code == 0 ? caller.OperatorNumber() : 0};
  }
  // The tables as the non-volatile memory's dump carries them.
  QByteArray tablesDump() {
    const wire::MethodAnswer request =
        call("DampRequest", asAdmin({{P::DeviceCode, NonVolatileMemory}}));
    EXPECT_EQ(request.result, 0);
    QByteArray all;
    // DampRequest answers with the number of blocks. GetData is then called that many times, and
    // each DataBlock is appended in order, so the result is the whole dump.
    for (int block = valueOf<std::int32_t>(request, P::DataBlockNumber); block > 0; --block) {
      EXPECT_EQ(run("GetData"), 0);
      all += caller.DataBlock();
    }
    return all;
  }
};

struct OperatorRowsCase {
  const char* profile;
  int rows;
};

TEST_F(OperatorTableTest, TheTableParameter31AndTheAdministratorsFollowTheModelsRows) {
  // rows is both the row count expected from GetTableStruct and the value of parameter 31. It also
  // places the two administrators: in rows 2 and 3 on compact, and in rows 29 and 30 elsewhere.
  for (const OperatorRowsCase c : {OperatorRowsCase{"standard", 30}, OperatorRowsCase{"compact", 3},
                                   OperatorRowsCase{"fiscalmemory", 30}}) {
    SCOPED_TRACE(c.profile);
    useModel(c.profile);
    ASSERT_EQ(run("GetTableStruct", {{P::TableNumber, OperatorsTable}}), 0);
    EXPECT_EQ(caller.RowNumber(), c.rows);
    EXPECT_EQ(modelParamValue(31), DriverValue(std::int32_t(c.rows)));
    EXPECT_EQ(modelParamValue(37), DriverValue(std::int32_t(30)))
        << "the system administrator's password is the same on every model";

    // The first cashier, then the administrators in the table's last two rows.
    const struct {
      int row;
      std::int64_t password;
      const char* name;
    } operators[] = {{1, 1, "Кассир 1"},
                     {c.rows - 1, 29, "Администратор"},
                     {c.rows, 30, "Системный администратор"}};
    for (const auto& o : operators) {
      ASSERT_EQ(run("ReadTable", operatorField(o.row, 1)), 0);
      EXPECT_EQ(caller.ValueOfFieldInteger(), o.password) << o.row;
      ASSERT_EQ(run("ReadTable", operatorField(o.row, 2)), 0);
      EXPECT_EQ(caller.ValueOfFieldString(), QString::fromUtf8(o.name)) << o.row;
    }
    // Row rows + 1 lies past the end for both reading and writing; on compact, for example, that
    // is row 4.
    EXPECT_EQ(run("ReadTable", operatorField(c.rows + 1, 1)), result::NoSuchTableItem);
    auto past = operatorField(c.rows + 1, 1);
    past.push_back({P::ValueOfFieldInteger, std::int32_t(5)});
    EXPECT_EQ(run("WriteTable", past), result::NoSuchTableItem);
  }
}

struct PasswordCase {
  std::int32_t password;
  std::int32_t code;
  std::int32_t operatorNumber;
};

TEST_F(OperatorTableTest, PasswordsAreThoseOfTheRowsTheModelHas) {
  useModel("compact");
  // On compact the three rows hold passwords 1, 29 and 30. Passwords 2, 3 and 28 belong to rows
  // this model lacks, so they are refused.
  const PasswordCase cases[] = {
      {1, 0, 1},
      {29, 0, 2},
      {30, 0, 3},
      {2, result::WrongPassword, 0},
      {3, result::WrongPassword, 0},
      {28, result::WrongPassword, 0},
  };
  for (const PasswordCase& c : cases)
    EXPECT_EQ(admitted(c.password), std::make_pair(c.code, c.operatorNumber)) << c.password;
  EXPECT_EQ(result("GetTableStruct",
                   {{P::Password, std::int32_t(29)}, {P::TableNumber, std::int32_t(1)}}),
            result::WrongPassword)
      << "the administrator is not the system administrator";

  // Changing row 3's password to 4321 takes effect at once: 30 is refused, and 4321 now opens
  // GetTableStruct as operator 3.
  auto newPassword = operatorField(3, 1);
  newPassword.push_back({P::ValueOfFieldInteger, std::int32_t(4321)});
  ASSERT_EQ(run("WriteTable", newPassword), 0);
  EXPECT_EQ(admitted(30).first, result::WrongPassword);
  EXPECT_EQ(result("GetTableStruct",
                   {{P::Password, std::int32_t(4321)}, {P::TableNumber, std::int32_t(1)}}),
            0);
  EXPECT_EQ(caller.OperatorNumber(), 3);

  useModel("standard");
  EXPECT_EQ(admitted(28), std::make_pair(std::int32_t(0), std::int32_t(28)))
      << "the other models keep their cashiers and their own passwords";
  EXPECT_EQ(admitted(30), std::make_pair(std::int32_t(0), std::int32_t(30)));
}

TEST_F(OperatorTableTest, TheDumpCarriesTheModelsRowsAndTheTablesAfterThemUnmoved) {
  // In the dump the operators table starts right after the cash-register table, so its offset is
  // the sum of that table's field sizes.
  const auto operatorTableStart = [] {
    int bytes = 0;
    for (const FieldSchema& field : tables::cashRegister.fields) bytes += field.size;
    return bytes;
  }();
  constexpr int RowBytes = 4 + 24;  // the password and the name

  useModel("standard");
  const QByteArray standard = tablesDump();
  useModel("compact");
  const QByteArray compact = tablesDump();
  // Compact drops 27 of the 30 rows, and 27 * 28 is 756 bytes, so the two dumps differ in size by
  // exactly that.
  ASSERT_EQ(standard.size() - compact.size(), 27 * RowBytes);
  const int systemAdministrator = operatorTableStart + 2 * RowBytes;
  // Compact's third row is the system administrator: 4 bytes of password, 0x1e = 30 with the low
  // byte first, followed by the 24-byte name.
  EXPECT_EQ(compact.mid(systemAdministrator, 4), QByteArray::fromHex("1e000000"));
  EXPECT_TRUE(compact.mid(systemAdministrator + 4, 24).startsWith("\xD1\xE8\xF1"))
      << "Сис…, in the register's code page";
  const int afterOperators = operatorTableStart + 3 * RowBytes;
  // The 200 bytes after compact's three rows match the bytes after standard's thirty rows, which
  // shows the later tables are not shifted.
  EXPECT_EQ(compact.mid(afterOperators, 200), standard.mid(afterOperators + 27 * RowBytes, 200));
}

TEST_F(OperatorTableTest, TheSystemAdministratorSellsAsTheLastRowAndTheCashierReportListsIt) {
  useModel("compact");
  openShift();
  markTape();
  ASSERT_EQ(item("Sale", "100"), 0);
  ASSERT_EQ(close("100"), 0);
  // On compact the sale prints the operator as row 3, the system administrator's row.
  EXPECT_TRUE(newTape().simplified().contains(QStringLiteral("КАССИР 3 Системный администратор")))
      << newTape().toStdString();
  markTape();
  ASSERT_EQ(run("PrintCashierReport"), 0);
  const QStringList report = tapeLines(newTape());
  EXPECT_TRUE(report.contains(QStringLiteral("КАССИР 3"))) << newTape().toStdString();
  // contains on a QStringList matches whole lines, so this rules out a line for row 30.
  EXPECT_FALSE(report.contains(QStringLiteral("КАССИР 30")));
}

// The list a model is chosen from says so, where the count differs from the family's.
TEST(OperatorTableChoice, TheModelListTellsTheSingleDeskRegisterByItsOperators) {
  EXPECT_TRUE(modelAbilities(*findProfile(u"compact")).contains(u"операторов: 3"));
  EXPECT_FALSE(modelAbilities(defaultProfile()).contains(u"операторов"));
}

}  // namespace
