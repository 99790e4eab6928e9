#pragma once

#include <cstdint>

// The register's settings tables and the fields programs address by number: the one place
// those numbers are written. The programs read and write through these names; the virtual
// register's catalogue places its tables at these numbers, and its tests hold each field
// named here to what the name means. Tables, rows and fields count from 1.
namespace register_tables {

// The tables as a printing register numbers them.
struct Table {
  static constexpr std::int32_t CashRegister = 1;  // the register's number in the shop, habits
  static constexpr std::int32_t Operators = 2;     // cashiers' and administrators' passwords, names
  static constexpr std::int32_t PaymentTypes = 3;  // names of the kinds of payment
  static constexpr std::int32_t ReceiptTexts = 4;  // the cliché and the advertising text
  static constexpr std::int32_t TaxRates = 5;      // rate and name of each tax group
  static constexpr std::int32_t Departments = 6;
  static constexpr std::int32_t Printer = 7;        // speed, darkness, head temperature
  static constexpr std::int32_t DocumentFonts = 8;  // the font of each element of a document
  static constexpr std::int32_t CashDrawer = 9;     // the drawer's pulse and connector
  static constexpr std::int32_t Service = 10;       // the service engineer's settings
  static constexpr std::int32_t Reports = 11;       // what the shift reports include
  static constexpr std::int32_t NonFiscalDocuments = 12;
  static constexpr std::int32_t MemoryCard = 13;      // logging to and printing from the card
  static constexpr std::int32_t UpgradeBoard = 14;    // the board added to an older register
  static constexpr std::int32_t Wireless = 15;        // the Wi-Fi port on or off
  static constexpr std::int32_t Network = 16;         // the wired port's addressing
  static constexpr std::int32_t Regional = 17;        // the country's rules: format, printing
  static constexpr std::int32_t FiscalStorage = 18;   // the owner's details for the storage
  static constexpr std::int32_t OfdLink = 19;         // the OFD's and the marking server's
  static constexpr std::int32_t OfdExchange = 20;     // the exchange with the OFD as it goes
  static constexpr std::int32_t NetworkServer = 21;   // where the register listens, its port
  static constexpr std::int32_t WiFiAddress = 22;     // the Wi-Fi port's addressing
  static constexpr std::int32_t SoftwareUpdate = 23;  // where the firmware updates come from
  static constexpr std::int32_t Automat = 24;         // the automat the register is built in
};

// Where a cash core numbers its tables otherwise; every other table stands at the number a
// printing register gives it, the network tables (16, 21, 22) included. A cash core has no
// service table and no memory card table, and nothing at 24. Programs find the fiscal
// storage and automat tables of either model through TableNumberParam.
struct CashCoreTable {
  static constexpr std::int32_t Parameters = 10;     // the cash core's own: printer, format
  static constexpr std::int32_t FiscalStorage = 13;  // as Table::FiscalStorage
  static constexpr std::int32_t Automat = 18;        // as Table::Automat
};

// The model parameters that give the number a model gives a table (0: the model has none).
struct TableNumberParam {
  static constexpr std::int32_t FiscalStorage = 72;
  static constexpr std::int32_t OfdLink = 73;
  static constexpr std::int32_t Automat = 75;
};

// A field, in row 1 unless its table says otherwise: its table (as a printing register
// numbers it, or as a cash core does for the cash core's own) and its number there.
struct FieldRef {
  std::int32_t table;
  std::int32_t field;
};

// Тип и режим кассы
inline constexpr FieldRef ReceiptFormat{Table::CashRegister, 16};    // how a receipt is laid out
inline constexpr FieldRef DocumentPattern{Table::CashRegister, 29};  // the printing template

// Кассиры и администраторы: row n is operator n; row 30 the system administrator.
inline constexpr FieldRef OperatorName{Table::Operators, 2};  // the name documents print

// Налоговые ставки: row n is the rate fiscal documents number n.
inline constexpr FieldRef TaxName{Table::TaxRates, 2};  // the rate's name on receipts

// Шрифты документов: fields 1 to 24 each hold the font of one element of a document, the
// cliché's first and the QR code caption's last.
inline constexpr FieldRef ClicheFont{Table::DocumentFonts, 1};
inline constexpr FieldRef TotalFont{Table::DocumentFonts, 18};      // the receipt's total
inline constexpr FieldRef QrCaptionFont{Table::DocumentFonts, 24};  // the line under the QR code

// Сервисные параметры. A cash core's own table (CashCoreTable::Parameters, the same
// number) keeps these at the same fields, so that a service program writes them to either.
inline constexpr FieldRef NarrowTape{Table::Service, 7};           // 1: the narrow paper roll
inline constexpr FieldRef StorageTimeout{Table::Service, 10};      // the storage's answer, s
inline constexpr FieldRef ReceiptSensor{Table::Service, 11};       // the paper sensor's level
inline constexpr FieldRef StorageFaultBypass{Table::Service, 14};  // 1: around a storage fault
inline constexpr FieldRef LogOutput{Table::Service, 15};  // 0 none, 1 port, 2 network, 3 SD card

// Устройство модернизации
inline constexpr FieldRef UpgradeBoardLink{Table::UpgradeBoard, 1};  // how it meets the main board

// Сетевые параметры: the wired port. An address is four number fields, first octet first,
// from the one named here.
inline constexpr FieldRef Addressing{Table::Network, 1};     // 0 DHCP, 1 static
inline constexpr FieldRef DhcpState{Table::Network, 2};      // 10: an address obtained
inline constexpr FieldRef IpAddress{Table::Network, 3};      // the register's own address
inline constexpr FieldRef Gateway{Table::Network, 7};        // the default gateway
inline constexpr FieldRef NetworkMask{Table::Network, 11};   // the subnet mask
inline constexpr FieldRef Dns{Table::Network, 15};           // the DNS server
inline constexpr FieldRef Socks5Client{Table::Network, 19};  // 1: out through a Socks5 proxy
inline constexpr FieldRef Socks5Server{Table::Network, 20};  // the proxy's address
inline constexpr FieldRef Socks5Port{Table::Network, 24};    // the proxy's port

// Региональные настройки
inline constexpr FieldRef RegistrationFormat{Table::Regional, 3};   // documents' format there
inline constexpr FieldRef PrintedUserDetails{Table::Regional, 12};  // bits: what receipts print
inline constexpr FieldRef FormatVersion{Table::Regional, 17};       // the documents' format
inline constexpr FieldRef ReceiptPrintForm{Table::Regional, 18};    // 0 classic .. 6 compact
inline constexpr FieldRef ElectronicFormBits{Table::Regional, 28};  // tags the e-form leaves out
inline constexpr FieldRef ReportPrintForm{Table::Regional, 56};     // 0 classic .. 6 compact
inline constexpr FieldRef TimeZone{Table::Regional, 66};  // of the place of settlement, 1–11

// Фискальный накопитель: the details the registration writes and its report states.
inline constexpr FieldRef RegisterSerial{Table::FiscalStorage, 1};  // the register fills it
inline constexpr FieldRef Inn{Table::FiscalStorage, 2};             // the user's INN
inline constexpr FieldRef RegistrationNumber{Table::FiscalStorage, 3};
inline constexpr FieldRef StorageSerial{Table::FiscalStorage, 4};
inline constexpr FieldRef UserName{Table::FiscalStorage, 7};           // the organisation
inline constexpr FieldRef Cashier{Table::FiscalStorage, 8};            // who registers
inline constexpr FieldRef SettlementAddress{Table::FiscalStorage, 9};  // where sales are made
inline constexpr FieldRef OfdName{Table::FiscalStorage, 10};
inline constexpr FieldRef OfdSite{Table::FiscalStorage, 11};
inline constexpr FieldRef OfdInn{Table::FiscalStorage, 12};
inline constexpr FieldRef TaxAuthoritySite{Table::FiscalStorage, 13};
inline constexpr FieldRef SettlementPlace{Table::FiscalStorage, 14};  // the shop, the vehicle
inline constexpr FieldRef SenderEmail{Table::FiscalStorage, 15};      // of receipts sent by mail
inline constexpr FieldRef AgentFlags{Table::FiscalStorage, 16};       // bits: kinds of agent
inline constexpr FieldRef WorkModesEx{Table::FiscalStorage, 21};      // bits: extended modes
inline constexpr FieldRef ChangeReasons{Table::FiscalStorage, 22};    // bits, format 1.1 on

// Параметры ОФД
inline constexpr FieldRef OfdServer{Table::OfdLink, 1};  // the OFD's host
inline constexpr FieldRef OfdPort{Table::OfdLink, 2};
inline constexpr FieldRef KmServer{Table::OfdLink, 5};  // the marking codes' check server
inline constexpr FieldRef KmPort{Table::OfdLink, 6};

// Состояние обмена с ОФД: the log's ten lines run newest first.
inline constexpr FieldRef OfdAnswerError{Table::OfdExchange, 6};  // 1: the OFD refused
inline constexpr FieldRef OfdAnswerCode{Table::OfdExchange, 7};   // the code it refused with
inline constexpr FieldRef NewestExchangeLogLine{Table::OfdExchange, 8};
inline constexpr FieldRef OldestExchangeLogLine{Table::OfdExchange, 17};

// Сетевой обмен
inline constexpr FieldRef OfdOverNetwork{Table::NetworkServer, 3};    // 1: by its own network
inline constexpr FieldRef ServerPort{Table::NetworkServer, 4};        // the TCP port it listens on
inline constexpr FieldRef NetworkInterface{Table::NetworkServer, 6};  // 0 Ethernet, 1 Wi-Fi
inline constexpr FieldRef WiFiName{Table::NetworkServer, 7};          // the network to join
inline constexpr FieldRef WiFiPassword{Table::NetworkServer, 8};
inline constexpr FieldRef Rndis{Table::NetworkServer, 9};  // 1: the network over USB

// Адрес в сети WiFi: the addresses are dotted texts.
inline constexpr FieldRef WiFiAddressing{Table::WiFiAddress, 1};  // 0 DHCP, 1 static
inline constexpr FieldRef WiFiIpAddress{Table::WiFiAddress, 2};
inline constexpr FieldRef WiFiMask{Table::WiFiAddress, 3};
inline constexpr FieldRef WiFiGateway{Table::WiFiAddress, 4};
inline constexpr FieldRef WiFiDns{Table::WiFiAddress, 5};

// Автомат
inline constexpr FieldRef AutomatNumber{Table::Automat, 1};  // stated in the automatic mode

// Параметры кассового ядра, numbered as a cash core numbers them.
inline constexpr FieldRef CashCoreFormatVersion{CashCoreTable::Parameters, 4};  // it works in
// The format the next registration states; 0 stands for "1.0 new".
inline constexpr FieldRef CashCoreRegistrationFormat{CashCoreTable::Parameters, 29};
inline constexpr FieldRef CashCoreInAutomat{CashCoreTable::Parameters, 32};  // 1: built in one

}  // namespace register_tables
