// Insertion points and selections of text as the archive carries them.
#pragma once

#include "sheetcore/archive.h"

class InsertPoint : public tsObject {
  TS_DECLARE_SERIAL(InsertPoint)
 public:
  InsertPoint() = default;
  InsertPoint(int32_t pos, int32_t x, int32_t y, int32_t height) : pos(pos), x(x), y(y), height(height) {}
  InsertPoint(const InsertPoint& o) : tsObject(), pos(o.pos), x(o.x), y(o.y), height(o.height) {}
  InsertPoint& operator=(const InsertPoint& o) {
    pos = o.pos, x = o.x, y = o.y, height = o.height;
    return *this;
  }
  bool differs(const InsertPoint& o) const {
    if (pos != -1 && o.pos != -1 && pos != o.pos) return true;
    return y != o.y || x != o.x;
  }

  void read(tsArchive& ar, uint16_t version) override;
  void write(tsArchive& ar, uint16_t version) const override;

  int32_t pos = 0, x = 0, y = 0, height = 0;
};
TS_SERIAL_READ_OPERATORS(InsertPoint)

class SelectRange : public tsObject {
  TS_DECLARE_SERIAL(SelectRange)
 public:
  enum : int32_t { COLLAPSED = 1, START_MOVES = 2, END_MOVES = 4 };
  SelectRange() = default;
  SelectRange(const SelectRange& o) : tsObject(), start(o.start), end(o.end), flags(o.flags) {}
  SelectRange& operator=(const SelectRange& o) {
    start = o.start, end = o.end, flags = o.flags;
    return *this;
  }
  void set(const InsertPoint& s, const InsertPoint& e, int32_t f) {
    start = s;
    end = e;
    flags = s.differs(e) ? f : COLLAPSED;
  }

  void read(tsArchive& ar, uint16_t version) override;
  void write(tsArchive& ar, uint16_t version) const override;

  InsertPoint start, end;
  int32_t flags = COLLAPSED;
};
TS_SERIAL_READ_OPERATORS(SelectRange)
