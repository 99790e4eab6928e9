#pragma once

#include "ControlSettings.h"
#include "DriverGraphics.h"
#include "FirmwareUpload.h"
#include "FnArchive.h"
#include "IFerox.h"
#include "LinkFactory.h"
#include "PaymentClient.h"
#include "PortLock.h"
#include "PropertyBag.h"
#include "ReceiptArchive.h"
#include "RegisterClient.h"
#include "TablesTransfer.h"

#include <span>

// The Ferox control: the whole property and method surface over a register reached
// through a link. It starts from the user's saved settings, connects on the first device
// call and keeps the link until Disconnect (or until the link fails). Methods the control
// does itself (connection, waits, port lock, device search, logical devices, settings
// and tables dialogs, table export and import, raw bytes, ping, the payment service client,
// the receipt database and the storage's archive file) are answered here; every other method
// goes to the register, which answers 55 for what it does not implement.
//
// One thread at a time may use a control, and it may be a different thread each time:
// nothing in it belongs to the thread that created it.
class FeroxControl : public IFerox {
 public:
  // The standard links: serial line, TCP and the embedded register.
  FeroxControl();
  explicit FeroxControl(LinkFactory linkFactory);
  ~FeroxControl() override;

  DriverValue getProperty(std::string_view name) override;
  void setProperty(std::string_view name, const DriverValue& value) override;
  std::int32_t callMethod(std::string_view name) override;

 private:
  // One of the control's own methods: what runs instead of a call to the register.
  struct OwnMethod {
    MethodId id;
    std::int32_t (*run)(FeroxControl& control);
    // Connected to a print server, the server answers it, for all of its clients.
    bool serverAnswers = false;
  };
  // The control's own methods, one row each (ControlMethods.cpp); every method without a
  // row is the register's.
  static std::span<const OwnMethod> ownMethods();

  std::int32_t run(MethodId method);
  std::int32_t callDevice(
      std::string_view method, const wire::Properties& extraInputs = {},
      RegisterClient::LinkChoice linkChoice = RegisterClient::LinkChoice::Matching);
  // The register's commands for the methods the control builds from several of them.
  driver_graphics::DeviceCall deviceCall();
  void noteTwoDimensionalSource(PropertyId id);
  void showExchange(const RegisterClient::Exchange& exchange);
  // Ends a call: its result code, the code's description with the register's reason for
  // a refusal, and whether the link is still open.
  std::int32_t finish(std::int32_t code);

  std::int32_t connect();
  std::int32_t disconnect();
  std::int32_t waitConnection();
  std::int32_t waitForPrinting();
  std::int32_t waitForCheckClose();
  std::int32_t setExchangeParam();
  std::int32_t exchangeBytes();
  using TablesTransfer = tables_transfer::Outcome (*)(PropertyBag&,
                                                      const tables_transfer::DeviceCall&);
  std::int32_t writeTable();
  std::int32_t transferTables(TablesTransfer transfer);
  std::int32_t serverConnect();
  std::int32_t serverDisconnect();
  RegisterClient& deviceClient() { return server_ ? *server_ : client_; }
  std::int32_t findDevice();
  std::int32_t loadFont();
  std::int32_t updateFirmware();
  std::int32_t beginReadArchive();
  std::int32_t readArchiveItem();
  std::int32_t saveArchive();
  // A firmware upload has the link to itself: other calls are refused while it runs.
  bool uploading(MethodId method);
  std::int32_t showProperties();
  std::int32_t showTables();
  std::int32_t noUserInterface();
  using PaymentCall = std::int32_t (*)(PropertyBag&, const payment_client::Settings&, QString&);
  std::int32_t payment(PaymentCall call);
  std::int32_t createPayData();
  receipt_archive::Context receiptDatabase();
  std::int32_t saveParams();
  QString portName() const;

  LinkFactory linkFactory_;
  PropertyBag properties_;
  RegisterClient client_;
  // While connected to a print server (ServerConnect), device calls go to the server,
  // each naming the COM port it is for, and the server keeps the port locks.
  std::unique_ptr<RegisterClient> server_;
  PortLock portLock_;
  ServiceSettings services_;
  receipt_archive::Cursor receiptCursor_;
  QString refusalReason_;  // what the register said of the last refusal in this call
  // The documents read since FNBeginReadArchive, for FNSaveArchive to write.
  fn_archive::Archive archive_;
  driver_graphics::TwoDimensionalSource twoDimensionalSource_ =
      driver_graphics::TwoDimensionalSource::BarCode;
  // Last, so that it is stopped and joined before the link it uses goes.
  FirmwareUpload upload_;
};
