#include "tsrysheet/shown_values.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "display/number_text.h"
#include "number_text.h"
#include "valuehelpers/value_kinds.h"
#include "values/embedded.h"

namespace tsrysheet {
namespace {

// The exponent's digits raised, as the worksheet draws them: "3" -> "³", "-12" -> "⁻¹²".
std::string superscript(const char* digits) {
  static const char* const kRaised[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
  std::string out;
  for (const char* c = digits; *c != '\0'; ++c) {
    if (*c >= '0' && *c <= '9') out += kRaised[*c - '0'];
    else if (*c == '-') out += "⁻";
    else out += *c;  // a radix letter of the base, kept as it is
  }
  return out;
}

std::string part_text(const NumberParts& p) {
  std::string text = p.mantissa;
  if (p.exponent[0] != '\0') text += std::string(" × ") + p.base + superscript(p.exponent);
  return text;
}

// A power of ten as the table draws it, after the mantissa: "·10⁶".
std::string table_power(const std::string& base, const std::string& exponent) {
  return exponent.empty() ? std::string() : "·" + base + superscript(exponent.c_str());
}

std::string number_in(double re, double im, const ShownForm& form, const tsrycalc::Printing& printing,
                      bool complex_matrix = false) {
  if (form.plain_numbers) return tsrycalc::complex_text(re, im, printing.digits);
  if (form.table) return table_cell_number(re, im, complex_matrix, *form.table);
  return shown_number(re, im, form.format);
}

// A nested array as the worksheet shows it folded: its size, {rows,columns} (a table's cell
// [rows,columns]); a table's string cell in quotes.
std::string element_text(const sAnyval* e, const ShownForm& form, const tsrycalc::Printing& printing) {
  if (is_kind(e, Mat)) {
    const auto* m = as<sMatrix>(e);
    const std::string size = std::to_string(m->data.dims[0]) + "," + std::to_string(m->data.dims[1]);
    return form.table ? "[" + size + "]" : "{" + size + "}";
  }
  if (is_kind(e, Num)) return number_in(as<sComplex>(e)->data.rp, as<sComplex>(e)->data.ip, form, printing);
  if (form.table && is_kind(e, Str)) {
    // The table shows at most 253 characters of a string.
    const char* t = as<sString>(e)->data.val;
    return "\"" + std::string(t != nullptr ? t : "").substr(0, 253) + "\"";
  }
  tsrycalc::Printing inner = printing;
  inner.width = 0;
  return tsrycalc::result_text(e, inner);
}

// Rows of aligned columns in brackets, one line a row; `unit` after the last row.
std::string matrix_rows(const sMatrix* m, const std::string& unit, const ShownForm& form,
                        const tsrycalc::Printing& printing) {
  const int32_t rows = m->data.dims[0], cols = m->data.dims[1];
  if (rows <= 0 || cols <= 0) return "[ ]" + (unit.empty() ? std::string() : " " + unit);
  const int32_t stride = m->_anr >= rows ? m->_anr : rows;
  std::vector<std::string> cells(static_cast<size_t>(rows) * static_cast<size_t>(cols));
  std::vector<size_t> width(static_cast<size_t>(cols), 0);
  // Columns are as wide as their widest text, counted in characters, not bytes.
  const auto shown_width = [](const std::string& s) {
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
  };
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < cols; ++c) {
      const size_t k = static_cast<size_t>(r) + static_cast<size_t>(c) * static_cast<size_t>(stride);
      const double re = m->data.rvp != nullptr ? m->data.rvp[k] : 0.0;
      std::string& cell = cells[static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c)];
      if (const sAnyval* e = embedded_value(re))
        cell = element_text(e, form, printing);
      else
        cell = number_in(plain_number(re), m->data.ivp != nullptr ? m->data.ivp[k] : 0.0, form, printing,
                         m->data.ivp != nullptr);
      width[static_cast<size_t>(c)] = std::max(width[static_cast<size_t>(c)], shown_width(cell));
    }
  // A matrix in brackets, a table's cells between bars.
  const bool table = form.table.has_value();
  std::string text;
  for (int32_t r = 0; r < rows; ++r) {
    if (r > 0) text += "\n" + std::string(printing.indent, ' ');
    text += table ? "|" : "[";
    for (int32_t c = 0; c < cols; ++c) {
      const std::string& cell = cells[static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c)];
      const std::string gap = table ? (c == 0 ? " " : " | ") : std::string(c == 0 ? 1 : 2, ' ');
      text += gap + std::string(width[static_cast<size_t>(c)] - shown_width(cell), ' ') + cell;
    }
    text += table ? " |" : " ]";
  }
  return unit.empty() ? text : text + " " + unit;
}

}  // namespace

std::string shown_number(double re, double im, const NumericalFormat& format) {
  ComplexParts parts;
  format_complex_parts(parts, &format, re, im, false);
  const bool has_real = parts.real.mantissa[0] != '\0';
  const bool has_imag = parts.unit != 0 && parts.imag.mantissa[0] != '\0';
  if (!has_imag) return has_real ? part_text(parts.real) : "0";
  std::string imag = part_text(parts.imag) + parts.unit;
  if (!has_real) return imag;
  const bool minus = imag[0] == '-';
  return part_text(parts.real) + (minus ? " - " + imag.substr(1) : " + " + imag);
}

std::string table_cell_number(double re, double im, bool complex, const GridNumFormat& format) {
  GridCellRecord record;
  if (complex) format_complex_record(re, im, format, record);
  else format_real_record(re, format, record);
  std::string text = record.mantissa + table_power(record.base, record.exponent);
  if (record.imag_unit == 0) return text;
  const bool sign_shown = !record.imag_mantissa.empty() && record.imag_mantissa[0] == '-';
  if (!text.empty() && !sign_shown) text += "+";
  return text + record.imag_mantissa + record.imag_unit + table_power(record.imag_base, record.imag_exponent);
}

std::string shown_value(const sAnyval* value, const ShownForm& form, const tsrycalc::Printing& printing) {
  if (value == nullptr || is_pseudo_pointer(value)) return tsrycalc::result_text(value, printing);
  if (is_kind(value, Num)) return number_in(as<sComplex>(value)->data.rp, as<sComplex>(value)->data.ip, form, printing);
  if (is_kind(value, Mat)) return matrix_rows(as<sMatrix>(value), {}, form, printing);
  if (is_kind(value, UnitedValue) || (is_kind(value, APair) && is_kind(as<sPair>(value)->_second, Unit))) {
    const auto* pair = as<sPair>(value);
    const std::string unit = tsrycalc::unit_text(pair->_second, printing.units, printing.reduce_units, printing.unit_system);
    if (is_kind(pair->_first, Mat)) return matrix_rows(as<sMatrix>(pair->_first), unit, form, printing);
    if (is_kind(pair->_first, Num)) {
      const std::string number = shown_value(pair->_first, form, printing);
      return unit.empty() ? number : number + " " + unit;
    }
  }
  return tsrycalc::result_text(value, printing);
}

}  // namespace tsrysheet
