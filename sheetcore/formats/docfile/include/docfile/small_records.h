// The small records a worksheet body embeds: the number format in its three layouts, the
// dimension names, the math font styles, the saved object state and the engine record of
// the oldest binary layout. Each stored class wraps the document's own object.
#pragma once

#include <cstdint>
#include <string>

#include "display/dim_format.h"
#include "display/font_styles.h"
#include "display/numerical_format.h"
#include "sheetcore/archive.h"
#include "sheetcore/geometry.h"

// Serial errors of the small records.
enum SmallRecordError : int32_t {
  NULL_REGION = 4,          // a null reference in a region list
  BAD_GRID_UNITS = 9,       // stored grid units that cannot rescale
  TOO_MANY_DIM_NAMES = 16,  // a dimension format of more than 8 names
};

// Stored as "NumericalFormat": 30600 `write70`, 30800 `write80`, later `write90`; reading by
// the archive's generation and the class schema. Fields a schema lacks keep their values.
class SerialNumericalFormat : public tsObject {
  TS_SMALL_RECORD(SerialNumericalFormat)
  SerialNumericalFormat() = default;
  explicit SerialNumericalFormat(const NumericalFormat& f) : format(f) {}
  NumericalFormat format;

  void read70(tsArchive& ar);
  void write70(tsArchive& ar) const;
  void read80(tsArchive& ar);
  void write80(tsArchive& ar) const;
  void read90(tsArchive& ar);
  void write90(tsArchive& ar, uint16_t version) const;
};
TS_SERIAL_READ_OPERATORS(SerialNumericalFormat)

// Stored as "dim_format": u32 count (8 written, above 8 refused with 16), the names as
// bounded strings of 41, i32 display mode.
class SerialDimFormat : public tsObject {
  TS_SMALL_RECORD(SerialDimFormat)
  static constexpr uint32_t kNames = 8;
  SerialDimFormat() = default;
  explicit SerialDimFormat(const dim_format& d) : dims(d) {}
  dim_format dims;

};
TS_SERIAL_READ_OPERATORS(SerialDimFormat)

// Stored as "font_style": eleven i32, flags(has name), the name, the face (bounded 64).
class SerialFontStyle : public tsObject {
  TS_SMALL_RECORD(SerialFontStyle)
  static constexpr uint32_t kFaceLimit = 64;
  font_style style;

};
TS_SERIAL_READ_OPERATORS(SerialFontStyle)

// Stored as "font_style_list": u32 17 and styles 0 to 16 embedded; a read list of n styles
// fills styles 0 to n-1 and leaves the others.
class SerialFontStyleList : public tsObject {
  TS_SMALL_RECORD(SerialFontStyleList)
  static constexpr uint32_t kWritten = 17;
  SerialFontStyleList() = default;
  explicit SerialFontStyleList(const font_style_list& l) : styles(l) {}
  font_style_list styles;

};
TS_SERIAL_READ_OPERATORS(SerialFontStyleList)

// How a worksheet shows itself as an embedded object; only extent and origin are stored
// (extent x, extent y, origin x, origin y).
class tsDocumentObjectState : public tsObject {
  TS_SMALL_RECORD(tsDocumentObjectState)
  shpPoint origin{0, 0};
  shpPoint extent{240, 180};
  int32_t state_flag = 1;
  int32_t item_num = 1, item_den = 1;
  int32_t natural_num = 1, natural_den = 1;
  uint32_t rects_changed = 0;
  int32_t last_x = 0, last_y = 0;

};
TS_SERIAL_READ_OPERATORS(tsDocumentObjectState)

// Stored as "SerialAnyval": a flag word; bit 0 a real part, bit 1 an imaginary part, else
// bit 18 an integer and an optional text.
class Serial_Anyval : public tsObject {
  TS_SMALL_RECORD(Serial_Anyval)
  static constexpr uint32_t kReal = 0x1, kImaginary = 0x2, kInteger = 0x40000;
  uint32_t flags = kReal;
  double real = 0, imaginary = 0;
  int32_t integer = 0;
  bool has_text = false;
  std::string text;

  void set_real(double v) {
    flags = kReal;
    real = v;
  }

};
TS_SERIAL_READ_OPERATORS(Serial_Anyval)

// The engine's built-in settings in the oldest binary layout: option 1 and five entries
// (PRNPRECISION, PRNCOLWIDTH, ORIGIN, TOL, an unused real).
class BuiltIns : public tsObject {
  TS_SMALL_RECORD(BuiltIns)
  static constexpr int kEntries = 5;
  enum Entry { PRNPRECISION = 0, PRNCOLWIDTH = 1, ORIGIN = 2, TOL = 3 };
  BuiltIns();
  uint32_t option1 = 1;
  Serial_Anyval entries[kEntries];

};
TS_SERIAL_READ_OPERATORS(BuiltIns)

// Stored as "units_class": the unit system.
class SerialUnitsClass : public tsObject {
  TS_SMALL_RECORD(SerialUnitsClass)
  int32_t unit_system = 0;

};
TS_SERIAL_READ_OPERATORS(SerialUnitsClass)

// Stored as "ComputeEngine": the built-ins record and the units record, embedded.
class ComputeEngine : public tsObject {
  TS_SMALL_RECORD(ComputeEngine)
  BuiltIns builtins;
  SerialUnitsClass units;

};
TS_SERIAL_READ_OPERATORS(ComputeEngine)

