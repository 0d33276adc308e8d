// The body of an include region: the common part and the place of the included worksheet; a
// region read joins the document being read.
#include <memory>

#include "sheetcore/class_catalogue.h"
#include "sheetcore/document.h"
#include "sheetcore/picture_serial.h"
#include "sheetcore/region_attribute.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/serial_made.h"
#include "sheetcore/shared_reads.h"

TS_IMPLEMENT_CATALOGUED_MADE(Include, "Include", docRegion, 0, RegionObj<Include>::create());

void Include::write70(tsArchive& ar, uint16_t version) const {
  docRegion::write70(ar, version);
  SerialLocator where;
  if (const docRegionAttribute* link = RegionAttribute(0)) where.place = link->command();
  write_temporary(ar, where);
}

void Include::read70(tsArchive& ar, uint16_t version) {
  docRegion::read70(ar, version);
  if (std::shared_ptr<SerialLocator> where =
          shared_read(static_cast<SerialLocator*>(ar.ReadObject(&SerialLocator::tsclassSerialLocator))))
    keep_read_part(where);
  if (docDocument* doc = ar.getDocument()) setParent(doc);
}
