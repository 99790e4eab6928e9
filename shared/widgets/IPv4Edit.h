#pragma once

#include <QLineEdit>
#include <QValidator>

// Accepts what is on its way to an IPv4 address (up to four dot-separated numbers of at
// most three digits) and calls it acceptable only when it is a whole address; a number
// above 255 stays as typed, so that the page that reads the field names the mistake.
class IPv4Validator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& position) const override;
};

// The one field for an IPv4 address in both programs: a line edit that takes only such
// text. hasAddress() tells whether the text is a whole address.
class IPv4Edit : public QLineEdit {
  Q_OBJECT

 public:
  explicit IPv4Edit(QWidget* parent = nullptr);
  bool hasAddress() const { return hasAcceptableInput(); }
};
