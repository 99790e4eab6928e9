#pragma once

#include "ReportWriter.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// The texts of the fiscal storage's codes and bit sets as the storage service pages show
// them, and the report lines the pages build from them. Pure functions over values the
// driver gave back.

// The widths of the storage service pages' lines: labels 24, yes/no lines 40,
// separators of 40 "-".
inline constexpr ReportWidths FNReportWidths{24, 40, 40};

// "Неизвестное значение" for a value other than 0 and 1.
QString FNDocumentDataToStr(int value);
QString FNSessionStateToStr(int value);
QString FNVersionTypeToStr(int value);
// The code in decimal, ", " and its text.
QString OSUSupportStatusToStr(int value);
// The simple re-registration reason: empty for 0, "Неизвестный код" beyond 4.
QString ReasonCodeToStr(int value);
// "0, Нет ошибок" when the flag is 0; otherwise the code, ", " and its text.
QString OFDErrorToStr(int flag, int code);
QString MessageStateToStr(int value);
// The answer byte of the check keys' refresh.
QString UpdateKeysAnswerToStr(int value);

// Bit n of the value, 0 the least significant.
bool TestBit(std::uint32_t value, int bit);

// How many bits of a list a page shows: the status page knows the first ones, the
// fiscalization page the whole byte.
enum class BitListScope { Status, Fiscalization };

// The bit lists: a heading with the value in decimal, then a yes/no line per bit, each
// label starting with two spaces.
void AddFNLifeState(ReportWriter& report, int value);
void AddTaxSystem(ReportWriter& report, int value);
void AddWorkMode(ReportWriter& report, int value, BitListScope scope);
void AddWorkModeEx(ReportWriter& report, int value, BitListScope scope);
// Only the reasons whose bits are set, each "[да]".
void AddRegistrationReasonCodeEx(ReportWriter& report, std::uint32_t value);

// The information exchange status with the OFD, as FNGetInfoExchangeStatus leaves it.
struct InfoExchangeStatus {
  int status = 0;
  int messageState = 0;
  int messageCount = 0;
  std::uint32_t documentNumber = 0;
  QString documentDateTime;
};
void AddInfoExchangeStatus(ReportWriter& report, const InfoExchangeStatus& exchange);

// The eleven time zones of the place of settlement, index 0 for zone 1.
QStringList TimeZoneNames();
// The description shown as the zone list's hint: "Выберите часовой пояс, если
// необходимо" for an index outside the list.
QString TimeZoneHint(int index);
