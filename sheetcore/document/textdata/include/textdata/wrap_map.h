// The laid-out lines of a text region: one run per line, each carrying a line-wrap record.
// The record's values: start, x (where a measured run begins), length, width, height, shift
// (pending vertical move of the line's image), ascent, left and right indents.
#pragma once

#include "textdata/range_map.h"

class WrapData : public RangeData {
  TS_DECLARE_SERIAL(WrapData)
 public:
  enum : int32_t {
    CHANGED = 0x1,
    DIRTY = 0x2,  // the next line changed: words may move back
    REDRAWN = 0x4,
    REDRAW_ALL = 0x8,
    KEEP_CLEAN = 0x10,  // the line ends with CR or LF
    HARD_END = KEEP_CLEAN,
    WHITE_BREAK = 0x20,
    HYPHEN_BREAK = 0x40,
    TEXT_END = 0x80,
    BREAK_KIND = 0xf0,
    HAS_SUBSCRIPT = 0x100,
    HAS_SUPERSCRIPT = 0x200,
  };
  WrapData() = default;
  WrapData(const WrapData& other) : RangeData() {
    for (int k = 0; k < 10; ++k) v[k] = other.v[k];
    flags = other.flags;
  }
  WrapData& operator=(const WrapData& other) {
    for (int k = 0; k < 10; ++k) v[k] = other.v[k];
    flags = other.flags;
    return *this;
  }

  RangeData* clone() const override { return new WrapData(*this); }
  // The same values with the flags of both.
  WrapData* clone_merged(const WrapData* other) const;
  RangeData* overlay(const RangeData* existing) const override {
    return clone_merged(dynamic_cast<const WrapData*>(existing));
  }
  RangeData* make_default() const override { return new WrapData; }
  // V2 is not compared; a record marked changed differs from every other.
  int differs(const RangeData* other) const override;
  void mark_changed() override { flags |= CHANGED; }
  void mark_next_changed() override { mark_dirty(); }
  void mark_dirty() {
    if ((flags & KEEP_CLEAN) == 0) flags |= DIRTY;
  }
  // Adds the other record's V6 - V5 to this record's V6.
  void carry_over(const WrapData* other);
  void absorb(const RangeData* removed) override { carry_over(dynamic_cast<const WrapData*>(removed)); }

  void read(tsArchive& ar, uint16_t version) override;
  void write(tsArchive& ar, uint16_t version) const override;

  int32_t& start() { return v[0]; }
  int32_t& x() { return v[1]; }
  int32_t& length() { return v[2]; }
  int32_t& width() { return v[3]; }
  int32_t& height() { return v[4]; }
  int32_t& shift() { return v[5]; }
  int32_t& ascent() { return v[6]; }
  int32_t& left() { return v[7]; }
  int32_t& right() { return v[8]; }
  int32_t start() const { return v[0]; }
  int32_t length() const { return v[2]; }
  int32_t end() const { return v[0] + v[2]; }
  int32_t width() const { return v[3]; }
  int32_t height() const { return v[4]; }
  int32_t ascent() const { return v[6]; }
  int32_t left() const { return v[7]; }
  bool has(int32_t bits) const { return (flags & bits) != 0; }

  int32_t v[10] = {};  // V1 start, V3 length, V5 and V6 a pair; the rest are the layout's
  int32_t flags = 0;
};
TS_SERIAL_READ_OPERATORS(WrapData)

class WrapMap : public BasePartMap {
  TS_DECLARE_SERIAL(WrapMap)
 public:
  WrapMap();
  // One all-zero record over the text's length.
  void reset(int32_t length);

 protected:
  bool run_fits(const RangeElem& run) const override;
};
TS_SERIAL_READ_OPERATORS(WrapMap)
