// The laid-out lines of a text region: one run per line, each carrying a line-wrap record.
#pragma once

#include "textdata/range_map.h"

class WrapData : public RangeData {
  TS_DECLARE_SERIAL(WrapData)
 public:
  enum : int32_t { CHANGED = 0x1, DIRTY = 0x2, KEEP_CLEAN = 0x10 };
  WrapData() = default;
  WrapData(const WrapData& other) : RangeData() {
    for (int k = 0; k < 10; ++k) v[k] = other.v[k];
    flags = other.flags;
  }

  RangeData* clone() const override { return new WrapData(*this); }
  // The same values with the flags of both.
  WrapData* clone_merged(const WrapData* other) const;
  RangeData* overlay(const RangeData*) const override { return clone(); }
  RangeData* make_default() const override { return new WrapData; }
  // V2 is not compared; a record marked changed differs from every other.
  int differs(const RangeData* other) const override;
  void mark_changed() override { flags |= CHANGED; }
  void mark_next_changed() override {}
  void mark_dirty() {
    if ((flags & KEEP_CLEAN) == 0) flags |= DIRTY;
  }
  // Adds the other record's V6 - V5 to this record's V6.
  void carry_over(const WrapData* other);
  void absorb(const RangeData* removed) override { carry_over(dynamic_cast<const WrapData*>(removed)); }

  void read(tsArchive& ar, uint16_t version) override;
  void write(tsArchive& ar, uint16_t version) const override;

  int32_t v[10] = {};  // V1 start, V3 length, V5 and V6 a pair; the rest are the layout's
  int32_t flags = 0;
};
TS_SERIAL_READ_OPERATORS(WrapData)

class WrapMap : public RangeMap {
  TS_DECLARE_SERIAL(WrapMap)
 public:
  WrapMap();
  // One all-zero record over the text's length.
  void reset(int32_t length);

  void read(tsArchive& ar, uint16_t version) override;
  void write(tsArchive& ar, uint16_t version) const override;

 protected:
  bool run_fits(const RangeElem& run) const override;
};
TS_SERIAL_READ_OPERATORS(WrapMap)
