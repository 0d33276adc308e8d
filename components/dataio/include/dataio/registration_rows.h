// The module's classes as registration rows. Each component library contributes its rows
// through a function; the module registers the rows of every library it serves.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/com_server.h"

namespace dataio {

// Miscellaneous status of the table controls.
inline constexpr uint32_t kDataIOMiscStatus = 0x24191;
// Miscellaneous status of the file read and write controls.
inline constexpr uint32_t kFileIOMiscStatus = 0x20090;

struct DataIOClassRow {
  ts::ClassEntry entry;
  bool control = true;            // a control (markers, status, toolbox) or a property page
  uint32_t toolbox_bitmap = 0;
  const char* tsx_name_key = nullptr;  // the data-flow application's marker; none when null
  uint32_t misc_status = kDataIOMiscStatus;
};

using DataIORowsFn = std::span<const DataIOClassRow> (*)();

// The constant, the inspector and the inspector's property page.
std::span<const DataIOClassRow> data_component_rows();
// The input and output tables, and the file components with their wizards.
std::span<const DataIOClassRow> table_io_rows();
std::span<const DataIOClassRow> file_io_rows();
// Every row the module serves.
const std::vector<DataIOClassRow>& data_io_rows();
const std::vector<ts::ClassEntry>& data_io_class_entries();

// Type library registration; then the classes, their control keys and every library's markers. SELFREG_E_TYPELIB or
// SELFREG_E_CLASS on failure. `address` is any address inside the module.
HRESULT register_data_io_rows(std::span<const DataIOClassRow> rows, const void* address);
HRESULT unregister_data_io_rows(std::span<const DataIOClassRow> rows);

}  // namespace dataio
