// A set of regions cut out of a document for the clipboard or a drag ("MarkedRegions"): the
// set's box, the count and one reference per region. Reading moves the regions to a target
// point and merges them, unless one would land on a locked area.
#pragma once

#include <cstdint>

#include "sheetcore/archive.h"
#include "sheetcore/geometry.h"

class docDocument;

class Serial_MarkedRegions : public tsObject {
  TS_DECLARE_SERIAL(Serial_MarkedRegions)
 public:
  enum Mode { all_regions, marked_only };

  Serial_MarkedRegions() = default;
  Serial_MarkedRegions(docDocument* document, shpPoint target, Mode mode)
      : document(document), target(target), mode(mode) {}

  docDocument* document = nullptr;
  shpPoint target;
  Mode mode = marked_only;
  // After reading: the regions merged into the document (0 when the set was refused).
  int inserted = 0;

  void read(tsArchive& ar, uint16_t version) override;
  void write(tsArchive& ar, uint16_t version) const override;
};
TS_SERIAL_READ_OPERATORS(Serial_MarkedRegions)
