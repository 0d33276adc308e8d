// Layouts of the message-text table read and written field by field. A layout is literal text
// with the conversions "%c" (one character), "%d" (an int) and "%Ns" (a word of at most N
// characters, N from 1 to 255: every text field carries its width). A blank in the layout
// matches any run of white space, as scanf does; "%d" and "%Ns" skip leading white space.
#pragma once

#include <cstddef>
#include <span>
#include <string>

// One field of a layout: where a scan stores it and where a format takes it from.
struct LayoutField {
  enum Kind { CHAR, INT, TEXT };
  Kind kind;
  void* target;          // char*, int*, or a text buffer of width + 1 bytes
  size_t capacity = 0;   // TEXT only: the buffer's size in bytes

  static LayoutField letter(char* c) { return {CHAR, c, 0}; }
  static LayoutField of(int* i) { return {INT, i, 0}; }
  template <size_t N>
  static LayoutField of(char (&text)[N]) { return {TEXT, text, N}; }
};

// Reads `text` with `layout` into the fields in order; answers the number of fields stored.
// Reading stops at the first mismatch, at the end of the text, or where the layout's
// conversion does not fit the field (kind, or a width that the buffer cannot hold). A field
// that is not reached keeps its value.
int scan_layout(const char* layout, const char* text, std::span<const LayoutField> fields);

// Writes the fields with `layout`; a text is cut to its width. A conversion without a field
// (or of another kind) ends the text there.
std::string format_layout(const char* layout, std::span<const LayoutField> fields);

// The same with the layout of a message key.
int scan_message_layout(const char* key, const char* text, std::span<const LayoutField> fields);
std::string format_message_layout(const char* key, std::span<const LayoutField> fields);
