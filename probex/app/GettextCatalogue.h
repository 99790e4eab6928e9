#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <optional>

// A compiled gettext catalogue (.mo): the translation of each original text. Decoding
// checks every count and offset against the file, so a truncated or corrupt file is
// rejected as a whole instead of being read past its end. Texts are UTF-8; entries with
// a context are not used by the program and are left out; of a plural entry the
// singular forms are kept.
//
// A message made from an entry with arguments ("Не удалось открыть порт %1: %2") is
// looked up as the program shows it, the arguments filled in: a Russian text without an
// entry of its own that reads as such an entry gets the entry's translation with the
// same arguments, each translated when the catalogue holds it. Where several entries
// read the text, the one with the most text of its own is taken: "Ошибка создания
// объекта драйвера: %1" before "Ошибка %1: %2".
class GettextCatalogue {
 public:
  // None when the bytes are not a well-formed catalogue.
  static std::optional<GettextCatalogue> decode(const QByteArray& bytes);
  // None when the file cannot be read or is not a well-formed catalogue.
  static std::optional<GettextCatalogue> load(const QString& path);

  // The translation of the text, whole or with its arguments filled in; the text itself
  // when the catalogue has none.
  QString translate(const QString& original) const;
  // The original texts it has a translation of.
  QStringList originals() const { return FTranslations.keys(); }
  int count() const { return int(FTranslations.size()); }

 private:
  // An entry with arguments, as a pattern of the text it makes.
  struct FilledEntry {
    QRegularExpression pattern;  // one capture per argument, in the order they stand
    QList<int> numbers;          // the argument number of each capture
    QString translation;
    qsizetype ownLength = 0;  // the characters of the original that are no argument
  };
  void addFilledEntry(const QString& original, const QString& translation);
  std::optional<QString> translateFilled(const QString& text) const;

  QHash<QString, QString> FTranslations;
  QList<FilledEntry> FFilled;
};
