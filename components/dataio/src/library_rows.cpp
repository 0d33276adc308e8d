// The rows of the table and file libraries as the module registers them.
#include <vector>

#include "datatables/input_table.h"
#include "datatables/output_table.h"
#include "datatables/table_components.h"
#include "dataio/registration_rows.h"
#include "fileio/file_components.h"
#include "fileio/file_wizards.h"

namespace dataio {

namespace {

struct LibraryRowLook {
  CLSID clsid;
  bool control;
  uint32_t toolbox_bitmap;
  uint32_t misc_status;
};

// The control keys of each class; classes not listed are registered without them.
const LibraryRowLook kLibraryRowLooks[] = {
    {kInputTableClass.clsid, true, 204, kDataIOMiscStatus},
    {kOutputTableClass.clsid, true, 1, kDataIOMiscStatus},
    {fileio::kFileIOReadClass.clsid, true, 118, kFileIOMiscStatus},
    {fileio::kFileIOWriteClass.clsid, true, 102, kFileIOMiscStatus},
};

std::vector<DataIOClassRow> library_rows_of(std::span<const ts::ClassEntry> entries) {
  std::vector<DataIOClassRow> rows;
  for (const ts::ClassEntry& entry : entries) {
    DataIOClassRow row{entry, false, 0, nullptr};
    for (const LibraryRowLook& look : kLibraryRowLooks)
      if (look.clsid == entry.clsid) {
        row.control = look.control;
        row.toolbox_bitmap = look.toolbox_bitmap;
        row.misc_status = look.misc_status;
      }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

std::span<const DataIOClassRow> table_io_rows() {
  static const std::vector<DataIOClassRow> rows = library_rows_of(table_component_rows());
  return rows;
}

std::span<const DataIOClassRow> file_io_rows() {
  static const std::vector<DataIOClassRow> rows = library_rows_of(fileio::file_component_rows());
  return rows;
}

}  // namespace dataio
