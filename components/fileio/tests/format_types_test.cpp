// The format table: codes, extensions and descriptions, and the dialog entries' types.
#include "fileio/format_types.h"

#include <gtest/gtest.h>

namespace {

TEST(FormatTypes, TableRows) {
  struct Case {
    uint32_t type;
    const char* extension;
    int code;
  } const cases[] = {
      {0, "", -1},       {1, ".txt", 18},  {2, ".mat", 29}, {3, ".xls", 7},  {12, ".mdb", 23},
      {13, "", 24},      {19, ".dat", 18}, {20, ".prn", 18}, {21, ".csv", 18}, {22, "", -1},
      {40, "", -1},      {0xFFFFFFFFu, "", -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fileio::GetFormatExtension(c.type), c.extension) << c.type;
    EXPECT_EQ(fileio::GetStatTransferFormat(c.type), c.code) << c.type;
    EXPECT_EQ(fileio::IsSupportedFormat(c.type), c.code >= 0) << c.type;
  }
  EXPECT_EQ(fileio::GetFormatDescription(13), "Unknown Format");
  EXPECT_EQ(fileio::GetFormatDescription(40), "Unknown Format");
  EXPECT_EQ(fileio::GetFormatDescription(21), "Comma-separated values");
}

TEST(FormatTypes, DialogEntries) {
  EXPECT_EQ(fileio::ReadDialogType(8), 1u);
  EXPECT_EQ(fileio::ReadDialogType(21), 21u);
  EXPECT_EQ(fileio::ReadDialogType(22), 0u);
  EXPECT_EQ(fileio::WriteDialogType(1), 20u);
  EXPECT_EQ(fileio::WriteDialogType(3), 21u);
  EXPECT_EQ(fileio::WriteDialogType(14), 0u);
  for (uint32_t type : {1u, 12u, 13u, 14u, 15u, 16u, 17u, 18u}) EXPECT_EQ(fileio::WriteDialogEntry(type), 0) << type;
  for (int entry = 1; entry <= 13; ++entry)
    EXPECT_EQ(fileio::WriteDialogEntry(fileio::WriteDialogType(entry)), entry);
  EXPECT_EQ(fileio::DialogEntryText(true, 3), "Comma-separated values (*.csv)");
  EXPECT_EQ(fileio::DialogEntryText(false, 8), "Text files (*.txt)");
}

}  // namespace
