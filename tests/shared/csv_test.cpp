/*
 * Checks that csvField puts quotes around a field just when it holds a comma, a quote, a carriage
 * return or a line feed, and that CsvTable ends the header and each row in CR LF.
 */
#include "shared/csv.h"

#include <gtest/gtest.h>

namespace calc {
namespace {

TEST(Csv, FieldsAreQuotedOnlyWhenTheyMustBe) {
  struct Case {
    const char* field;
    const char* written;
  };
  const Case cases[] = {
      {"", ""},
      {"3 + 4", "3 + 4"},
      {" 5:00", " 5:00"},
      {"REGROUP ", "REGROUP "},
      {"Reducing, problems", "\"Reducing, problems\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"two\r\nlines", "\"two\r\nlines\""},
      {"line\nfeed", "\"line\nfeed\""},
      {"lone\rreturn", "\"lone\rreturn\""},
      {"ends\r", "\"ends\r\""},
      {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},
  };
  for (const Case& c : cases) EXPECT_EQ(csvField(c.field), c.written) << c.field;
}

TEST(Csv, RowsEndInCrLfAfterTheHeader) {
  CsvTable table({"a", "b,c"});
  table.row({"1", ""});
  // A row without fields still gives its line end.
  table.row({});
  EXPECT_EQ(table.text(), "a,\"b,c\"\r\n1,\r\n\r\n");
}

}  // namespace
}  // namespace calc
