// Text utilities of the rule engine's module, shared with the MathML translators: COM strings
// to and from the module's 8-bit text (Windows-1252), number-to-text converters, and a
// two-way map of names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "platform/bstr.h"

// The text of a COM string in Windows-1252; "" for null (nothing is freed then). With free_it
// set the COM string is freed.
std::string bstr_to_string(BSTR text, bool free_it);
inline std::string com_string_to_string(BSTR text, bool free_it) { return bstr_to_string(text, free_it); }
// A new COM string of the text (the caller frees it); throws std::bad_alloc when none can be had.
BSTR string_to_com_string(const std::string& text);

// Writes a value into a buffer; true when the whole text and its NUL fitted.
class buf_op {
 public:
  virtual ~buf_op() = default;
  virtual bool format(size_t size, char* buffer) const = 0;
};

// "%g" in the C locale.
class double_converter final : public buf_op {
 public:
  explicit double_converter(double value) : value_(value) {}
  bool format(size_t size, char* buffer) const override;

 private:
  double value_;
};

// "%d".
class int_converter final : public buf_op {
 public:
  explicit int_converter(int32_t value) : value_(value) {}
  bool format(size_t size, char* buffer) const override;

 private:
  int32_t value_;
};

// The converter's text, formatted into a buffer of `start` bytes that doubles while it stays
// below 1024 times `start`; throws std::runtime_error ("safe_to_string failure") when no
// size fits.
std::string safe_to_string(const buf_op& converter, size_t start = 16);
// The decimal text of an integer.
std::string safe_int_to_string(int32_t value);
inline void safe_int_to_string(std::string& out, int32_t value) { out = safe_int_to_string(value); }
// The text with '"', '&', '<' and '>' written as entity references (for XML and HTML attribute
// values and texts); the apostrophe and every other character pass unchanged.
std::string xml_quote(const std::string& text);

// A pair of names of a two-way table; a table ends with a pair whose first is null.
struct text_pair {
  const char* first;
  const char* second;
};

// Names mapped both ways: first to second (forward) and second to first (reverse). Keys are
// compared byte by byte, case-sensitively; a later pair replaces an earlier one's value.
class two_way_map {
 public:
  two_way_map() = default;
  explicit two_way_map(const text_pair* table) { build(table); }

  void build(const text_pair* table);
  // The mapped name, or null when the key is absent.
  const char* forward(const char* key) const;
  const char* reverse(const char* key) const;

 private:
  std::map<std::string, std::string> forward_;
  std::map<std::string, std::string> reverse_;
};
