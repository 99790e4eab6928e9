#include "FnDocumentTexts.h"

#include <gtest/gtest.h>

namespace {

TEST(FnDocumentTextsTest, NamesTheKindWithItsOperationOrShift) {
  struct Case {
    int type;
    int operation;
    int session;
    const char* text;
  };
  const Case cases[] = {
      {2, 0, 14, "откр. смены №14"},   {5, 1, 3, "закр. смены №3"},
      {3, 2, 1, "чек возвр. прихода"}, {3, 9, 1, "чек"},
      {31, 1, 1, "чек корр. прихода"}, {41, 4, 1, "БСО корр. возвр. расхода"},
      {1, 1, 1, "регистрация ФН"},     {11, 3, 1, "изм. парам. регистрации"},
      {21, 0, 0, "отч. о тек. сост. расч."}, {8, 0, 0, "неизв."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FNDocumentTypeToStr(c.type, c.operation, c.session), QString::fromUtf8(c.text))
        << c.type;
}

TEST(FnDocumentTextsTest, ProgressIsTheRoundedShareOfTheRangeRead) {
  struct Case {
    qint64 first, number, last;
    int percent;
  };
  const Case cases[] = {{7, 7, 7, 100}, {1, 1, 3, 33}, {1, 2, 3, 67}, {1, 1, 200, 1},
                        {1, 0, 10, 0},  {5, 5, 3, 100}};
  for (const Case& c : cases)
    EXPECT_EQ(rangeProgressPercent(c.first, c.number, c.last), c.percent)
        << c.first << ".." << c.last << " at " << c.number;
}

}  // namespace
