/*
 * Carries out the virtual register page's actions over a short-lived link: each public method
 * opens a Session on a copy of the connection properties, runs driver methods and raw service
 * commands in a fixed order, and turns the first failure into a message for the user. Session owns
 * the RegisterClient and the property bag that the commands fill, so each step reads the values
 * one command left there before the next command replaces them. Service commands are framed with
 * 0xFE, their code and the password. A device that answers NotSupported to them is reported as not
 * a virtual register.
 */
#include "VirtualRegisterLink.h"

#include "StoragePhase.h"

#include "RegisterClient.h"
#include "RegisterTables.h"
#include "ResultCodes.h"

#include <QRegularExpression>

#include <cstdlib>

namespace {

// The virtual register's service commands (docs/emulator.md, "Raw commands").
constexpr char ReadSettings = char(0xF5);
constexpr char SetOfd = char(0xF6);
constexpr char InstallStorage = char(0xF7);
constexpr char SetModel = char(0xF8);
constexpr int AnswerHeader = 3;  // 0xFE, the code and the error byte
// A register of an earlier build answers without the OFD's mode (the simulated one then).
constexpr int OlderSettingsAnswerSize = AnswerHeader + 5;
constexpr int SettingsAnswerSize = AnswerHeader + 6;
// Table 19 (the OFD's server and port) and the first line of table 20's exchange log.

// FNResetState: back to the first phase.
constexpr int ResetToFirstPhase = 0;

// Four bytes, lowest first: 0x01020304 becomes 04 03 02 01. Service commands carry the password
// and the OFD delay in this form.
QByteArray littleEndian(std::uint32_t value) {
  QByteArray bytes;
  for (int i = 0; i < 4; ++i) bytes.append(char((value >> (8 * i)) & 0xFF));
  return bytes;
}

// Inverse of littleEndian, reading the four bytes from index at; read() checks the answer's size
// before calling it. Each byte goes through uint8_t so that a byte of 0x80 or more is not
// sign-extended into the higher bits.
std::uint32_t readLittleEndian(const QByteArray& bytes, int at) {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= std::uint32_t(std::uint8_t(bytes[at + i])) << (8 * i);
  return value;
}

// Day, month and year, then a 24-hour time: the form that shiftClock's refusal shows for both
// moments it compares.
QString dateTimeText(const QDateTime& value) { return value.toString(u"dd.MM.yyyy HH:mm:ss"); }

}  // namespace

// One session with the register: the link opens on the first command and closes with it.
class VirtualRegisterLink::Session {
 public:
  // The bag is a copy of the connection, so whatever the commands write into it never reaches the
  // link's connection_.
  Session(const LinkFactory& factory, const PropertyBag& connection)
      : client_(factory), properties_(connection) {}
  // Closing in the destructor ends the link on every return path, early refusals included.
  ~Session() { client_.close(); }

  PropertyBag& properties() { return properties_; }

  // Runs a method; on a refusal, failure says what went wrong in the user's words.
  bool call(const char* method, const QString& what) {
    const RegisterClient::Exchange exchange = client_.callMethod(method, properties_);
    return succeeded(exchange.result, exchange.refusalReason, what);
  }

  // Runs a service command of the virtual register; answer gets its data.
  bool service(char code, const QByteArray& data, const QString& what, QByteArray& answer) {
    // Frame: 0xFE, the command code, the password as four little-endian bytes, then the command's
    // data. A password of 30 gives FE, the code, 1E 00 00 00, and then the data.
    const QByteArray command = QByteArray(1, char(0xFE)) + code +
                               littleEndian(std::uint32_t(properties_.Password())) + data;
    const RegisterClient::Exchange exchange = client_.sendRaw(command, properties_, answer);
    // NotSupported means the device does not know the command at all, so the user gets this
    // message instead of a result-code description.
    if (exchange.result == result::NotSupported) {
      failure = QStringLiteral(
          "Подключённое устройство не виртуальная ККТ: оно не знает её сервисных команд");
      return false;
    }
    return succeeded(exchange.result, exchange.refusalReason, what);
  }

  QString failure;
  std::int32_t lastCode = result::Ok;

 private:
  // Records the code so that installStorage and setModel can branch on it. On a refusal it builds
  // failure as "what: ошибка code, description", and appends ": reason" to the description when
  // the register gave one.
  bool succeeded(std::int32_t code, const QString& reason, const QString& what) {
    lastCode = code;
    if (code == result::Ok) return true;
    const QString description = resultCodeDescription(code);
    failure = QStringLiteral("%1: ошибка %2, %3")
                  .arg(what)
                  .arg(code)
                  .arg(reason.isEmpty() ? description
                                        : QStringLiteral("%1: %2").arg(description, reason));
    return false;
  }

  RegisterClient client_;
  PropertyBag properties_;
};

VirtualRegisterLink::VirtualRegisterLink(LinkFactory factory, PropertyBag connection)
    : factory_(std::move(factory)), connection_(std::move(connection)) {}

VirtualRegisterLink::Outcome VirtualRegisterLink::read(State& state) {
  Session session(factory_, connection_);
  QByteArray settings;
  // The service command goes first, so a real register refuses here before any driver method runs.
  if (!session.service(ReadSettings, {}, QStringLiteral("Настройки виртуальной ККТ не прочитаны"),
                       settings))
    return {false, session.failure};
  // A current build answers 9 bytes and an earlier one 8, without the network flag. Any other size
  // is refused before any byte is indexed.
  if (settings.size() != SettingsAnswerSize && settings.size() != OlderSettingsAnswerSize)
    return {false, QStringLiteral("Виртуальная ККТ прислала настройки не в том виде")};
  PropertyBag& p = session.properties();
  if (!session.call("FNGetStatus", QStringLiteral("Состояние ФН не прочитано")) ||
      !session.call("FNGetUnconfirmedDocCount", QStringLiteral("Очередь ОФД не прочитана")))
    return {false, session.failure};
  State read;
  // After the header come one byte for the simulated OFD answering, four bytes for its delay in
  // seconds and, in the longer answer only, one byte choosing the network OFD.
  read.ofdEnabled = settings[AnswerHeader] != 0;
  read.ofdDelaySeconds = int(readLittleEndian(settings, AnswerHeader + 1));
  read.ofdNetwork = settings.size() == SettingsAnswerSize && settings[AnswerHeader + 5] != 0;
  if (read.ofdNetwork && !readNetworkOfd(session, read)) return {false, session.failure};
  // The storage values are taken after both storage calls. Date and Time are read here because
  // GetECRStatus below puts the register's clock into them.
  read.lifeState = p.FNLifeState();
  read.storageSerial = p.SerialNumber();
  read.lastDocument = p.DocumentNumber();
  read.waitingForOfd = p.DocumentCount();
  // Left null when the storage has no document yet.
  if (read.lastDocument > 0) read.lastDocumentTime = QDateTime(p.Date().date(), p.Time().time());
  if (!session.call("GetECRStatus", QStringLiteral("Часы ККТ не прочитаны")))
    return {false, session.failure};
  read.clock = QDateTime(p.Date().date(), p.Time().time());
  if (!session.call("GetDeviceMetrics", QStringLiteral("Модель ККТ не прочитана")))
    return {false, session.failure};
  read.modelId = p.UModel();
  // Measured after the last command, from this computer's time to the register's: positive when
  // the register is ahead, which is how clockOffsetText reads it.
  read.clockOffsetSeconds = QDateTime::currentDateTime().secsTo(read.clock);
  // The caller's state changes only here, after every step has succeeded; an early return leaves
  // it as it was.
  state = read;
  return {true, {}};
}

bool VirtualRegisterLink::readNetworkOfd(Session& session, State& state) {
  PropertyBag& p = session.properties();
  // Points the bag at row 1 of the given table and field and runs ReadTable. The caller takes the
  // value from ValueOfFieldString or ValueOfFieldInteger before the next read replaces it.
  const auto field = [&](register_tables::FieldRef where) {
    p.setTableNumber(where.table);
    p.setRowNumber(1);
    p.setFieldNumber(where.field);
    return session.call("ReadTable", QStringLiteral("Таблица %1 не прочитана").arg(where.table));
  };
  if (!field(register_tables::OfdServer)) return false;
  const QString host = p.ValueOfFieldString().trimmed();
  if (!field(register_tables::OfdPort)) return false;
  const int port = p.ValueOfFieldInteger();
  // An empty host or port 0 is shown as unset, naming the table where the server is set.
  state.ofdServer =
      host.isEmpty() || port == 0
          ? QStringLiteral("не задан (таблица %1)").arg(register_tables::OfdServer.table)
          : QStringLiteral("%1:%2").arg(host).arg(port);
  if (!field(register_tables::NewestExchangeLogLine)) return false;
  state.ofdLatestExchange = p.ValueOfFieldString().trimmed();
  return true;
}

VirtualRegisterLink::Outcome VirtualRegisterLink::resetStorage() {
  Session session(factory_, connection_);
  // RequestType carries FNResetState's parameter. FNGetStatus afterwards supplies the serial
  // number and phase that the message reports.
  session.properties().setRequestType(ResetToFirstPhase);
  if (!session.call("FNResetState", QStringLiteral("ФН не сброшен")) ||
      !session.call("FNGetStatus", QStringLiteral("Состояние ФН не прочитано")))
    return {false, session.failure};
  return {true, QStringLiteral("ФН %1 сброшен: фаза %2, документов нет. "
                               "ККТ готова к регистрации.")
                    .arg(session.properties().SerialNumber(),
                         storage_phase::text(session.properties().FNLifeState()))};
}

QString VirtualRegisterLink::serialProblem(const QString& serial) {
  // Built once for all calls. The anchors demand exactly sixteen digits with nothing around them.
  static const QRegularExpression serialPattern(QStringLiteral("^\\d{16}$"));
  const QString wanted = serial.trimmed();
  // Empty is acceptable: installStorage then sends no data and the register picks the number
  // itself.
  if (wanted.isEmpty() || serialPattern.match(wanted).hasMatch()) return {};
  return QStringLiteral("Номер ФН — 16 цифр; оставьте поле пустым, чтобы номер был выбран сам");
}

VirtualRegisterLink::Outcome VirtualRegisterLink::installStorage(const QString& serial) {
  const QString wanted = serial.trimmed();
  if (const QString problem = serialProblem(wanted); !problem.isEmpty()) return {false, problem};
  Session session(factory_, connection_);
  // Read before the replacement so that the message can name the old storage and say whether it
  // had left phase 1, which decides between registration and re-registration.
  if (!session.call("FNGetStatus", QStringLiteral("Состояние ФН не прочитано")))
    return {false, session.failure};
  const QString previous = session.properties().SerialNumber();
  const bool previousRegistered = session.properties().FNLifeState() != 1;
  QByteArray answer;
  if (!session.service(InstallStorage, wanted.toLatin1(), QStringLiteral("Новый ФН не установлен"),
                       answer)) {
    // InvalidParameters from this command is taken to mean the serial was installed in this
    // register before.
    if (session.lastCode == result::InvalidParameters)
      return {false, QStringLiteral("ФН %1 уже был установлен в эту ККТ: ФН ставится один раз. "
                                    "Укажите другой номер.")
                         .arg(wanted)};
    return {false, session.failure};
  }
  // The answer's data after the header is the new serial. The explicit isEmpty check is needed
  // because serialProblem accepts an empty string.
  const QString installed = QString::fromLatin1(answer.mid(AnswerHeader));
  if (installed.isEmpty() || !serialProblem(installed).isEmpty())
    return {false, QStringLiteral("Виртуальная ККТ прислала номер нового ФН не в том виде")};
  return {true, QStringLiteral("Установлен новый ФН %1 вместо %2, фаза 1 (настройка). %3")
                    .arg(installed, previous,
                         previousRegistered
                             ? QStringLiteral("Нужна перерегистрация ККТ в связи с заменой ФН.")
                             : QStringLiteral("Нужна регистрация ККТ."))};
}

VirtualRegisterLink::Outcome VirtualRegisterLink::setOfd(bool enabled, int delaySeconds,
                                                         bool network) {
  Session session(factory_, connection_);
  QByteArray answer;
  // Data: one byte for enabled, the delay as four little-endian bytes, then one byte for network.
  // This is the same layout that read() parses after the header.
  if (!session.service(SetOfd,
                       QByteArray(1, char(enabled ? 1 : 0)) +
                           littleEndian(std::uint32_t(delaySeconds)) +
                           QByteArray(1, char(network ? 1 : 0)),
                       QStringLiteral("Настройки ОФД не изменены"), answer))
    return {false, session.failure};
  // The network OFD's message takes precedence; enabled and the delay are still sent but not
  // described.
  if (network)
    return {true, QStringLiteral("ККТ отправляет документы ОФД по сети: на сервер и порт из "
                                 "таблицы %1. Пока ОФД не ответит, документы ждут в очереди.")
                      .arg(register_tables::OfdServer.table)};
  return {true, enabled ? QStringLiteral("ОФД отвечает: документ подтверждается через %1 сек. "
                                         "после того, как сделан.")
                              .arg(delaySeconds)
                        : QStringLiteral("ОФД недоступен: документы ждут в очереди, пока связь "
                                         "не будет восстановлена.")};
}

VirtualRegisterLink::Outcome VirtualRegisterLink::setModel(const QString& profileId) {
  Session session(factory_, connection_);
  QByteArray answer;
  if (!session.service(SetModel, profileId.toLatin1(), QStringLiteral("Модель ККТ не сменена"),
                       answer)) {
    // WrongMode is reported as an open shift, which the header says blocks the change.
    if (session.lastCode == result::WrongMode)
      return {false, QStringLiteral("Модель ККТ не сменена: закройте смену")};
    return {false, session.failure};
  }
  // The register is the new model from its next command on: asked, it says which it is.
  if (!session.call("GetDeviceMetrics", QStringLiteral("Модель ККТ не прочитана")))
    return {false, session.failure};
  return {true, QStringLiteral("ККТ теперь %1 (модель %2), со своим ФН и таблицами.")
                    .arg(session.properties().UDescription().trimmed())
                    .arg(session.properties().UModel())};
}

VirtualRegisterLink::Outcome VirtualRegisterLink::shiftClock(qint64 offsetSeconds) {
  Session session(factory_, connection_);
  PropertyBag& p = session.properties();
  // FNGetStatus leaves the storage's last document number, date and time in the bag; they are
  // checked against the target below.
  if (!session.call("FNGetStatus", QStringLiteral("Состояние ФН не прочитано")))
    return {false, session.failure};
  // One moment for the date and the time alike, so that a midnight between the two
  // commands cannot put the clock a day out.
  const QDateTime target = QDateTime::currentDateTime().addSecs(offsetSeconds);
  const QDateTime lastDocument(p.Date().date(), p.Time().time());
  // Only a storage that holds documents sets a lower bound; with DocumentNumber 0, any shift back
  // is accepted.
  if (p.DocumentNumber() > 0 && target < lastDocument)
    return {false, QStringLiteral("Часы ККТ не переведены: %1 раньше последнего документа ФН "
                                  "(№ %2 от %3), и ФН не примет следующий документ. Выберите "
                                  "меньший сдвиг назад или сбросьте ФН.")
                       .arg(dateTimeText(target))
                       .arg(p.DocumentNumber())
                       .arg(dateTimeText(lastDocument))};
  // The date goes with midnight and is then confirmed. The time follows with a fixed date part, so
  // each command takes only its own half of target.
  p.setDate(QDateTime(target.date(), QTime(0, 0)));
  if (!session.call("SetDate", QStringLiteral("Дата ККТ не установлена")) ||
      !session.call("ConfirmDate", QStringLiteral("Дата ККТ не подтверждена")))
    return {false, session.failure};
  p.setTime(QDateTime(QDate(1899, 12, 30), target.time()));
  if (!session.call("SetTime", QStringLiteral("Время ККТ не установлено")))
    return {false, session.failure};
  return {
      true,
      QStringLiteral("Часы ККТ: %1, %2").arg(dateTimeText(target), clockOffsetText(offsetSeconds))};
}

// Zero has its own phrase. Otherwise the sign picks ahead or behind, and the magnitude is shown:
// 30 gives "спешат на 30 сек.".
QString clockOffsetText(qint64 seconds) {
  if (seconds == 0) return QStringLiteral("совпадают с часами компьютера");
  return (seconds > 0 ? QStringLiteral("спешат на %1 сек.") : QStringLiteral("отстают на %1 сек."))
      .arg(std::abs(seconds));
}
