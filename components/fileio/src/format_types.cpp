#include "fileio/format_types.h"

#include <array>

#include "fileio/file_messages.h"

namespace fileio {

namespace {

struct FormatRow {
  const char* extension;
  int code;                 // -1: none
  const char* description;  // null: "Unknown Format"
};

constexpr std::array<FormatRow, kFormatTypeCount> kFormatRows{{
    {"", -1, "No format"},
    {".txt", 18, "Text"},
    {".mat", 29, "MAT"},
    {".xls", 7, "Spreadsheet workbook"},
    {".wks", 0, "Worksheet"},
    {".wq2", 11, "Spreadsheet"},
    {".dbf", 6, "Database table"},
    {".sdd", 17, "Statistics data directory"},
    {"", 13, "Statistics portable"},
    {"", 22, "Statistics program"},
    {"", 12, "Data set"},
    {"", 20, "Data table"},
    {".mdb", 23, "Database"},
    {"", 24, nullptr},
    {"", 10, "Statistics transport"},
    {"", 9, "Statistics data set"},
    {".dta", 14, "Statistics data"},
    {".sys", 16, "Statistics system"},
    {".spw", 21, "Statistics worksheet"},
    {".dat", 18, "Tab-delimited text"},
    {".prn", 18, "Blank-delimited text"},
    {".csv", 18, "Comma-separated values"},
}};

constexpr uint32_t kReadEntries[] = {1, 2, 3, 4, 5, 6, 7, 1, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
constexpr uint32_t kWriteEntries[] = {20, 19, 21, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
constexpr uint32_t kReadOptionTypes[] = {1, 2, 3, 4, 5, 6, 7};
constexpr uint32_t kWriteOptionTypes[] = {20, 19, 21, 2, 3, 4, 5, 6, 7};
constexpr int kReadOptionTexts[] = {146, 144, 124, 125, 126, 127, 138};
constexpr int kWriteOptionTexts[] = {148, 149, 150, 144, 124, 125, 126, 127, 138};

const FormatRow* row_of(uint32_t type) { return type < kFormatTypeCount ? &kFormatRows[type] : nullptr; }

}  // namespace

std::string GetFormatDescription(uint32_t type) {
  const FormatRow* row = row_of(type);
  return row != nullptr && row->description != nullptr ? row->description : "Unknown Format";
}

std::string GetFormatExtension(uint32_t type) {
  const FormatRow* row = row_of(type);
  return row != nullptr ? row->extension : "";
}

int GetStatTransferFormat(uint32_t type) {
  const FormatRow* row = row_of(type);
  return row != nullptr ? row->code : -1;
}

bool IsSupportedFormat(uint32_t type) { return GetStatTransferFormat(type) >= 0; }

bool IsDelimitedTextType(uint32_t type) {
  return type == kTypeText || type == kTypeTabText || type == kTypeBlankText || type == kTypeCsv;
}

std::span<const uint32_t> ReadDialogTypes() { return kReadEntries; }
std::span<const uint32_t> WriteDialogTypes() { return kWriteEntries; }

int WriteDialogEntry(uint32_t type) {
  for (size_t i = 0; i < std::size(kWriteEntries); ++i)
    if (kWriteEntries[i] == type) return static_cast<int>(i) + 1;
  return 0;
}

uint32_t ReadDialogType(int entry) {
  return entry >= 1 && entry <= static_cast<int>(std::size(kReadEntries)) ? kReadEntries[entry - 1] : 0;
}

uint32_t WriteDialogType(int entry) {
  return entry >= 1 && entry <= static_cast<int>(std::size(kWriteEntries)) ? kWriteEntries[entry - 1] : 0;
}

std::string DialogEntryText(bool write, int entry) {
  // The read list's eighth entry is the second way to name plain text files.
  if (!write && entry == 8) return MessageText(146);
  const uint32_t type = write ? WriteDialogType(entry) : ReadDialogType(entry);
  if (type == 0) return {};
  const std::string extension = GetFormatExtension(type);
  return GetFormatDescription(type) + (extension.empty() ? " (*.*)" : " (*" + extension + ")");
}

std::span<const uint32_t> OptionListTypes(bool write) {
  if (write) return kWriteOptionTypes;
  return kReadOptionTypes;
}

std::string OptionListText(bool write, int index) {
  const std::span<const int> texts = write ? std::span<const int>(kWriteOptionTexts) : std::span<const int>(kReadOptionTexts);
  return index >= 0 && index < static_cast<int>(texts.size()) ? MessageText(texts[static_cast<size_t>(index)]) : "";
}

}  // namespace fileio
