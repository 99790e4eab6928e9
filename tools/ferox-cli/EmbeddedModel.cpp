/*
 * Applies --model. It refuses unless the driver's connection type is embedded, then writes the
 * profile with chooseModel into the given state folder, or into defaultStateDir when none was
 * given, and turns any error text into a FeroxError.
 */
#include "EmbeddedModel.h"

#include "ConnectionTypes.h"
#include "FeroxError.h"
#include "ModelChoice.h"
#include "SharedRegister.h"

void chooseEmbeddedModel(TFerox& driver, const QString& stateDir, const QString& profileId) {
  // Without --device the saved connection decides, and it may lead elsewhere.
  if (driver.ConnectionType() != connection::Embedded)
    throw FeroxError(
        QStringLiteral("--model выбирает модель встроенной виртуальной ККТ, а в "
                       "настройках драйвера выбрано другое подключение; укажите "
                       "--device embedded"));
  const QString folder = stateDir.isEmpty() ? defaultStateDir() : stateDir;
  if (const QString error = chooseModel(folder, profileId); !error.isEmpty())
    throw FeroxError(QStringLiteral("модель ККТ не записана в папку %1: %2").arg(folder, error));
}
