#pragma once

#include <QString>

#include <cstdint>

// The one catalogue of result codes shared by the control and the virtual register:
// 0 is success, positive codes are the device's errors, negative codes are failures of
// the link between the control and the device.
namespace result {

constexpr std::int32_t Ok = 0;

// The link.
constexpr std::int32_t NoConnection = -1;     // the device does not answer in time
constexpr std::int32_t PortUnavailable = -2;  // the port or host cannot be opened
constexpr std::int32_t PortBusy = -3;         // another program holds the port
constexpr std::int32_t BadAnswer = -4;        // the answer is malformed or out of turn
constexpr std::int32_t InvalidSetting = -5;   // a connection setting is out of range
constexpr std::int32_t WaitTimedOut = -6;     // what a wait waited for did not come in time

// The control's own work before anything reaches the device.
constexpr std::int32_t ImageUnreadable = -20;      // not a picture the control reads, or too large
constexpr std::int32_t ImageTooLarge = -21;        // more rows than the graphics memory has
constexpr std::int32_t BarcodeNotEncodable = -22;  // the data does not fit the symbology
constexpr std::int32_t FileNotFound = -23;         // a file the call names does not exist

// The control's payment service client.
constexpr std::int32_t PaymentServiceUnavailable = -30;  // no answer, or the link failed
constexpr std::int32_t PaymentServiceBadAnswer = -31;    // an answer the client cannot read
constexpr std::int32_t PaymentServiceRefused = -32;      // the service refused the request

// The control's receipt database.
constexpr std::int32_t ReceiptDatabaseFailure = -40;  // missing, unreadable or unwritable
constexpr std::int32_t ReceiptDatabaseNoMoreDocuments = -41;  // a walk has passed its last document

// The device's fiscal storage.
constexpr std::int32_t FNUnknownCommand = 1;
constexpr std::int32_t FNWrongState = 2;  // the storage's phase or open document forbids it
constexpr std::int32_t FNFailure = 3;
constexpr std::int32_t FNArchiveFull = 6;
constexpr std::int32_t FNWrongDateTime = 7;  // earlier than the storage's last document
constexpr std::int32_t FNNoData = 8;         // no such document, or nothing more to read
constexpr std::int32_t FNBadParameters = 9;
constexpr std::int32_t FNForbiddenTag = 11;
constexpr std::int32_t FNTlvTooLarge = 16;
constexpr std::int32_t FNResourceExhausted = 18;  // the storage's term has run out
constexpr std::int32_t FNResourceLimit = 20;      // no registrations left
constexpr std::int32_t FNOfdWaitExhausted = 21;   // a document waited too long for the OFD
// The fiscal memory of the model before the fiscal storage.
constexpr std::int32_t FirstShiftAfterLast = 23;  // a range of shifts given backwards
constexpr std::int32_t FirstDateAfterLast = 24;   // a range of dates given backwards
constexpr std::int32_t FiscalMemoryNoData = 25;   // nothing recorded where it was asked for
constexpr std::int32_t SerialNumberAlreadySet = 26;
constexpr std::int32_t SerialNumberNotSet = 27;
constexpr std::int32_t FiscalizationsExhausted = 28;
constexpr std::int32_t FiscalMemoryFull = 29;      // no room for another shift's totals
constexpr std::int32_t BlockedByTaxPassword = 30;  // a wrong inspector's password was given

// The device.
constexpr std::int32_t InvalidParameters = 51;
constexpr std::int32_t NotSupported = 55;
constexpr std::int32_t PaymentsBelowTotal = 69;   // the payments do not cover the receipt
constexpr std::int32_t NotEnoughCash = 70;        // a payout larger than the cash in the drawer
constexpr std::int32_t NonCashExceedsTotal = 71;  // change is given from cash only
constexpr std::int32_t ShiftOver24Hours = 78;
constexpr std::int32_t PrinterBusy75 = 75;
constexpr std::int32_t WrongPassword = 79;
constexpr std::int32_t PrinterBusy80 = 80;
constexpr std::int32_t NoDocumentToRepeat = 86;
constexpr std::int32_t ContinuePrintExpected = 88;  // paper is back after a stopped print
constexpr std::int32_t DiscountExceedsTotal = 90;   // a discount larger than the receipt so far
constexpr std::int32_t NoSuchTableItem = 93;
constexpr std::int32_t FieldValueOutOfRange = 94;
constexpr std::int32_t FieldTextTooLong = 95;
constexpr std::int32_t FieldValueNotNumber = 96;
constexpr std::int32_t TextOutsideCodePage = 97;
constexpr std::int32_t ReceiptFull = 102;  // the receipt holds as many operations as it can
constexpr std::int32_t NoReceiptPaper = 107;
constexpr std::int32_t NoJournalPaper = 108;
constexpr std::int32_t CoverOpen = 109;
constexpr std::int32_t PrinterFault = 110;
constexpr std::int32_t StorageFailure = 113;  // the register's state cannot be read or written
constexpr std::int32_t WrongMode = 115;
constexpr std::int32_t StornoExceedsReceipt = 140;   // cancelling more than the receipt holds
constexpr std::int32_t OperationTypeMismatch = 141;  // e.g. a sale in an open purchase receipt
constexpr std::int32_t InvalidDate = 190;
constexpr std::int32_t InvalidTime = 191;
constexpr std::int32_t DateMismatch = 192;    // the confirmed date differs from the one entered
constexpr std::int32_t DateNotEntered = 193;  // a confirmation with no date waiting for it
constexpr std::int32_t InvalidInn = 210;      // check digits or length wrong
constexpr std::int32_t InvalidRegistrationNumber = 211;  // not the RNM of this INN and register
constexpr std::int32_t ReportBufferEmpty = 197;
constexpr std::int32_t ReportBufferFull = 198;
constexpr std::int32_t NoSuchWare = 199;  // no ware stored under the code

}  // namespace result

// The Russian description of a code; unknown codes get "Неизвестная ошибка" with the code.
QString resultCodeDescription(std::int32_t code);
