#include "textdata/wrap_map.h"

#include "sheetcore/class_catalogue.h"

TS_IMPLEMENT_CATALOGUED(WrapData, RangeData, 1);
TS_IMPLEMENT_CATALOGUED(WrapMap, RangeMap, 0);

WrapData* WrapData::clone_merged(const WrapData* other) const {
  auto* d = new WrapData(*this);
  if (other != nullptr) d->flags |= other->flags;
  return d;
}

int WrapData::differs(const RangeData* other) const {
  if (other == nullptr) {
    for (int k = 0; k < 10; ++k)
      if (k != 1 && v[k] != 0) return 1;
    return 0;
  }
  const auto* o = dynamic_cast<const WrapData*>(other);
  if (o == nullptr || (o->flags & CHANGED) != 0) return 1;
  for (int k = 0; k < 10; ++k)
    if (k != 1 && v[k] != o->v[k]) return 1;
  return 0;
}

void WrapData::carry_over(const WrapData* other) {
  if (other != nullptr) v[5] += other->v[5] - other->v[4];
}

void WrapData::write(tsArchive& ar, uint16_t version) const {
  write_base(ar, version);
  if (layout_for_writing(version) == LayoutGeneration::v70) {
    for (int k = 0; k < 8; ++k) ar << v[k];
    ar << v[9];
    return;
  }
  for (const int32_t x : v) ar << x;
}

void WrapData::read(tsArchive& ar, uint16_t version) {
  read_base(ar, version);
  if (layout_for_reading(version) == LayoutGeneration::v70) {
    for (int k = 0; k < 8; ++k) ar >> v[k];
    ar >> v[9];
    return;
  }
  for (int32_t& x : v) ar >> x;
}

WrapMap::WrapMap() { reset(0); }

void WrapMap::reset(int32_t length) {
  const WrapData zero;
  reset_runs(length, &zero);
}

bool WrapMap::run_fits(const RangeElem& run) const { return dynamic_cast<const WrapData*>(run.data) != nullptr; }

// ---- the run-map accessors of line records

int RangeMap::put_wrap_run(const WrapData& record) {
  const int32_t start = record.v[0], length = record.v[2];
  if (start < 0 || length < 0 || static_cast<int64_t>(start) + length > total_length()) return 0;
  return replace_range(length, &record, start);
}

int RangeMap::current_run(WrapData& out, int32_t position, int bias) {
  if (position != -1 && seek(position, bias) == 0) return 0;
  const auto* d = dynamic_cast<const WrapData*>(cursor()->data);
  if (d == nullptr) return 0;
  for (int k = 0; k < 9; ++k) out.v[k] = d->v[k];
  out.flags = d->flags;
  out.v[0] = cursor_start();
  out.v[2] = cursor()->length;
  return 1;
}

int32_t RangeMap::run_flags(int32_t mask, int32_t position, int bias) {
  const auto* d = dynamic_cast<const WrapData*>(data_at(position, bias));
  return d != nullptr ? d->flags & mask : 0;
}
