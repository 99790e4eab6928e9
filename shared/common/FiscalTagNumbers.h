/*
 * Gives names to the tag numbers that code writes and reads, typed std::uint16_t so they compare
 * directly with FiscalTag::number and pass to findFiscalTag without a cast. Their order here does
 * not matter, unlike the catalogue's rows, which must run by number.
 */
#pragma once

#include <cstdint>

// Names for the tag numbers of the fiscal data format that programs write and read. What
// each tag is (its name, value type and length) is in the catalogue, FiscalTagCatalogue.h.
namespace fiscal::tag {

constexpr std::uint16_t AutomaticMode = 1001;
constexpr std::uint16_t AutonomousMode = 1002;
constexpr std::uint16_t BuyerContact = 1008;  // the buyer's phone or e-mail
constexpr std::uint16_t SettlementAddress = 1009;
// A 4-byte UnixTime value in the catalogue, as are 1098, 1178 and 1273.
constexpr std::uint16_t DateTime = 1012;
constexpr std::uint16_t RegisterSerial = 1013;
constexpr std::uint16_t OfdInn = 1017;
constexpr std::uint16_t UserInn = 1018;
// A VLN sum in kopecks, 1 to 6 bytes long in the catalogue.
constexpr std::uint16_t Total = 1020;
constexpr std::uint16_t Cashier = 1021;
constexpr std::uint16_t OfdAnswerCode = 1022;
constexpr std::uint16_t Quantity = 1023;
constexpr std::uint16_t ItemName = 1030;
constexpr std::uint16_t CashAmount = 1031;
constexpr std::uint16_t AutomatNumber = 1036;
// Always 20 bytes: a shorter number is padded with spaces on the right and read back without them.
constexpr std::uint16_t RegistrationNumber = 1037;
constexpr std::uint16_t ShiftNumber = 1038;
// A 4-byte unsigned number, as are the shift number 1038 and the receipt number 1042.
constexpr std::uint16_t DocumentNumber = 1040;
// Exactly 16 bytes and not padded, so a shorter value falls below the catalogue's minimum instead
// of being filled.
constexpr std::uint16_t StorageSerial = 1041;
constexpr std::uint16_t ReceiptInShift = 1042;
constexpr std::uint16_t ItemAmount = 1043;
constexpr std::uint16_t OfdName = 1046;
constexpr std::uint16_t UserName = 1048;
constexpr std::uint16_t StorageExhausted = 1050;
constexpr std::uint16_t StorageReplaceUrgent = 1051;
constexpr std::uint16_t StorageMemoryFull = 1052;
constexpr std::uint16_t OfdTimeout = 1053;
constexpr std::uint16_t OperationType = 1054;
constexpr std::uint16_t TaxSystem = 1055;
constexpr std::uint16_t Encryption = 1056;
constexpr std::uint16_t Item = 1059;
constexpr std::uint16_t TaxAuthoritySite = 1060;
// A one-byte bit field with one bit per tax system, unlike TaxSystem (1055), whose row types it as
// a plain byte.
constexpr std::uint16_t TaxSystems = 1062;
constexpr std::uint16_t OperatorMessage = 1068;  // the OFD's message for the storage
constexpr std::uint16_t FiscalSign = 1077;
constexpr std::uint16_t OperatorSign = 1078;  // the OFD's sign in its ticket
constexpr std::uint16_t Price = 1079;
constexpr std::uint16_t ElectronicAmount = 1081;
constexpr std::uint16_t UserAttribute = 1084;
constexpr std::uint16_t UserAttributeName = 1085;
constexpr std::uint16_t UserAttributeValue = 1086;
constexpr std::uint16_t UnconfirmedCount = 1097;
constexpr std::uint16_t FirstUnconfirmedDate = 1098;
constexpr std::uint16_t ReasonCode = 1101;
constexpr std::uint16_t VatAmount22 = 1102;
constexpr std::uint16_t VatAmount10 = 1103;
constexpr std::uint16_t VatAmount0 = 1104;
constexpr std::uint16_t VatAmountNone = 1105;
constexpr std::uint16_t VatAmount122 = 1106;
constexpr std::uint16_t VatAmount110 = 1107;
constexpr std::uint16_t InternetMode = 1108;
constexpr std::uint16_t ServicesMode = 1109;
constexpr std::uint16_t BsoMode = 1110;
constexpr std::uint16_t ShiftDocumentCount = 1111;
constexpr std::uint16_t FirstUnconfirmedNumber = 1116;
constexpr std::uint16_t SenderEmail = 1117;
constexpr std::uint16_t ShiftReceiptCount = 1118;
constexpr std::uint16_t Lottery = 1126;
// The operation counter structures 1129 to 1132 are at most 128 bytes each; 1133 holds the
// corrections' counters, capped at 216.
constexpr std::uint16_t IncomeCounters = 1129;
constexpr std::uint16_t IncomeReturnCounters = 1130;
constexpr std::uint16_t ExpenseCounters = 1131;
constexpr std::uint16_t ExpenseReturnCounters = 1132;
constexpr std::uint16_t CorrectionCounters = 1133;
constexpr std::uint16_t SettlementCount = 1134;
constexpr std::uint16_t SettlementCountBySign = 1135;
constexpr std::uint16_t CashTotal = 1136;
constexpr std::uint16_t ElectronicTotal = 1138;
// The totals' VAT tags do not mirror the receipt's: 0% is 1104 on a receipt but 1143 here, and the
// sum without VAT is 1105 there but 1183 (VatTotalNone) for totals.
constexpr std::uint16_t VatTotal22 = 1139;
constexpr std::uint16_t VatTotal10 = 1140;
constexpr std::uint16_t VatTotal122 = 1141;
constexpr std::uint16_t VatTotal110 = 1142;
constexpr std::uint16_t VatTotal0 = 1143;
constexpr std::uint16_t CorrectionOrUnconfirmedCount = 1144;
constexpr std::uint16_t IncomeSignCounters = 1145;
constexpr std::uint16_t ExpenseSignCounters = 1146;
// Both this and ShiftTotals (1194) may be up to 756 bytes, the sum worked out in the catalogue.
constexpr std::uint16_t StorageTotals = 1157;
constexpr std::uint16_t UnconfirmedTotals = 1158;
constexpr std::uint16_t SupplierPhone = 1171;
// One byte: 0 for SelfMadeCorrection, 1 for CorrectionByOrder, as CorrectionTypes.h defines them.
constexpr std::uint16_t CorrectionType = 1173;
constexpr std::uint16_t CorrectionBasis = 1174;
constexpr std::uint16_t CorrectionDescription = 1177;
constexpr std::uint16_t CorrectedDate = 1178;
constexpr std::uint16_t TaxOrderNumber = 1179;
constexpr std::uint16_t VatTotalNone = 1183;
constexpr std::uint16_t SettlementPlace = 1187;
constexpr std::uint16_t RegisterVersion = 1188;
constexpr std::uint16_t RegisterFormatVersion = 1189;
constexpr std::uint16_t StorageFormatVersion = 1190;
constexpr std::uint16_t ReceiptAttribute = 1192;
constexpr std::uint16_t Gambling = 1193;
constexpr std::uint16_t ShiftTotals = 1194;
constexpr std::uint16_t VatRate = 1199;
constexpr std::uint16_t ItemVat = 1200;
constexpr std::uint16_t GrandTotal = 1201;
constexpr std::uint16_t CashierInn = 1203;
// A 4-byte bit field holding a ChangeReasonSet from ChangeReasons.h, reason n in bit n − 1.
constexpr std::uint16_t ChangeReasons = 1205;
constexpr std::uint16_t ExciseGoods = 1207;
constexpr std::uint16_t FormatVersion = 1209;
// A 2-byte UInt16, the only tag of that type in the catalogue.
constexpr std::uint16_t KeyResource = 1213;
constexpr std::uint16_t SubjectSign = 1212;
constexpr std::uint16_t MethodSign = 1214;
constexpr std::uint16_t PrepaymentAmount = 1215;
constexpr std::uint16_t CreditAmount = 1216;
constexpr std::uint16_t CounterAmount = 1217;
constexpr std::uint16_t PrepaymentTotal = 1218;
constexpr std::uint16_t CreditTotal = 1219;
// A raw byte array of up to 32 bytes, while 1163 below is a structure of up to 259.
constexpr std::uint16_t ProductCode = 1162;  // the code of a marked product
// The newer formats' code of an item: one member (1300-1309) named by the kind of code,
// and what the storage and the marking service made of a marking code.
constexpr std::uint16_t ItemProductCode = 1163;
// The 2100s tags are declared among the 1200s here, but their rows sit at the catalogue's end,
// after 1309, in number order; 2106 is a one-byte bit field.
constexpr std::uint16_t ItemCheckResult = 2106;
constexpr std::uint16_t ProductStatusAnswer = 2109;
constexpr std::uint16_t CounterTotal = 1220;
constexpr std::uint16_t PrinterInAutomat = 1221;
// A one-byte bit field read with agentSigns(), the same bits as the receipt's agent sign 1057.
constexpr std::uint16_t ItemAgentSign = 1222;
constexpr std::uint16_t AgentData = 1223;
constexpr std::uint16_t SupplierData = 1224;
constexpr std::uint16_t SupplierName = 1225;
constexpr std::uint16_t SupplierInn = 1226;
constexpr std::uint16_t IncomeReturnSignCounters = 1232;
constexpr std::uint16_t ExpenseReturnSignCounters = 1233;
constexpr std::uint16_t BuyerInfo = 1256;
constexpr std::uint16_t ItemIndustryData = 1260;
constexpr std::uint16_t ReceiptIndustryData = 1261;
constexpr std::uint16_t ReceiptOperationData = 1270;
// The work modes and extended work modes as the register was registered with them:
// bits 0 to 7 the work modes, bits 8 to 15 the extended ones.
constexpr std::uint16_t UsageConditions = 1290;
// A structure of up to 64 bytes in the catalogue.
constexpr std::uint16_t FractionalMarkedQuantity = 1291;
constexpr std::uint16_t MeasureUnit = 2108;
constexpr std::uint16_t ProductAssignedStatus = 2110;

}  // namespace fiscal::tag
