/*
 * Gives each code of the shared result catalogue its Russian text for the user. A map, built once
 * at static initialisation, holds the texts as UTF-16 literals. resultCodeDescription looks the
 * code up and converts a hit to a QString. Any code without an entry gets a generic text that
 * carries the number, so the function never fails on an unlisted value.
 */
#include "ResultCodes.h"

#include <map>

namespace {

// Keyed by the catalogue's constants, so the texts follow any change to a code's number. Keys must
// stay unique, because std::map keeps only the first of two entries with the same key and silently
// drops the other. The values are null-terminated literals with static lifetime, so storing bare
// pointers needs no ownership.
const std::map<std::int32_t, const char16_t*> descriptions = {
    {result::Ok, u"Ошибок нет"},
    {result::NoConnection, u"Нет связи"},
    {result::PortUnavailable, u"Порт недоступен"},
    {result::PortBusy, u"Порт занят другим приложением"},
    {result::BadAnswer, u"Неверный ответ устройства"},
    {result::InvalidSetting, u"Недопустимое значение параметра связи"},
    {result::WaitTimedOut, u"Истекло время ожидания"},
    {result::ImageUnreadable, u"Файл не является изображением BMP, PNG или GIF допустимого размера"},
    {result::ImageTooLarge, u"Изображение не помещается в графическую память"},
    {result::BarcodeNotEncodable, u"Данные нельзя закодировать выбранным типом штрихкода"},
    {result::PaymentServiceUnavailable, u"Сервис оплаты недоступен"},
    {result::PaymentServiceBadAnswer, u"Некорректный ответ сервиса оплаты"},
    {result::PaymentServiceRefused, u"Сервис оплаты отклонил запрос"},
    {result::ReceiptDatabaseFailure, u"Ошибка базы чеков"},
    {result::ReceiptDatabaseNoMoreDocuments, u"Нет больше документов"},
    {result::FNUnknownCommand,
     u"Неизвестная команда, неверный формат посылки или неизвестные параметры"},
    {result::FNWrongState, u"Другое состояние ФН"},
    {result::FNFailure, u"Отказ ФН"},
    {result::FNArchiveFull, u"Архив ФН переполнен"},
    {result::FNWrongDateTime, u"Неверные дата и/или время"},
    {result::FNNoData, u"Нет запрошенных данных"},
    {result::FNBadParameters, u"Некорректное значение параметров команды"},
    {result::FNForbiddenTag, u"Неразрешенные реквизиты"},
    {result::FNTlvTooLarge, u"Превышение размеров TLV данных"},
    {result::FNResourceExhausted, u"Исчерпан ресурс ФН"},
    {result::FNResourceLimit, u"Ограничение ресурса ФН"},
    {result::FNOfdWaitExhausted, u"Исчерпан ресурс Ожидания передачи сообщения"},
    {result::InvalidParameters, u"Некорректные параметры в команде"},
    {result::NotSupported, u"Команда не поддерживается в данной реализации ККТ"},
    {result::PaymentsBelowTotal, u"Сумма оплаты меньше итога чека"},
    {result::NotEnoughCash, u"Не хватает наличности в кассе"},
    {result::NonCashExceedsTotal, u"Сумма безналичных оплат превышает итог чека"},
    {result::ShiftOver24Hours, u"Смена превысила 24 часа"},
    {result::PrinterBusy75, u"Ожидание окончания печати"},
    {result::WrongPassword, u"Неверный пароль"},
    {result::PrinterBusy80, u"Идет печать предыдущей команды"},
    {result::NoDocumentToRepeat, u"Нет документа для повтора"},
    {result::ContinuePrintExpected, u"Ожидание команды продолжения печати"},
    {result::DiscountExceedsTotal, u"Скидка превышает накопления в чеке"},
    {result::NoSuchTableItem, u"Таблица, ряд или поле не существует"},
    {result::FieldValueOutOfRange, u"Значение поля вне допустимого диапазона"},
    {result::FieldTextTooLong, u"Длина текста больше размера поля"},
    {result::FieldValueNotNumber, u"Значение числового поля не является числом"},
    {result::TextOutsideCodePage, u"Текст содержит символы вне кодовой страницы ККТ"},
    {result::ReceiptFull, u"Превышено число операций в чеке"},
    {result::NoReceiptPaper, u"Нет чековой ленты"},
    {result::NoJournalPaper, u"Нет контрольной ленты"},
    {result::CoverOpen, u"Открыта крышка корпуса"},
    {result::PrinterFault, u"Неисправность печатающего механизма"},
    {result::StorageFailure, u"Ошибка энергонезависимой памяти ККТ"},
    {result::WrongMode, u"Команда не поддерживается в данном режиме"},
    {result::StornoExceedsReceipt, u"Сторно превышает накопления в чеке"},
    {result::OperationTypeMismatch, u"Операция не соответствует типу открытого чека"},
    {result::InvalidDate, u"Некорректная дата"},
    {result::InvalidTime, u"Некорректное время"},
    {result::DateMismatch, u"Подтверждаемая дата не совпадает с введенной"},
    {result::DateNotEntered, u"Дата не вводилась: подтверждать нечего"},
    {result::InvalidInn, u"Некорректный ИНН пользователя"},
    {result::InvalidRegistrationNumber, u"Регистрационный номер ККТ не соответствует ИНН и заводскому номеру"},
    {result::ReportBufferEmpty, u"Буфер отчетов с гашением пуст"},
    {result::ReportBufferFull, u"Буфер отчетов с гашением переполнен"},
    {result::NoSuchWare, u"Товар с таким кодом не найден"},
};

}  // namespace

// Takes any 32-bit value, known or not, and always returns non-empty text.
QString resultCodeDescription(std::int32_t code) {
  // One ordered-map lookup, logarithmic in the number of entries. Negative link failures and
  // positive device errors share the same map.
  const auto found = descriptions.find(code);
  // fromUtf16 reads up to the literal's terminating zero and builds the returned QString from it.
  if (found != descriptions.end()) return QString::fromUtf16(found->second);
  // Unlisted codes keep their sign in the text, so the caller can still tell which code came back.
  // Code 4 gives "Неизвестная ошибка (4)" and code -7 gives "Неизвестная ошибка (-7)".
  return QStringLiteral("Неизвестная ошибка (%1)").arg(code);
}
