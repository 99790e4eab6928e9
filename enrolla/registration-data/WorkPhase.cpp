/*
 * Decides whether the fiscal storage's life phase allows the chosen work and, when it does not,
 * which message tells the user what to do. neededPhase gives the one phase a work requires.
 * WorkPhaseProblem then picks the message by the phase the storage is actually in and words it for
 * the work.
 */
#include "WorkPhase.h"

#include "StoragePhase.h"

#include <optional>

namespace Enrolla {
namespace {

const QString NewStorageWork = QStringLiteral("\"Перерегистрация ККТ с заменой ФН\"");

QString registeredAlready(WorkType work) {
  // A re-registration with a new storage finds the old one still registered, so it must be closed
  // and swapped first.
  if (work == WorkType::ReRegistrationNewFN)
    return QStringLiteral(
               "Установленный ФН уже зарегистрирован.\r\nЗакройте его архив "
               "(\"Закрытие архива ФН\"), установите новый ФН и выберите %1")
        .arg(NewStorageWork);
  return QStringLiteral(
             "ФН уже зарегистрирован.\r\nДля изменения сведений выберите "
             "\"Перерегистрация ККТ без замены ФН\"; для замены ФН закройте его "
             "архив, установите новый ФН и выберите %1")
      .arg(NewStorageWork);
}

QString notRegistered(WorkType work) {
  if (work == WorkType::CloseFNArchive)
    return QStringLiteral("ФН не зарегистрирован: закрывать нечего");
  return QStringLiteral(
             "ФН не зарегистрирован.\r\nВыберите \"Регистрация новой ККТ\" или, если "
             "этот ФН заменяет прежний, %1")
      .arg(NewStorageWork);
}

QString archiveClosed(WorkType work) {
  if (work == WorkType::CloseFNArchive) return QStringLiteral("Архив ФН уже закрыт");
  return QStringLiteral("Архив ФН закрыт.\r\nУстановите новый ФН и выберите %1")
      .arg(NewStorageWork);
}

// The phase each kind of work needs; none for the work any phase allows.
std::optional<int> neededPhase(WorkType work) {
  switch (work) {
    case WorkType::NewRegistration:
    case WorkType::ReRegistrationNewFN:
      return storage_phase::Setup;
    case WorkType::ReRegistration:
    case WorkType::CloseFNArchive:
      return storage_phase::FiscalMode;
    case WorkType::CalculationStateReport:
    case WorkType::OFDSetup:
      return std::nullopt;
  }
  // This is reached only for a value outside the enumerators, which then needs no phase.
  return std::nullopt;
}

}  // namespace

QString WorkPhaseProblem(WorkType work, std::int32_t lifeState) {
  const std::optional<int> needed = neededPhase(work);
  if (!needed || lifeState == *needed) return {};
  // For example, ReRegistration on a storage in Setup gives the not-registered message, and
  // closing the archive of an already closed storage gives the archive-closed message.
  switch (lifeState) {
    case storage_phase::Setup:
      return notRegistered(work);
    case storage_phase::FiscalMode:
      return registeredAlready(work);
    case storage_phase::Closed:
    case storage_phase::ArchiveSent:
      return archiveClosed(work);
    default:
      return QStringLiteral("ФН не готов к работе: фаза %1").arg(storage_phase::text(lifeState));
  }
}

WorkType WorkTypeOfRecord(const TRegParams& params) {
  // FirstTime wins: NewFN is looked at only for a re-registration.
  if (params.FirstTime) return WorkType::NewRegistration;
  return params.NewFN ? WorkType::ReRegistrationNewFN : WorkType::ReRegistration;
}

}  // namespace Enrolla
