#pragma once

#include <QStringView>

// Whether the text is a taxpayer number (INN) with correct check digits: ten digits for
// an organisation, twelve for a person. Any other text, the empty one and zeros alone
// included, is not.
bool CheckINN(QStringView inn);
