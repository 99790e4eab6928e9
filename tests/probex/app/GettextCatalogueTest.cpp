/*
 * Tests the catalogue decoder against .mo images that moFile builds in memory, in both byte
 * orders. It covers lookups of plain, plural, context and empty entries, messages with their %N
 * arguments filled in, the choice between two entries that match, the built English catalogue, and
 * the rejection of malformed or damaged bytes. moFile places every field where its computed
 * offsets say, so a test can patch a single field by its byte position.
 */
#include "GettextCatalogue.h"
#include "QtPrinters.h"

#include <QDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Messages = std::vector<std::pair<QByteArray, QByteArray>>;

// A catalogue as msgfmt lays it out: header, table of originals, table of translations,
// then the strings, each followed by a NUL.
QByteArray moFile(const Messages& messages, bool bigEndian = false, quint32 revision = 0) {
  // Each header and table field is a 32-bit word in the chosen byte order.
  const auto word = [bigEndian](quint32 value) {
    QByteArray bytes(4, '\0');
    if (bigEndian)
      qToBigEndian(value, bytes.data());
    else
      qToLittleEndian(value, bytes.data());
    return bytes;
  };
  const quint32 count = quint32(messages.size());
  // The header is seven words, 28 bytes, with no hash table. For five messages the originals table
  // starts at 28, the translations table at 68 and the strings at 108.
  const quint32 originals = 28;
  const quint32 translations = originals + count * 8;
  QByteArray tables, strings;
  quint32 offset = translations + count * 8;
  QByteArray translationTable;
  // All originals come before all translations, so offset keeps running across both loops. A
  // length excludes its NUL, which the +1 steps over.
  for (const auto& [original, translation] : messages) {
    tables += word(quint32(original.size())) + word(offset);
    strings += original + '\0';
    offset += quint32(original.size()) + 1;
  }
  for (const auto& [original, translation] : messages) {
    translationTable += word(quint32(translation.size())) + word(offset);
    strings += translation + '\0';
    offset += quint32(translation.size()) + 1;
  }
  return word(0x950412de) + word(revision) + word(count) + word(originals) + word(translations) +
         word(0) + word(0) + tables + translationTable + strings;
}

const Messages sample = {
    {"", "Content-Type: text/plain; charset=UTF-8\n"},
    {"Файл", "File"},
    {"файл\0файлы", QByteArray("file\0files", 10)},
    {"меню\x04Файл", "Menu file"},
    {"Пусто", ""},
};

TEST(GettextCatalogueTest, TranslatesWhatItHoldsAndLeavesTheRestAsItIs) {
  for (const bool bigEndian : {false, true}) {
    SCOPED_TRACE(bigEndian);
    const auto catalogue = GettextCatalogue::decode(moFile(sample, bigEndian));
    ASSERT_TRUE(catalogue);
    EXPECT_EQ(catalogue->translate("Файл"), "File");
    EXPECT_EQ(catalogue->translate("файл"), "file") << "a plural entry gives its singular";
    EXPECT_EQ(catalogue->translate("Пусто"), "Пусто") << "an empty translation is none";
    EXPECT_EQ(catalogue->translate("Справка"), "Справка");
    // Of the five messages only "Файл" and "файл" count: the empty original is the header, \x04
    // marks a context, and "Пусто" has an empty translation.
    EXPECT_EQ(catalogue->count(), 2) << "no header, no entries with a context";
  }
}

// Messages are looked up as the program shows them, their arguments filled in.
TEST(GettextCatalogueTest, AMessageWithItsArgumentsFilledInIsTranslatedWithThem) {
  const auto catalogue = GettextCatalogue::decode(moFile({
      {"Не удалось открыть порт %1: %2", "Could not open port %1: %2"},
      {"Порт %2 устройства %1", "Device %1, port %2"},
      {"порт уже занят", "the port is in use"},
      {"Порт", "Port"},
  }));
  ASSERT_TRUE(catalogue);
  // Filled arguments are translated on their own when they are entries: "порт уже занят" becomes
  // "the port is in use", "нет прав" stays as it is, and "Порт 3 устройства 1" comes out in the
  // translation's argument order, "Device 1, port 3".
  const struct {
    const char* shown;
    const char* translated;
  } cases[] = {
      {"Не удалось открыть порт 7778: порт уже занят",
       "Could not open port 7778: the port is in use"},
      {"Не удалось открыть порт 80: нет прав", "Could not open port 80: нет прав"},
      {"Не удалось открыть порт 1: a\nb", "Could not open port 1: a\nb"},
      {"Порт 3 устройства 1", "Device 1, port 3"},
      {"Порт", "Port"},
      {"Не удалось открыть порт", "Не удалось открыть порт"},
      {"Port 5", "Port 5"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(catalogue->translate(QString::fromUtf8(c.shown)), QString::fromUtf8(c.translated))
        << c.shown;
}

// A message two entries read is translated by the one that says more of it, whichever
// comes first in the catalogue.
TEST(GettextCatalogueTest, TheEntryThatSaysMoreOfAMessageTranslatesIt) {
  using Message = std::pair<QByteArray, QByteArray>;
  const Message general{"Ошибка %1: %2", "Error %1: %2"};
  const Message specific{"Ошибка создания объекта драйвера: %1",
                         "Error creating the driver object: %1"};
  const Message reason{"Класс не зарегистрирован", "Class not registered"};
  // Both orders are tried, so the specific entry must beat "Ошибка %1: %2" by what it says, not by
  // its position. A message that only the general entry matches keeps its unknown argument as
  // shown.
  for (const Messages& messages :
       {Messages{general, specific, reason}, Messages{specific, reason, general}}) {
    const auto catalogue = GettextCatalogue::decode(moFile(messages));
    ASSERT_TRUE(catalogue);
    EXPECT_EQ(catalogue->translate("Ошибка создания объекта драйвера: Класс не зарегистрирован"),
              "Error creating the driver object: Class not registered");
    EXPECT_EQ(catalogue->translate("Ошибка 115: Поток данных не открыт"),
              "Error 115: Поток данных не открыт");
  }
}

TEST(GettextCatalogueTest, TheBuiltCatalogueTranslatesTheMenus) {
  const auto catalogue =
      GettextCatalogue::load(QDir(PROBEX_CATALOGUE_FOLDER).filePath("en/LC_MESSAGES/Probex.mo"));
  ASSERT_TRUE(catalogue);
  EXPECT_EQ(catalogue->translate("В&ыход"), "E&xit");
  EXPECT_EQ(catalogue->translate("32. Иные причины"), "32. Other reasons");
}

TEST(GettextCatalogueTest, AMalformedCatalogueIsRejectedWhole) {
  const QByteArray valid = moFile(sample);
  // Overwrites one little-endian word of the valid image, the byte order moFile uses by default.
  // Offsets 8, 12 and 16 hold the count and the two table offsets; 28 + 8 holds the second
  // original's length and 28 + 12 its offset.
  const auto patched = [&](int offset, quint32 value) {
    QByteArray bytes = valid;
    qToLittleEndian(value, bytes.data() + offset);
    return bytes;
  };
  struct Case {
    const char* name;
    QByteArray bytes;
  };
  const Case cases[] = {
      {"empty", {}},
      {"shorter than a header", valid.left(19)},
      {"cut inside its strings", valid.left(valid.size() - 10)},
      {"not a catalogue", QByteArray("<html>not a catalogue at all</html>")},
      {"unknown major revision", moFile(sample, false, 0x20000)},
      {"count larger than the file", patched(8, 0xFFFFFFFF)},
      {"originals table past the end", patched(12, 0xFFFFFFF0)},
      {"translations table past the end", patched(16, quint32(valid.size()))},
      {"string past the end", patched(28 + 8 + 4, quint32(valid.size()) - 2)},
      {"length that overflows", patched(28 + 8, 0xFFFFFFFF)},
  };
  for (const Case& c : cases) EXPECT_FALSE(GettextCatalogue::decode(c.bytes)) << c.name;
}

TEST(GettextCatalogueTest, EveryTruncationAndEveryFlippedByteIsDecodedOrRejectedSafely) {
  const QByteArray valid = moFile(sample);
  // The results are ignored: each truncated image only has to be decoded without crashing.
  for (qsizetype length = 0; length < valid.size(); ++length)
    GettextCatalogue::decode(valid.left(length));
  for (qsizetype i = 0; i < valid.size(); ++i) {
    for (const char flip : {'\x01', '\x80', '\xFF'}) {
      QByteArray damaged = valid;
      damaged[i] = char(damaged[i] ^ flip);
      if (const auto catalogue = GettextCatalogue::decode(damaged)) {
        // A damaged image that still decodes may report no more than four entries, one fewer than
        // the sample's five messages.
        EXPECT_LE(catalogue->count(), 4);
      }
    }
  }
}

}  // namespace
