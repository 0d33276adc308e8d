// The data-file format types a file filter names: extension, conversion code, description and
// where each appears in the file dialogs and the option page's list.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace fileio {

inline constexpr uint32_t kFormatTypeCount = 22;  // types 0 to 21

// Types with a name of their own in the code.
enum FormatType : uint32_t {
  kTypeNone = 0,
  kTypeText = 1,
  kTypeMat = 2,
  kTypeXls = 3,
  kTypeTabText = 19,
  kTypeBlankText = 20,
  kTypeCsv = 21,
};

// The conversion codes of the delimited text types, of the complex-capable matrix files and of
// spreadsheet workbooks.
inline constexpr int kCodeDelimitedText = 18;
inline constexpr int kCodeFixedText = 19;
inline constexpr int kCodeMatFile = 29;
inline constexpr int kCodeWorkbook = 7;

// The description text of a type; "Unknown Format" for a type without one.
std::string GetFormatDescription(uint32_t type);
// The extension (with its dot) the write dialog appends; empty when none.
std::string GetFormatExtension(uint32_t type);
// The conversion code of a type, or -1.
int GetStatTransferFormat(uint32_t type);
bool IsSupportedFormat(uint32_t type);
// Types 1, 19, 20 and 21.
bool IsDelimitedTextType(uint32_t type);

// The read dialog's entries in order (entry n selects type n; entry 8 selects type 1) and the
// write dialog's 13 entries: the type each selects.
std::span<const uint32_t> ReadDialogTypes();
std::span<const uint32_t> WriteDialogTypes();
// The 1-based entry of a type in the write dialog; 0 when it has none.
int WriteDialogEntry(uint32_t type);
// The type an entry selects; 0 for an entry outside the list.
uint32_t ReadDialogType(int entry);
uint32_t WriteDialogType(int entry);
// The text of each dialog entry, in entry order.
std::string DialogEntryText(bool write, int entry);

// The option page's format list: the types in list order and the text of each.
std::span<const uint32_t> OptionListTypes(bool write);
std::string OptionListText(bool write, int index);

}  // namespace fileio
