// Persistent classes of the archive fuzz targets: a node that reads a number, a name, a double,
// packed flags, children and one reference by pointer, a fixed text field and a stored block;
// a derived leaf. Every node created is tracked, so the target frees all of them whatever the
// graph (shared children, cycles) and however the read ended.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sheetcore/archive.h"

class FuzzNode : public tsObject {
  TS_DECLARE_SERIAL(FuzzNode)

 public:
  FuzzNode();
  ~FuzzNode() override;
  void read(tsArchive& ar, uint16_t version) override;
  void readPost(tsArchive& ar, uint16_t version) override;
};
TS_SERIAL_READ_OPERATORS(FuzzNode)

class FuzzLeaf : public FuzzNode {
  TS_DECLARE_SERIAL(FuzzLeaf)
};

// Reads an object graph from the archive the way a worksheet reader does: the header, then the
// top object by pointer, then one more in reference form. Frees everything read.
void read_fuzz_archive(ItsArchiveFile* file);
