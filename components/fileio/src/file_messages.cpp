#include "fileio/file_messages.h"

#include "lwfc/numbered_texts.h"

namespace fileio {

namespace {

constexpr NumberedText kFileMessages[] = {
    {3, "File Read or Write Property Page"},
    {7, "The file %1 exists already. Do you want to replace it?"},
    {8, "File Read or Write"},
    {101, "General"},
    {102, "File Write"},
    {103, "No data file is chosen."},
    {104, "No file format is chosen."},
    {106, "Files of the format %1 cannot be read or written."},
    {107, "The data of the %1 file %2 could not be stored."},
    {108, "The %1 file %2 could not be opened or is not a file of that format."},
    {109, "No data: the %1 file %2 or the value to write has no rows or no columns."},
    {110, "The %1 file %2 is damaged: its rows could not be read."},
    {111, "The %1 file %2 could not be written."},
    {112, "The %1 file %2 could not be created."},
    {113, "Files of the format %1 need a conversion library that is not installed."},
    {114, "Wizard"},
    {116, "The rows of the data range lie outside the data of the %1 file %2."},
    {117, "The columns of the data range lie outside the data of the %1 file %2."},
    {118, "File Read"},
    {119, "The file %1 exists already and was not replaced: no one could be asked. Turn on Overwrite Without Asking to replace it."},
    {144, "MAT file (*.mat)"},
    {145, "Add Output"},
    {146, "Text files (*.txt)"},
    {147, "Remove Output"},
    {148, "Blank-delimited text (*.prn)"},
    {149, "Tab-delimited text (*.dat)"},
    {150, "Comma-separated values (*.csv)"},
    {57648, "File Input Wizard"},
    {57649, "File Output Wizard"},
    {62016, "Read Data From File"},
    {62017, "Data Range"},
    {62018, "Write Data To File"},
};

void replace_all(std::string& text, const char* mark, const std::string& with) {
  for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + with.size()))
    text.replace(at, 2, with);
}

}  // namespace

std::string MessageText(int id) { return id < 0 ? "" : numbered_text(kFileMessages, static_cast<uint32_t>(id)); }

std::string FormatMessage(int id, const std::string& first, const std::string& second) {
  std::string text = MessageText(id);
  replace_all(text, "%1", first);
  replace_all(text, "%2", second);
  return text;
}

}  // namespace fileio
