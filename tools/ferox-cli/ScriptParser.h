#pragma once

#include "DriverSurface.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <variant>

// The console's script language, one command a line:
//   set NAME VALUE        writes a property; a text value may be double-quoted, with \" and
//                         \\ inside the quotes
//   get NAME              prints NAME=VALUE
//   call METHOD           calls a method and prints METHOD: CODE DESCRIPTION
//   expect NAME VALUE     the property must hold VALUE, compared by the property's type
//   expect-result CODE    the last call must have answered CODE
//   generate-rnm NUMBER INN
//                         sets KKTRegistrationNumber to the registration number of the
//                         sequence NUMBER and the INN for the register whose serial number
//                         the SerialNumber property holds (after ReadSerialNumber)
//   marking-code GTIN SERIAL [88|44]
//                         sets BarCode to a marking code for the GTIN (14 digits) and the
//                         item's serial (1 to 20 characters) whose check code the storage
//                         whose serial number SerialNumber holds accepts (after FNGetSerial)
//   # comment             blank lines and comments do nothing
// Names are checked against the driver surface and values against the property's type
// before anything runs.
namespace script {

struct SetProperty {
  const PropertyInfo* property;
  DriverValue value;
};
struct GetProperty {
  const PropertyInfo* property;
};
struct CallMethod {
  const MethodInfo* method;
};
struct ExpectProperty {
  const PropertyInfo* property;
  QString expected;
};
struct ExpectResult {
  std::int32_t code;
};
struct GenerateRegistrationNumber {
  QString number;
  QString inn;
};
struct GenerateMarkingCode {
  QString gtin;
  QString serial;
  int signatureLength = 88;
};
struct Nothing {};

using Command = std::variant<Nothing, SetProperty, GetProperty, CallMethod, ExpectProperty,
                             ExpectResult, GenerateRegistrationNumber, GenerateMarkingCode>;

struct ParsedLine {
  Command command;
  QString error;  // why the line is not a command; the command is then Nothing
};

ParsedLine parseLine(QStringView line);

// A property or method name of the surface as text.
QString nameText(std::string_view name);

}  // namespace script
