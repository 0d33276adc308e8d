#include <cstring>
#include <string>

#include "controlbase/registration.h"
#include "dataio/data_classes.h"
#include "dataio/registration_rows.h"
#include "datatables/table_components.h"
#include "fileio/file_wizards.h"
#include "platform/registry.h"

namespace dataio {

namespace {

// The libraries whose components this module serves: their rows, and the markers each writes
// once its classes are registered (none when null).
struct DataIORowSource {
  DataIORowsFn rows;
  bool (*markers)();
};

constexpr DataIORowSource kDataIORowSources[] = {
    {data_component_rows, nullptr},
    {table_io_rows, register_table_component_markers},
    {file_io_rows, fileio::register_file_component_keys},
};

bool write_data_io_key(const std::string& path, const char* name, const std::string& text) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return false;
  const LONG rc = RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                 static_cast<DWORD>(text.size() + 1));
  RegCloseKey(key);
  return rc == ERROR_SUCCESS;
}

std::string data_io_typelib_key() { return "TypeLib\\" + ts::format_guid(LIBID_LWDATAIOLib); }

bool register_control_row(const DataIOClassRow& row) {
  const std::string base = "CLSID\\" + ts::format_guid(row.entry.clsid);
  return write_data_io_key(base + "\\Control", nullptr, "") &&
         write_data_io_key(base + "\\MiscStatus", nullptr, "0") &&
         write_data_io_key(base + "\\MiscStatus\\1", nullptr, std::to_string(row.misc_status)) &&
         write_data_io_key(base + "\\ToolboxBitmap32", nullptr, std::to_string(row.toolbox_bitmap)) &&
         write_data_io_key(base + "\\TypeLib", nullptr, ts::format_guid(LIBID_LWDATAIOLib)) &&
         write_data_io_key(base + "\\Version", nullptr, kDataIOTypeLibVersion) &&
         TsxAddCtrlFlagsKey(row.entry.prog_id, 0, 7) &&
         (row.tsx_name_key == nullptr || TsxAddTsxKey(row.entry.prog_id, row.tsx_name_key, 7));
}

}  // namespace

const std::vector<DataIOClassRow>& data_io_rows() {
  static const std::vector<DataIOClassRow> rows = [] {
    std::vector<DataIOClassRow> all;
    for (const DataIORowSource& source : kDataIORowSources)
      for (const DataIOClassRow& row : source.rows()) all.push_back(row);
    return all;
  }();
  return rows;
}

const std::vector<ts::ClassEntry>& data_io_class_entries() {
  static const std::vector<ts::ClassEntry> entries = [] {
    std::vector<ts::ClassEntry> all;
    for (const DataIOClassRow& row : data_io_rows()) all.push_back(row.entry);
    return all;
  }();
  return entries;
}

HRESULT register_data_io_rows(std::span<const DataIOClassRow> rows, const void* address) {
  const std::string lib = data_io_typelib_key();
  if (!write_data_io_key(lib, nullptr, "LWDataIO Control Library") ||
      !write_data_io_key(lib + "\\" + kDataIOTypeLibVersion, nullptr, "LWDataIO Control Library"))
    return SELFREG_E_TYPELIB;
  std::vector<ts::ClassEntry> entries;
  for (const DataIOClassRow& row : rows) entries.push_back(row.entry);
  if (FAILED(ts::server_register(entries, address))) return SELFREG_E_CLASS;
  for (const DataIOClassRow& row : rows)
    if (row.control && !register_control_row(row)) return SELFREG_E_CLASS;
  for (const DataIORowSource& source : kDataIORowSources)
    if (source.markers != nullptr && !source.markers()) return SELFREG_E_CLASS;
  return S_OK;
}

HRESULT unregister_data_io_rows(std::span<const DataIOClassRow> rows) {
  const std::string lib = data_io_typelib_key();
  const LONG version_rc = RegDeleteKeyA(HKEY_CLASSES_ROOT, (lib + "\\" + kDataIOTypeLibVersion).c_str());
  const LONG lib_rc = RegDeleteKeyA(HKEY_CLASSES_ROOT, lib.c_str());
  if ((version_rc != ERROR_SUCCESS && version_rc != ERROR_FILE_NOT_FOUND) ||
      (lib_rc != ERROR_SUCCESS && lib_rc != ERROR_FILE_NOT_FOUND))
    return SELFREG_E_TYPELIB;
  std::vector<ts::ClassEntry> entries;
  for (const DataIOClassRow& row : rows) entries.push_back(row.entry);
  return FAILED(ts::server_unregister(entries)) ? SELFREG_E_CLASS : S_OK;
}

}  // namespace dataio
