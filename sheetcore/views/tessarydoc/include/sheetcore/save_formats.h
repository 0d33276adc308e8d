// The save types of a worksheet document and the tables that follow from them: the generation
// each binary type writes, the file-type index of the Save As box both ways, the file name's
// extension per file type, and the save type of each automation file format.
#pragma once

#include <cstdint>
#include <string>

enum SaveType : unsigned {
  SAVE_CURRENT = 0,
  SAVE_CURRENT_CHOSEN = 1,  // what the Save As box sets for its first file type
  SAVE_31005 = 2,
  SAVE_31000 = 3,
  SAVE_30905 = 4,
  SAVE_30900 = 5,
  SAVE_30800 = 6,
  SAVE_30600 = 7,
  SAVE_LEGACY_TEXT = 8,
  SAVE_TEMPLATE = 9,
  SAVE_RTF = 10,
  SAVE_WEB_PAGE = 11,
  SAVE_WEB_PAGE_WITH_DATA = 12,
};

inline constexpr uint16_t kCurrentGeneration = 31100;

// The generation a save of this type writes (31100 for every type without one of its own).
uint16_t format_version_of_save_type(unsigned save_type);
// Types 0 to 9 are written by the worksheet writer, 10 to 12 by the exporters; above 12
// nothing is written.
inline bool is_binary_save_type(unsigned t) { return t <= SAVE_TEMPLATE; }
inline bool is_text_save_type(unsigned t) { return t >= SAVE_RTF && t <= SAVE_WEB_PAGE_WITH_DATA; }
// Whether the file written is the document from then on (RTF and plain web pages are exports:
// the document keeps its name and its unsaved changes).
inline bool save_type_replaces_document(unsigned t) {
  return t <= SAVE_WEB_PAGE_WITH_DATA && t != SAVE_RTF && t != SAVE_WEB_PAGE;
}

// The file-type index the Save As box starts with for the current save type (0: none).
int save_as_filter_index(unsigned save_type, bool protected_sheet);
// The save type of the file type chosen in the Save As box.
unsigned save_type_of_filter_index(int index, bool protected_sheet);
// The string resource that warns before saving in an older generation, or 0 for a type that
// needs no warning. `app_name` is the text of message "FeatureAppName".
unsigned older_generation_warning(unsigned save_type, const std::string& app_name);

// The extension a file name takes when the Save As box's file type changes to `index`.
const char* extension_of_filter_index(int index, bool protected_sheet);
// The text the file name box shows after the file type changed: the file title (the name
// without folder and extension) and the new extension; empty text stays empty.
std::string name_after_type_change(const std::string& box_text, int index, bool protected_sheet);

// The save type an automation save-as of `format` uses; formats without one keep `current`.
// Format 1 asks with the Save As box and has no type of its own.
unsigned save_type_of_automation_format(int format, unsigned current);

// Whether the path names a template (extension "tst", any case).
bool is_template_path(const std::string& path);
// The extension after the last full stop of the file name, in lower case; empty without one.
std::string lower_extension(const std::string& path);
