#include "display/numerical_format.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <type_traits>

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

// The packed settings besides the radix, each with its field.
#define TS_FORMAT_WORD_NUMBERS(X)                                                            \
  X(complex_tol, FMT_COMPLEX_TOL) X(threshold, FMT_THRESHOLD) X(display_precision, FMT_PRECISION) \
  X(trailing_zeros, FMT_TRAILING_ZEROS) X(view_as_matrix, FMT_VIEW_AS_MATRIX)                 \
  X(expand_nested, FMT_EXPAND_NESTED) X(format_units, FMT_FORMAT_UNITS)                        \
  X(reduce_units, FMT_REDUCE_UNITS) X(notation, FMT_NOTATION)                                  \
  X(use_mixed_numbers, FMT_MIXED_NUMBERS) X(fraction_precision, FMT_FRACTION_PRECISION)

// Settings as int; unsigned 32-bit ones without wrapping to a negative value.
template <class T>
int as_int(T v) {
  if constexpr (std::is_same_v<T, uint32_t>) return static_cast<int>(std::min<uint32_t>(v, 0x7FFFFFFF));
  else return v;
}

template <class T>
void unpack_into(uint32_t word, T& member, int field) {
  int v = 0;
  unpack_format_field(word, &v, field);
  member = static_cast<T>(v);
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

format_word_fields unpack_format_word(uint32_t word) {
  format_word_fields f;
  unpack_radix_letter(word, &f.radix, 0);
#define TS_UNPACK(member, field) unpack_into(word, f.member, field);
  TS_FORMAT_WORD_NUMBERS(TS_UNPACK)
#undef TS_UNPACK
  return f;
}

void pack_format_word(uint32_t* word, const format_word_fields& f) {
  pack_format_field(word, f.radix, FMT_RADIX);
#define TS_PACK(member, field) pack_format_field(word, as_int(f.member), field);
  TS_FORMAT_WORD_NUMBERS(TS_PACK)
#undef TS_PACK
}

void set_fraction_defaults(uint32_t* word) {
  pack_format_field(word, 0, FMT_MIXED_NUMBERS);
  pack_format_field(word, 12, FMT_FRACTION_PRECISION);
}

uint32_t pack_numerical_format(const NumericalFormat& f) {
  uint32_t word = 0;
  pack_format_word(&word, f.word_);
  return word;
}

uint32_t parse_local_format(const char* text, uint32_t current_word, int* fields) {
  // The text holds the first six settings, read over the current ones; the others take their
  // defaults.
  const format_word_fields current = current_word != 0 ? unpack_format_word(current_word) : format_word_fields{};
  char radix = current.radix;
  int ctol = as_int(current.complex_tol), thr = as_int(current.threshold);
  int prec = as_int(current.display_precision), tz = as_int(current.trailing_zeros);
  int vam = as_int(current.view_as_matrix);
  const LayoutField f[] = {LayoutField::letter(&radix), LayoutField::of(&ctol), LayoutField::of(&thr),
                           LayoutField::of(&prec),  LayoutField::of(&tz),   LayoutField::of(&vam)};
  const int n = scan_message_layout("localFormStr", text, f);
  if (fields) *fields = n;
  uint32_t word = 0;
  pack_format_word(&word, format_word_fields{});
  pack_format_field(&word, radix, FMT_RADIX);
  pack_format_field(&word, ctol, FMT_COMPLEX_TOL);
  pack_format_field(&word, thr, FMT_THRESHOLD);
  pack_format_field(&word, prec, FMT_PRECISION);
  pack_format_field(&word, tz, FMT_TRAILING_ZEROS);
  pack_format_field(&word, vam, FMT_VIEW_AS_MATRIX);
  return word;
}

void NumericalFormat::SetFormat(uint32_t word) {
  word_ = unpack_format_word(word);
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
  char r = word_.radix, im = dim_char;
  int ctol = as_int(word_.complex_tol), thr = as_int(word_.threshold), zt = as_int(zero_tol);
  int prec = as_int(word_.display_precision), tz = as_int(word_.trailing_zeros), vam = 7777;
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
  word_.radix = r;
  word_.complex_tol = static_cast<uint32_t>(clamp_int(ctol, 0, 63));
  word_.threshold = static_cast<uint32_t>(clamp_int(thr, 0, 15));
  word_.display_precision = static_cast<uint32_t>(clamp_int(prec, 0, 15));
  zero_tol = static_cast<uint32_t>(clamp_int(zt, 0, 63));
  word_.trailing_zeros = static_cast<uint32_t>(clamp_int(tz, 0, 1));
  word_.view_as_matrix = static_cast<uint32_t>(vam);
  imaginary = dim_char = im;
  g_imaginary = im;
  word_.use_mixed_numbers = 0;
  if (dims && (n == 10 || n == 12 || n == 15)) {
    const LayoutField five[] = {LayoutField::of(names[0]), LayoutField::of(names[1]),
                                LayoutField::of(names[2]), LayoutField::of(names[3]),
                                LayoutField::of(names[4])};
    dims->set_dimension_names_cmd(format_message_layout("dimenStrENG", five).c_str());
  }
  return n;
}

#undef TS_FORMAT_WORD_NUMBERS
