#include "sheetcore/save_formats.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

constexpr std::array<uint16_t, 10> kVersions = {31100, 31100, 31005, 31000, 30905,
                                                30900, 30800, 30600, 30402, 31100};

// Save type -> file-type index; columns 0 to 12, index 0 where the type has none.
constexpr std::array<int, 13> kIndexUnprotected = {1, 0, 5, 6, 0, 7, 8, 9, 10, 4, 3, 0, 2};
constexpr std::array<int, 13> kIndexProtected = {1, 0, 5, 0, 0, 0, 0, 0, 0, 4, 3, 2, 0};

// File-type index 1 to 10 -> save type.
constexpr std::array<unsigned, 10> kTypeUnprotected = {1, 12, 10, 9, 2, 3, 5, 6, 7, 8};
constexpr std::array<unsigned, 10> kTypeProtected = {1, 11, 10, 9, 2, 0, 0, 0, 0, 0};

struct Warning {
  unsigned save_type;
  unsigned string_id;
};
constexpr std::array<Warning, 5> kWarnings = {{{2, 45}, {3, 36}, {5, 37}, {6, 38}, {7, 39}}};

struct FormatType {
  int format;
  unsigned save_type;
};
constexpr std::array<FormatType, 10> kAutomationFormats = {
    {{2, 12}, {3, 11}, {4, 8}, {5, 7}, {6, 6}, {7, 5}, {8, 3}, {9, 0}, {10, 9}, {11, 2}}};

}  // namespace

uint16_t format_version_of_save_type(unsigned save_type) {
  return save_type < kVersions.size() ? kVersions[save_type] : kCurrentGeneration;
}

int save_as_filter_index(unsigned save_type, bool protected_sheet) {
  const auto& table = protected_sheet ? kIndexProtected : kIndexUnprotected;
  return save_type < table.size() ? table[save_type] : 0;
}

unsigned save_type_of_filter_index(int index, bool protected_sheet) {
  const auto& table = protected_sheet ? kTypeProtected : kTypeUnprotected;
  return index >= 1 && index <= static_cast<int>(table.size()) ? table[index - 1] : 0;
}

unsigned older_generation_warning(unsigned save_type, const std::string& app_name) {
  for (const Warning& w : kWarnings)
    if (w.save_type == save_type) return w.string_id;
  if (save_type == SAVE_LEGACY_TEXT) return app_name == "Scholarbox" ? 40 : 41;
  return 0;
}

const char* extension_of_filter_index(int index, bool protected_sheet) {
  if (index > (protected_sheet ? 5 : 10)) return ".tsd";
  switch (index) {
    case 2: return ".htm";
    case 3: return ".rtf";
    case 4: return ".tst";
    default: return ".tsd";
  }
}

std::string name_after_type_change(const std::string& box_text, int index, bool protected_sheet) {
  if (box_text.empty()) return box_text;
  const size_t slash = box_text.find_last_of("/\\");
  std::string title = slash == std::string::npos ? box_text : box_text.substr(slash + 1);
  const size_t dot = title.rfind('.');
  if (dot != std::string::npos) title.erase(dot);
  return title + extension_of_filter_index(index, protected_sheet);
}

unsigned save_type_of_automation_format(int format, unsigned current) {
  for (const FormatType& f : kAutomationFormats)
    if (f.format == format) return f.save_type;
  return current;
}

std::string lower_extension(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string ext = path.substr(dot + 1);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext;
}

bool is_template_path(const std::string& path) { return lower_extension(path) == "tst"; }
