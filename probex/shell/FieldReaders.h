#pragma once

#include "Currency.h"

#include <QString>

#include <cstdint>

class QComboBox;
class QLineEdit;
class QWidget;

// Reading the fields a PageForm laid out. A failure throws FeroxError naming the field by
// the driver property it feeds (or its caption), so an action stops before anything is
// sent.

// The name messages give the field.
QString fieldNameOf(const QWidget& field);
// An amount field's value (GetSumm).
Currency amountOf(const QLineEdit& field);
// Refuses a number typed as text that is too long to be one (CheckIntStr).
void checkIntegerText(const QLineEdit& field);
// The code the selected entry of a list field carries; the first entry's when none is
// selected.
std::int32_t codeOf(const QComboBox& list);
