/*
 * Tests ini_edit, which sets one key in an INI text and writes values into a file. Each case
 * passes a before text and one section/key/value to withValue and compares the exact bytes
 * returned. Spacing, comments, blank lines and line endings therefore all count. The second test
 * writes a new file, then tries a path whose folder does not exist.
 */
#include "IniEdit.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// One edit: a label shown on failure, the input text, the value to set, and the exact text
// expected.
struct Case {
  const char* name;
  QByteArray before;
  ini_edit::Value value;
  QByteArray after;
};

TEST(IniEdit, ChangesOneValueAndLeavesTheUsersTextAsItWas) {
  // Section, key, value: DelaySeconds set to 60 under [OFD], shared by most cases.
  const ini_edit::Value delay{"OFD", "DelaySeconds", "60"};
  const Case cases[] = {
      {"an empty file gets the section", "", delay, "[OFD]\nDelaySeconds=60\n"},
      {"the value is replaced, its comment kept",
       "[OFD]\nEnabled=true          ; false: no answers\nDelaySeconds=5        ; delay\n", delay,
       "[OFD]\nEnabled=true          ; false: no answers\nDelaySeconds=60        ; delay\n"},
      {"an empty value with a comment",
       "[FiscalStorage]\nReplace=              ; a new value\n",
       {"FiscalStorage", "Replace", "9990000000000001"},
       "[FiscalStorage]\nReplace=9990000000000001              ; a new value\n"},
      {"a key of the same name in another section is not touched",
       "[Faults]\nDelaySeconds=1\n\n[OFD]\nEnabled=false\n\n[Printer]\nCoverOpen=true\n", delay,
       "[Faults]\nDelaySeconds=1\n\n[OFD]\nEnabled=false\nDelaySeconds=60\n\n[Printer]\nCoverOpen="
       "true\n"},
      {"a missing section goes at the end after a blank line", "[Device]\nProfile=compact", delay,
       "[Device]\nProfile=compact\n\n[OFD]\nDelaySeconds=60\n"},
      {"spaces around the key and indentation stay, CRLF lines keep their CR",
       "[OFD]\r\n  DelaySeconds = 5\r\n", delay, "[OFD]\r\n  DelaySeconds=60\r\n"},
      {"a key that only starts like ours is another key", "[OFD]\nDelaySecondsMax=9\n", delay,
       "[OFD]\nDelaySecondsMax=9\nDelaySeconds=60\n"},
  };
  // Comparing as std::string lets a failing case print both texts in full.
  for (const Case& c : cases)
    EXPECT_EQ(ini_edit::withValue(c.before, c.value).toStdString(), c.after.toStdString())
        << c.name;
}

TEST(IniEdit, WritesTheFileWholeAndSaysWhyItCannot) {
  QTemporaryDir folder;
  const QString path = folder.filePath("register.ini");
  QString error;
  ASSERT_TRUE(
      ini_edit::write(path, {{"OFD", "Enabled", "false"}, {"OFD", "DelaySeconds", "7"}}, error));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // Both values go into one new section in the order they were given.
  EXPECT_EQ(file.readAll(), "[OFD]\nEnabled=false\nDelaySeconds=7\n");

  EXPECT_FALSE(ini_edit::write(folder.filePath("missing/register.ini"),
                               {{"OFD", "Enabled", "true"}}, error));
  // The error must name the path that could not be written.
  EXPECT_TRUE(error.contains("missing/register.ini")) << error.toStdString();
}

}  // namespace
