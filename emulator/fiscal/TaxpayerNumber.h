#pragma once

#include <QStringView>

namespace fiscal {

// Whether the text is a taxpayer number (INN) with correct check digits: ten digits for
// an organisation, twelve for a person.
bool isValidInn(QStringView inn);

}  // namespace fiscal
