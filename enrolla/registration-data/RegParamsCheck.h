#pragma once

#include "RegisterTables.h"
#include "TRegParams.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace Enrolla {

// One text the registration writes into a field of row 1, named as the user knows it. The
// fiscal storage, OFD and automat tables are a printing register's numbers, mapped to the
// model's when written.
struct RegTableText {
  QString name;
  register_tables::FieldRef at;
  QString text;
};

// Why the register would refuse these work modes with this automat number: the automatic
// mode names its automat in the registration. Empty when nothing is missing.
QString AutomatNumberProblem(std::uint32_t workMode, const QString& automatNumber);

// Why the register would refuse this registration number for this INN and its own serial
// number, in words for the user; empty when it takes the number.
QString RNMProblem(const QString& rnm, const QString& inn, const QString& kktSerial);

// Every text the registration writes, in the order it writes them.
std::vector<RegTableText> RegistrationTableTexts(const TRegParams& params);

// The size a text field of the register takes, as GetFieldStruct reports it.
using FieldSizeOf = std::function<std::int32_t(std::int32_t table, std::int32_t field)>;

// What stops the record from being written, in words for the user; empty when nothing
// does. Nothing is written to the register before this passes, so that a refusal never
// leaves it with half the details.
QString RegParamsProblem(const TRegParams& params, const QString& kktSerial,
                         const FieldSizeOf& fieldSize);

// What stops the servers of the record (the OFD's, and the marking server's in format 1.2)
// from being written on their own, as the OFD setup writes them; empty when nothing does.
QString OFDConnectionProblem(const TRegParams& params, const FieldSizeOf& fieldSize);

}  // namespace Enrolla
