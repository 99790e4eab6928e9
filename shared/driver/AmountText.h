#pragma once

#include "Currency.h"

#include <QString>

// An amount as the register's point position shows it: whole units without the point;
// with it, two decimals after the interface language's decimal point, rounded half away
// from zero on the exact amount.
QString amountText(Currency amount, bool pointPosition);
