#include "display/numerical_format.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "display/dim_format.h"
#include "display/message_layout.h"

namespace {

char g_imaginary = 'i';

// Bit position and width of each packed field, by field number (-1: no such field).
struct FieldBits {
  int shift, width, high;
};
constexpr FieldBits FIELDS[15] = {
    {14, 2, 3},  {0, 4, 15}, {4, 4, 15},  {8, 6, 63}, {-1, 0, 0}, {-1, 0, 0}, {-1, 0, 0},
    {16, 1, 1},  {17, 2, 2}, {19, 1, 1},  {20, 1, 1}, {21, 1, 1}, {22, 4, 7}, {26, 1, 1},
    {27, 4, 15},
};

const FieldBits* field_bits(int field) {
  if (field < 0 || field > 14 || FIELDS[field].shift < 0) return nullptr;
  return &FIELDS[field];
}

int field_value(uint32_t word, const FieldBits& f) {
  return static_cast<int>((word >> f.shift) & ((1u << f.width) - 1));
}

void get(uint32_t word, int* out, int field) {
  if (out) unpack_format_field(word, out, field);
}


}  // namespace

char imaginary_unit_letter() { return g_imaginary; }
void set_imaginary_unit_letter(char c) { g_imaginary = c; }
void reset_imaginary_unit_letter() { g_imaginary = 'i'; }

int clamp_int(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

int radix_letter_code(char letter) {
  switch (std::tolower(static_cast<unsigned char>(letter))) {
    case 'b': return 0;
    case 'h': return 3;
    case 'o': return 2;
    default: return 1;
  }
}

void unpack_format_field(uint32_t word, int* value, int field) {
  const FieldBits* f = field_bits(field);
  if (!value || !f) return;
  if (word == 0) word = 1;
  const int v = field_value(word, *f);
  *value = field == FMT_RADIX ? "bdoh"[v] : v;
}

void unpack_radix_letter(uint32_t word, char* letter, int mode) {
  if (mode != 0 || !letter) return;
  int v = 'd';
  unpack_format_field(word, &v, FMT_RADIX);
  *letter = static_cast<char>(v);
}

void pack_format_field(uint32_t* word, int value, int field) {
  const FieldBits* f = field_bits(field);
  if (!word || !f) return;
  const int v = field == FMT_RADIX ? radix_letter_code(static_cast<char>(value))
                                   : clamp_int(value, 0, f->high);
  const uint32_t mask = ((1u << f->width) - 1) << f->shift;
  *word = (*word & ~mask) | ((static_cast<uint32_t>(v) << f->shift) & mask);
}

void unpack_format_word(uint32_t word, const format_word_fields& out) {
  unpack_radix_letter(word, out.radix, 0);
  get(word, out.complex_tol, FMT_COMPLEX_TOL);
  get(word, out.threshold, FMT_THRESHOLD);
  get(word, out.display_precision, FMT_PRECISION);
  get(word, out.trailing_zeros, FMT_TRAILING_ZEROS);
  get(word, out.view_as_matrix, FMT_VIEW_AS_MATRIX);
  get(word, out.expand_nested, FMT_EXPAND_NESTED);
  get(word, out.format_units, FMT_FORMAT_UNITS);
  get(word, out.reduce_units, FMT_REDUCE_UNITS);
  get(word, out.notation, FMT_NOTATION);
  get(word, out.use_mixed_numbers, FMT_MIXED_NUMBERS);
  get(word, out.fraction_precision, FMT_FRACTION_PRECISION);
}

void pack_format_word(uint32_t* word, char radix, int complex_tol, int threshold,
                      int display_precision, int trailing_zeros, int view_as_matrix,
                      int expand_nested, int format_units, int reduce_units, int notation,
                      int use_mixed_numbers, int fraction_precision) {
  pack_format_field(word, display_precision, FMT_PRECISION);
  pack_format_field(word, threshold, FMT_THRESHOLD);
  pack_format_field(word, complex_tol, FMT_COMPLEX_TOL);
  pack_format_field(word, radix, FMT_RADIX);
  pack_format_field(word, trailing_zeros, FMT_TRAILING_ZEROS);
  pack_format_field(word, view_as_matrix, FMT_VIEW_AS_MATRIX);
  pack_format_field(word, expand_nested, FMT_EXPAND_NESTED);
  pack_format_field(word, format_units, FMT_FORMAT_UNITS);
  pack_format_field(word, reduce_units, FMT_REDUCE_UNITS);
  pack_format_field(word, notation, FMT_NOTATION);
  pack_format_field(word, use_mixed_numbers, FMT_MIXED_NUMBERS);
  pack_format_field(word, fraction_precision, FMT_FRACTION_PRECISION);
}

void set_fraction_defaults(uint32_t* word) {
  pack_format_field(word, 0, FMT_MIXED_NUMBERS);
  pack_format_field(word, 12, FMT_FRACTION_PRECISION);
}

namespace {

// Unsigned fields stored into an int without wrapping to a negative value.
int as_int(uint32_t v) { return static_cast<int>(std::min<uint32_t>(v, 0x7FFFFFFF)); }

}  // namespace

uint32_t pack_numerical_format(const NumericalFormat& f) {
  uint32_t word = 0;
  pack_format_word(&word, f.GetRadix(), as_int(f.GetComplexTol()), as_int(f.GetThreshold()),
                   as_int(f.GetDisplayPrecision()), as_int(f.GetTrailingZeros()),
                   as_int(f.GetViewAsMatrix()), f.GetExpandNested(), f.GetFormatUnits(),
                   f.GetReduceUnits(), f.GetNotation(), f.GetUseMixedNumbers(),
                   as_int(f.GetFractionPrecision()));
  return word;
}

uint32_t parse_local_format(const char* text, uint32_t current_word, int* fields) {
  // The parse buffers start from the current local settings.
  char radix = 'd';
  int ctol = 10, thr = 3, prec = 3, tz = 0, vam = 0;
  if (current_word != 0) {
    format_word_fields out;
    out.radix = &radix, out.complex_tol = &ctol, out.threshold = &thr;
    out.display_precision = &prec, out.trailing_zeros = &tz, out.view_as_matrix = &vam;
    unpack_format_word(current_word, out);
  }
  const LayoutField f[] = {LayoutField::letter(&radix), LayoutField::of(&ctol), LayoutField::of(&thr),
                           LayoutField::of(&prec),  LayoutField::of(&tz),   LayoutField::of(&vam)};
  const int n = scan_message_layout("localFormStr", text, f);
  if (fields) *fields = n;
  uint32_t word = 0;
  pack_format_word(&word, radix, ctol, thr, prec, tz, vam, 0, 0, 0, 0, 0, 12);
  return word;
}

void NumericalFormat::SetFormat(uint32_t word) {
  int v[11] = {};
  char r = radix;
  format_word_fields out;
  out.radix = &r, out.complex_tol = &v[0], out.threshold = &v[1], out.display_precision = &v[2];
  out.trailing_zeros = &v[3], out.view_as_matrix = &v[4], out.expand_nested = &v[5];
  out.format_units = &v[6], out.reduce_units = &v[7], out.notation = &v[8];
  out.use_mixed_numbers = &v[9], out.fraction_precision = &v[10];
  unpack_format_word(word, out);
  radix = r;
  complex_tol = static_cast<uint32_t>(v[0]);
  threshold = static_cast<uint32_t>(v[1]);
  display_precision = static_cast<uint32_t>(v[2]);
  trailing_zeros = static_cast<uint32_t>(v[3]);
  view_as_matrix = static_cast<uint32_t>(v[4]);
  expand_nested = v[5];
  format_units = v[6];
  reduce_units = v[7];
  notation = static_cast<uint16_t>(v[8]);
  use_mixed_numbers = v[9];
  fraction_precision = static_cast<uint32_t>(v[10]);
  imaginary = g_imaginary;
}

void NumericalFormat::SetGlobalNumericalFormat(const NumericalFormat& other) {
  *this = other;
  g_imaginary = other.imaginary;
}

int NumericalFormat::SetGlobalNumericalFormat(const char* text, dim_format* dims) {
  if (!text) return 0;
  while (*text && std::isspace(static_cast<unsigned char>(*text))) ++text;
  // The buffers start from the current values (and the document's names), never undefined.
  char r = radix, im = dim_char;
  int ctol = as_int(complex_tol), thr = as_int(threshold), zt = as_int(zero_tol);
  int prec = as_int(display_precision), tz = as_int(trailing_zeros), vam = 7777;
  char names[8][DIM_NAME_SIZE] = {};
  if (dims)
    for (int i = 0; i < 8; ++i) {
      const char* name = dims->get_dimension_name(i);
      std::memcpy(names[i], name, strnlen(name, DIM_NAME_SIZE - 1));
    }
  const LayoutField all[] = {
      LayoutField::letter(&r),        LayoutField::of(&ctol),     LayoutField::letter(&im),
      LayoutField::of(&thr),      LayoutField::of(&zt),       LayoutField::of(&prec),
      LayoutField::of(names[0]),  LayoutField::of(names[1]),  LayoutField::of(names[2]),
      LayoutField::of(names[3]),  LayoutField::of(names[4]),  LayoutField::of(&tz),
      LayoutField::of(&vam),      LayoutField::of(names[5]),  LayoutField::of(names[6]),
      LayoutField::of(names[7])};
  const int n = scan_message_layout("globalFormDimStr", text, all);
  if (n == 6 || n == 10) {
    names[4][0] = '\0';
    tz = 0;
    vam = 1;
  }
  if (n == 8) {
    const LayoutField plain[] = {LayoutField::letter(&r),   LayoutField::of(&ctol),
                                 LayoutField::letter(&im),  LayoutField::of(&thr),
                                 LayoutField::of(&zt),  LayoutField::of(&prec),
                                 LayoutField::of(&tz),  LayoutField::of(&vam)};
    scan_message_layout("globalFormStr", text, plain);
  }
  if (vam < 0 || vam > 2) vam = 1;
  radix = r;
  complex_tol = static_cast<uint32_t>(clamp_int(ctol, 0, 63));
  threshold = static_cast<uint32_t>(clamp_int(thr, 0, 15));
  display_precision = static_cast<uint32_t>(clamp_int(prec, 0, 15));
  zero_tol = static_cast<uint32_t>(clamp_int(zt, 0, 63));
  trailing_zeros = static_cast<uint32_t>(clamp_int(tz, 0, 1));
  view_as_matrix = static_cast<uint32_t>(vam);
  imaginary = dim_char = im;
  g_imaginary = im;
  use_mixed_numbers = 0;
  if (dims && (n == 10 || n == 12 || n == 15)) {
    const LayoutField five[] = {LayoutField::of(names[0]), LayoutField::of(names[1]),
                                LayoutField::of(names[2]), LayoutField::of(names[3]),
                                LayoutField::of(names[4])};
    dims->set_dimension_names_cmd(format_message_layout("dimenStrENG", five).c_str());
  }
  return n;
}
