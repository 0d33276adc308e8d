#include "docfile/small_records.h"

#include <cstring>

#include "sheetcore/class_catalogue.h"

TS_IMPLEMENT_CATALOGUED_NAMED(SerialNumericalFormat, "NumericalFormat", tsObject, 5, true);
TS_IMPLEMENT_CATALOGUED_NAMED(SerialDimFormat, "dim_format", tsObject, 0, true);
TS_IMPLEMENT_CATALOGUED_NAMED(SerialFontStyle, "font_style", tsObject, 0, true);
TS_IMPLEMENT_CATALOGUED_NAMED(SerialFontStyleList, "font_style_list", tsObject, 0, true);
TS_IMPLEMENT_CATALOGUED(tsDocumentObjectState, tsObject, 0);
TS_IMPLEMENT_CATALOGUED_NAMED(Serial_Anyval, "SerialAnyval", tsObject, 0, true);
TS_IMPLEMENT_CATALOGUED(BuiltIns, tsObject, 2);
TS_IMPLEMENT_CATALOGUED_NAMED(SerialUnitsClass, "units_class", tsObject, 0, true);
TS_IMPLEMENT_CATALOGUED(ComputeEngine, tsObject, 0);

namespace {

template <class T>
T read_as(tsArchive& ar) {
  T v{};
  ar >> v;
  return v;
}

// The fields the 7.0 and 8.0 layouts of the number format share, in their order.
void write_shared_fields(tsArchive& ar, const NumericalFormat& f) {
  ar << f.GetRadix() << f.GetImaginary() << f.GetDimChar();
  ar << f.GetThreshold() << f.GetZeroTol() << f.GetComplexTol() << f.GetDisplayPrecision()
     << f.GetTrailingZeros();
}

void read_shared_fields(tsArchive& ar, NumericalFormat& f) {
  f.SetRadix(read_as<char>(ar));
  f.SetImaginary(read_as<char>(ar));
  f.SetDimChar(read_as<char>(ar));
  f.SetThreshold(read_as<uint32_t>(ar));
  f.SetZeroTol(read_as<uint32_t>(ar));
  f.SetComplexTol(read_as<uint32_t>(ar));
  f.SetDisplayPrecision(read_as<uint32_t>(ar));
  f.SetTrailingZeros(read_as<uint32_t>(ar));
}

}  // namespace

// ---- NumericalFormat

void SerialNumericalFormat::write70(tsArchive& ar) const {
  write_shared_fields(ar, format);
  ar.Write_Bits(format.GetViewAsMatrix() == 1);
}

void SerialNumericalFormat::read70(tsArchive& ar) {
  read_shared_fields(ar, format);
  int matrix = 0;
  ar.Read_Bits(matrix);
  format.SetViewAsMatrix(matrix != 0 ? 1 : 0);
}

void SerialNumericalFormat::write80(tsArchive& ar) const {
  const NumericalFormat& f = format;
  write_shared_fields(ar, f);
  ar << f.GetViewAsMatrix();
  ar.Write_Bits(f.GetExpandNested() != 0, f.GetFormatUnits() != 0, f.GetReduceUnits() != 0);
}

void SerialNumericalFormat::read80(tsArchive& ar) {
  if (ar.GetSchema() == 0) {
    read70(ar);
    return;
  }
  NumericalFormat& f = format;
  read_shared_fields(ar, f);
  f.SetViewAsMatrix(read_as<uint32_t>(ar));
  int expand = 0, units = 0, reduce = 0;
  ar.Read_Bits(expand, units, reduce);
  f.SetExpandNested(expand);
  f.SetFormatUnits(units);
  f.SetReduceUnits(reduce);
}

void SerialNumericalFormat::write90(tsArchive& ar, uint16_t version) const {
  write80(ar);
  const uint16_t schema = ar.GetSchema();
  uint16_t notation = notation_written(format.GetNotation(), version);
  if (schema < 5 && notation == 7) notation = 0;
  ar << notation;
  if (schema > 2) ar << static_cast<int32_t>(format.GetUseMixedNumbers());
  if (schema > 3) ar << static_cast<int32_t>(format.GetFractionPrecision());
}

void SerialNumericalFormat::read90(tsArchive& ar) {
  read80(ar);
  const uint16_t schema = ar.GetSchema();
  if (schema > 1) {
    uint16_t notation = 0;
    ar >> notation;
    format.SetNotation(notation);
  }
  if (schema > 2) format.SetUseMixedNumbers(read_as<int32_t>(ar));
  if (schema > 3) format.SetFractionPrecision(static_cast<uint32_t>(read_as<int32_t>(ar)));
}

void SerialNumericalFormat::read(tsArchive& ar, uint16_t version) {
  if (version >= 30600 && version <= 30602)
    read70(ar);
  else if (version == 30800)
    read80(ar);
  else
    read90(ar);
}

void SerialNumericalFormat::write(tsArchive& ar, uint16_t version) const {
  if (version == 30600)
    write70(ar);
  else if (version == 30800)
    write80(ar);
  else
    write90(ar, version);
}

// ---- dim_format

void SerialDimFormat::read(tsArchive& ar, uint16_t) {
  const uint32_t n = read_as<uint32_t>(ar);
  if (n > kNames) throw tsSerialException(TOO_MANY_DIM_NAMES);
  dim_format read_dims = dims;
  for (uint32_t i = 0; i < n; ++i) {
    char name[DIM_NAME_SIZE] = {};
    ar.Read_String(name, DIM_NAME_SIZE);
    read_dims.set_stored_dimension_name(static_cast<int>(i), name);
  }
  read_dims.set_display_dim(read_as<int32_t>(ar));
  dims = read_dims;
}

void SerialDimFormat::write(tsArchive& ar, uint16_t) const {
  ar << kNames;
  for (uint32_t i = 0; i < kNames; ++i)
    ar.Write_NZString(dims.get_dimension_name(static_cast<int>(i)), DIM_NAME_SIZE - 1);
  ar << static_cast<int32_t>(dims.get_display_dim());
}

// ---- font styles

void SerialFontStyle::write(tsArchive& ar, uint16_t) const {
  const font_style& s = style;
  const int32_t values[11] = {s.height, s.level1_height, s.points,   s.level2_height,
                              s.width,  s.bold,          s.italic,   s.underline,
                              s.charset, s.color_id,     s.rotated};
  for (int32_t v : values) ar << v;
  ar.Write_Bits(!s.name.empty());
  if (!s.name.empty()) ar.Write_String(s.name);
  ar.Write_NZString(s.face, kFaceLimit - 1);
}

void SerialFontStyle::read(tsArchive& ar, uint16_t) {
  font_style& s = style;
  int32_t values[11];
  for (int32_t& v : values) ar >> v;
  s.points = values[2];
  s.bold = values[5];
  s.italic = values[6];
  s.underline = values[7];
  s.charset = values[8];
  s.color_id = values[9];
  s.rotated = values[10];
  s.compute_level_sizes();
  int has_name = 0;
  ar.Read_Bits(has_name);
  if (has_name != 0) s.name = ar.Read_String();
  char face[kFaceLimit] = {};
  ar.Read_String(face, kFaceLimit);
  std::memcpy(s.face, face, sizeof s.face < sizeof face ? sizeof s.face : sizeof face);
  s.face[sizeof s.face - 1] = '\0';
  s.release_fonts();
}

void SerialFontStyleList::write(tsArchive& ar, uint16_t) const {
  ar << kWritten;
  for (uint32_t id = 0; id < kWritten; ++id) {
    SerialFontStyle one;
    one.style = styles[static_cast<int>(id)];
    ar << static_cast<const tsObject&>(one);
  }
}

void SerialFontStyleList::read(tsArchive& ar, uint16_t) {
  const uint32_t n = read_as<uint32_t>(ar);
  if (n > static_cast<uint32_t>(FONT_STYLE_COUNT)) throw tsSerialException(tsSerialException::SHORT_READ);
  for (uint32_t id = 0; id < n; ++id) {
    SerialFontStyle one;
    one.style = styles[static_cast<int>(id)];
    ar >> one;
    styles[static_cast<int>(id)] = one.style;
    if (id == 0) {
      const font_style& s = styles[0];
      const std::string face = s.face;
      styles.set_font_info(0, face.c_str(), s.points, s.bold, s.italic, s.underline, s.color_id);
    }
  }
}

// ---- saved object state

void tsDocumentObjectState::write(tsArchive& ar, uint16_t) const {
  ar << extent.x << extent.y << origin.x << origin.y;
}

void tsDocumentObjectState::read(tsArchive& ar, uint16_t) {
  ar >> extent.x >> extent.y >> origin.x >> origin.y;
}

// ---- engine record of the oldest layout

void Serial_Anyval::write(tsArchive& ar, uint16_t) const {
  ar << flags;
  if ((flags & (kReal | kImaginary)) != 0) {
    if ((flags & kReal) != 0) ar << real;
    if ((flags & kImaginary) != 0) ar << imaginary;
  } else if ((flags & kInteger) != 0) {
    ar << integer;
    ar.Write_Bits(has_text);
    if (has_text) ar.Write_String(text);
  }
}

void Serial_Anyval::read(tsArchive& ar, uint16_t) {
  ar >> flags;
  if ((flags & (kReal | kImaginary)) != 0) {
    if ((flags & kReal) != 0) ar >> real;
    if ((flags & kImaginary) != 0) ar >> imaginary;
  } else if ((flags & kInteger) != 0) {
    ar >> integer;
    int with_text = 0;
    ar.Read_Bits(with_text);
    has_text = with_text != 0;
    if (has_text) text = ar.Read_String();
  }
}

BuiltIns::BuiltIns() {
  entries[PRNPRECISION].set_real(4);
  entries[PRNCOLWIDTH].set_real(8);
  entries[ORIGIN].set_real(0);
  entries[TOL].set_real(0.001);
  entries[4].set_real(0);
}

void BuiltIns::write(tsArchive& ar, uint16_t) const {
  ar << option1;
  for (int i = 0; i < kEntries; ++i) {
    ar << int32_t{0};
    if (i == kEntries - 1) {
      Serial_Anyval zero;
      ar << static_cast<const tsObject&>(zero);
    } else {
      ar << static_cast<const tsObject&>(entries[i]);
    }
  }
}

void BuiltIns::read(tsArchive& ar, uint16_t) {
  const uint16_t schema = ar.GetSchema();
  if (schema != 1 && schema != 2) return;
  ar >> option1;
  const int count = schema == 1 ? kEntries + 1 : kEntries;
  for (int i = 0; i < count; ++i) {
    read_as<int32_t>(ar);
    Serial_Anyval scratch;
    ar >> (i < kEntries - 1 ? entries[i] : scratch);
  }
}

void SerialUnitsClass::write(tsArchive& ar, uint16_t) const { ar << unit_system; }
void SerialUnitsClass::read(tsArchive& ar, uint16_t) { ar >> unit_system; }

void ComputeEngine::write(tsArchive& ar, uint16_t) const {
  ar << static_cast<const tsObject&>(builtins) << static_cast<const tsObject&>(units);
}

void ComputeEngine::read(tsArchive& ar, uint16_t) { ar >> builtins >> units; }
