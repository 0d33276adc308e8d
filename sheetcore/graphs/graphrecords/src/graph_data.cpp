#include "graphs/graph_data.h"

#include "sheetcore/class_catalogue.h"

TS_IMPLEMENT_CATALOGUED(graphData, tsObject, 0);

graphData* graphData::find_or_add(uint32_t) { return nullptr; }

namespace {
thread_local uint64_t t_records_read = 0;
}  // namespace

void graphData::readPost(tsArchive&, uint16_t) { read_stamp_ = ++t_records_read; }

std::unique_ptr<graphData> read_owned_graph_record(tsArchive& ar, const tsRuntimeClass* expected) {
  const uint64_t before = t_records_read;
  tsObject* object = ar.ReadObject(expected);
  if (object == nullptr) return nullptr;
  // Every class derived from graphData stamps itself as it is read.
  auto* record = static_cast<graphData*>(object);
  if (record->read_stamp() <= before) throw tsSerialException(tsSerialException::WRONG_REFERENCE);
  return std::unique_ptr<graphData>(record);
}

void graphData::read_base_part(tsArchive& ar) {
  const tsBasePartSchema base(ar, &graphData::tsclassgraphData);
  ar >> type;
}

void graphData::write_base_part(tsArchive& ar) const {
  const tsBasePartSchema base(ar, &graphData::tsclassgraphData);
  ar << type;
}

void graphData::read_data(tsArchive& ar) { read_base_part(ar); }

void graphData::write_data(tsArchive& ar) const { write_base_part(ar); }
