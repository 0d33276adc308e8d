// The base of the graph format and plot data records: a record type and the virtual
// operations the 3-D plot data list answers (find-or-add by type, the list of records).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "sheetcore/archive.h"

enum GraphRecordType : uint32_t { GRAPH_DATA = 0, XYZ_TRACE_DATA = 1, GRIDDER_DATA = 2,
                                  BAR_DATA = 3 };

class graphData : public tsObject {
  TS_DECLARE_SERIAL(graphData)

 public:
  graphData() = default;
  explicit graphData(uint32_t record_type) : type(record_type) {}
  // A copy is not the record an archive made.
  graphData(const graphData& other) : tsObject(), type(other.type) {}
  graphData& operator=(const graphData& other) {
    type = other.type;
    return *this;
  }

  // The first record of a type, created when missing; null except for the 3-D data list.
  virtual graphData* find_or_add(uint32_t record_type);
  // The data records; null except for the 3-D data list.
  virtual std::vector<std::unique_ptr<graphData>>* data_records() { return nullptr; }
  // The archive bodies behind `read` and `write`.
  virtual void read_data(tsArchive& ar);
  virtual void write_data(tsArchive& ar) const;

  void read(tsArchive& ar, uint16_t) override { read_data(ar); }
  void write(tsArchive& ar, uint16_t) const override { write_data(ar); }

  // Stamps each record as the archive makes it, so that a reader can tell a new record from a
  // back reference to one read before.
  void readPost(tsArchive&, uint16_t) override;
  uint64_t read_stamp() const { return read_stamp_; }

  uint32_t type = GRAPH_DATA;

 protected:
  // The base part in the base's schema: the record type.
  void read_base_part(tsArchive& ar);
  void write_base_part(tsArchive& ar) const;

 private:
  uint64_t read_stamp_ = 0;
};
TS_SERIAL_READ_OPERATORS(graphData)

// Reads a reference to a record that the reader then owns: null, or a new record of
// `expected` (graphData or a class derived from it). A back reference to a record read before (a file naming one record from two
// owners, or a record from itself) throws tsSerialException 2, freeing nothing.
std::unique_ptr<graphData> read_owned_graph_record(tsArchive& ar, const tsRuntimeClass* expected);
