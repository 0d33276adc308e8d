#include "textdata/text_points.h"

#include "sheetcore/class_catalogue.h"

TS_IMPLEMENT_CATALOGUED(InsertPoint, tsObject, 0);
TS_IMPLEMENT_CATALOGUED(SelectRange, tsObject, 0);

void InsertPoint::write(tsArchive& ar, uint16_t) const { ar << pos << x << y << height; }
void InsertPoint::read(tsArchive& ar, uint16_t) { ar >> pos >> x >> y >> height; }

void SelectRange::write(tsArchive& ar, uint16_t) const {
  ar << flags;
  ar << static_cast<const tsObject&>(start);
  ar << static_cast<const tsObject&>(end);
}

void SelectRange::read(tsArchive& ar, uint16_t) {
  ar >> flags;
  ar >> start;
  ar >> end;
}
