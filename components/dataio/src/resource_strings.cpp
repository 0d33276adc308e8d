#include "dataio/resource_strings.h"

#include "lwfc/numbered_texts.h"

namespace dataio {

namespace {

constexpr NumberedText kComponentStrings[] = {
    {kStrPasteFailed, "The clipboard does not hold a table that can be pasted."},
    {kStrCloneFailed, "The constant could not copy its value."},
    {57632, "Erase the selection"},
    {57634, "Copy the selection to the clipboard"},
    {57635, "Cut the selection to the clipboard"},
    {57637, "Insert the clipboard contents"},
    {57642, "Select the entire table"},
};

constexpr NumberedText kModuleStrings[] = {
    {1, "LWDataIO Control"},
    {2, "LWDataIO Property Page"},
    {3, "File Read or Write Property Page"},
    {4, "Inspector Property Page"},
    {5, "Inspector"},
    {6, "Input"},
    {8, "File Read or Write"},
    {9, "File Read or Write"},
    {10, "ODBC Read"},
    {11, "ODBC Read"},
    {15, "Input Table"},
    {100, "General"},
    {101, "General"},
    {102, "File Write"},
    {114, "Wizard"},
    {115, "General"},
    {118, "File Read"},
    {130, "Inspector"},
    {57646, "Output Table"},
    {57647, "Input Table"},
    {57648, "File Input Wizard"},
    {57649, "File Output Wizard"},
};

}  // namespace

std::string resource_string(uint32_t id) { return numbered_text(kComponentStrings, id); }
std::string module_string(uint32_t id) { return numbered_text(kModuleStrings, id); }

}  // namespace dataio
