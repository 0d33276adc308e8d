#include "fileio/file_filter.h"

#include <langinfo.h>
#include <sys/stat.h>

#include <clocale>
#include <optional>

#include "fileio/file_messages.h"
#include "fileio/format_types.h"
#include "fileio/path_helpers.h"
#include "lwfc/registry_settings.h"
#include "platform/access_gate.h"
#include "platform/web_copy.h"
#include "platform/windows_path.h"

namespace fileio {

namespace {

constexpr const char* kFilterSettingsKey = "SOFTWARE\\Orvantis\\Linkweaver";
constexpr const char* kFilterSettingsSection = "FileIOComponent";
constexpr int32_t kDecimalCommaBit = 2;
constexpr int32_t kRelativeNameBit = 4;

CRegistry filter_settings() { return CRegistry(HKEY_LOCAL_MACHINE, kFilterSettingsKey); }

std::optional<bool>& decimal_comma_cache() {
  static std::optional<bool> cached;
  return cached;
}

bool locale_writes_decimal_comma() {
  locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
  if (user == static_cast<locale_t>(nullptr)) return false;
  const char* radix = nl_langinfo_l(RADIXCHAR, user);
  const bool comma = radix != nullptr && radix[0] == ',';
  freelocale(user);
  return comma;
}

std::vector<std::string> dialog_entries(bool write) {
  std::vector<std::string> entries;
  const size_t count = (write ? WriteDialogTypes() : ReadDialogTypes()).size();
  for (size_t i = 1; i <= count; ++i) entries.push_back(DialogEntryText(write, static_cast<int>(i)));
  return entries;
}

// Runs the dialog until it is answered; an initial name it cannot show is dropped once.
FileDialogAnswer run_file_dialog(const FileDialogFn& dialog, FileDialogRequest request) {
  for (;;) {
    FileDialogAnswer answer = dialog ? dialog(request) : FileDialogAnswer{};
    if (answer.chosen || !answer.initial_name_refused || request.initial_name.empty()) return answer;
    request.initial_name.clear();
  }
}

std::string chosen_name(const FileDialogAnswer& answer) {
  return is_http_url(answer.location) ? answer.location : answer.path;
}

// The file dialog to read (title 62016) or write (62018) a file, the format's entry chosen.
FileDialogAnswer ask_for_file(const FileDialogFn& dialog, bool write, const std::string& name, int entry) {
  FileDialogRequest request;
  request.save = write;
  request.title = MessageText(write ? 62018 : 62016);
  request.initial_name = name;
  request.entries = dialog_entries(write);
  request.selected_entry = entry;
  return run_file_dialog(dialog, request);
}

}  // namespace

uint32_t GetDefaultReadFilter() { return static_cast<uint32_t>(filter_settings().GetInt(kFilterSettingsSection, "ReadFilter", 1)); }
uint32_t GetDefaultWriteFilter() { return static_cast<uint32_t>(filter_settings().GetInt(kFilterSettingsSection, "WriteFilter", 20)); }
void SetDefaultReadFilter(uint32_t type) { filter_settings().WriteInt(kFilterSettingsSection, "ReadFilter", static_cast<int>(type)); }
void SetDefaultWriteFilter(uint32_t type) { filter_settings().WriteInt(kFilterSettingsSection, "WriteFilter", static_cast<int>(type)); }

bool decimal_comma_default() {
  auto& cached = decimal_comma_cache();
  if (!cached) cached = locale_writes_decimal_comma();
  return *cached;
}

void reset_decimal_comma_default() { decimal_comma_cache().reset(); }

CFileFilter::CFileFilter() : decimal_comma(decimal_comma_default()) {}

CFileFilter& CFileFilter::operator=(const CFileFilter& other) {
  if (this != &other) CopyFrom(other);
  return *this;
}

void CFileFilter::CopyFrom(const CFileFilter& source) {
  file_name = source.file_name;
  error_id = source.error_id;
  format_type = source.format_type;
  decimal_comma = source.decimal_comma;
  relative_name = source.relative_name;
  data_range = source.data_range;
  table_name = source.table_name;
  connect_string = source.connect_string;
  if (!source.document_path.empty()) document_path = source.document_path;
}

bool CFileFilter::IsComplete() {
  if (file_name.empty()) {
    set_error(kMsgNoFileName);
    return false;
  }
  if (format_type == 0) {
    set_error(kMsgNoFormat);
    return false;
  }
  return true;
}

bool CFileFilter::GetErrorText(std::string& text) const {
  if (!error_text.empty()) {
    text = error_text;
    return true;
  }
  if (error_id == 0) return false;
  text = FormatMessage(error_id, GetFormatDescription(format_type), file_name);
  if (!error_detail.empty()) text += " (" + error_detail + ")";
  return true;
}

std::string CFileFilter::GetFileName(bool relative) const {
  if (relative && relative_name) return MakeRelativePath(file_name, document_path, '\\', true);
  return file_name;
}

bool CFileFilter::FileExists() const {
  if (file_name.empty()) return false;
  const std::string full = ResolvePath(file_name, document_path);
  // A document on a web server is asked of the server, when the worksheet may reach it.
  if (is_http_url(full))
    return ts::access::check_address(ts::access::Kind::download, full).allowed && ts::web_document_exists(full);
  struct stat st {};
  return stat(ts::windows_to_posix_path(full).c_str(), &st) == 0;
}

void CFileFilter::DoPropExchange(CPropExchange& px) {
  int32_t flags = (decimal_comma ? kDecimalCommaBit : 0) | (relative_name ? kRelativeNameBit : 0);
  px.PX_Long("_FileFilterVersion", flags);
  int32_t type = static_cast<int32_t>(format_type);
  px.PX_Long("_FileFilterType", type);
  if (px.IsLoading()) {
    decimal_comma = (flags & kDecimalCommaBit) != 0;
    relative_name = (flags & kRelativeNameBit) != 0;
    format_type = static_cast<uint32_t>(type);
    std::string name;
    if (px.PX_String("_FileFilterFileName", name))
      file_name = relative_name && !name.empty() ? ResolvePath(name, document_path) : name;
  } else {
    std::string name = GetFileName(true);
    px.PX_String("_FileFilterFileName", name);
  }
  px.PX_String("_FileFilterTableName", table_name);
  px.PX_String("_FileFilterConnectString", connect_string);
  if (px.GetVersion() >= kDataRangeVersion) px.PX_String("DataRange", data_range);
}

CFileFilterRead::CFileFilterRead() { format_type = GetDefaultReadFilter(); }

bool CFileFilterRead::ChooseFile(const FileDialogFn& dialog) {
  error_id = 0;
  const FileDialogAnswer answer = ask_for_file(dialog, false, file_name, static_cast<int>(format_type));
  if (!answer.chosen) return false;
  file_name = chosen_name(answer);
  format_type = ReadDialogType(answer.entry);
  SetDefaultReadFilter(format_type);
  return true;
}

CFileFilterWrite::CFileFilterWrite() { format_type = GetDefaultWriteFilter(); }

bool CFileFilterWrite::ChooseFile(const FileDialogFn& dialog) {
  error_id = 0;
  const FileDialogAnswer answer = ask_for_file(dialog, true, file_name, WriteDialogEntry(format_type));
  if (!answer.chosen) return false;
  format_type = WriteDialogType(answer.entry);
  SetDefaultWriteFilter(format_type);
  file_name = chosen_name(answer);
  if (PathParts(file_name).extension.empty()) file_name += GetFormatExtension(format_type);
  return true;
}

}  // namespace fileio
