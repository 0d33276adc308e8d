// The S-expression template reader: builds one value from a short template text, printf-style,
// with placeholders filled from further values in the order they occur in the text.
//
//   blanks (tab, LF, CR, space)  separators; ';' right after a separator starts a comment
//                                that runs to the next LF or CR
//   ( e ... )                    a list; inside it ^e splices the elements of the list e
//   'e                           e in quoted position: (-COMPILE_LITERAL e), unless e is a
//                                number literal
//   `( e ... )                   (-mkListOfUV e ...) with the elements quoted, except ,e
//                                (plain) and ^e (spliced, plain)
//   %a %c %m %i %s %n %f         an Anyval*, a Cons* chain made a list, a value as a matrix
//                                literal (matrix_literal_list, row order), an identifier and
//                                a string from a const char*, a real number from an int and
//                                from a double
//   1.5  -2  .5                  a real number (read as "%lf" reads it, C locale)
//   "a b"                        an identifier named by the text between the quotes
//   @tok  @"a b"                 a string value (tok must be a word that would read as an
//                                identifier)
//   anything else                an identifier named by the characters up to the next
//                                separator or ')'
#pragma once

#include <cstdarg>

#include "values/allocator.h"
#include "values/views.h"

// Where placeholders take their values from, one call per placeholder in template order.
class TemplateArguments {
 public:
  virtual Anyval* value() = 0;       // %a, %m
  virtual Cons* cells() = 0;         // %c
  virtual const char* text() = 0;    // %i, %s
  virtual int integer() = 0;         // %n
  virtual double real() = 0;         // %f

 protected:
  ~TemplateArguments() = default;
};

// Reads one value at *cursor and advances the cursor behind it; the further arguments fill
// the placeholders. Throws the message key "bad format" (malformed template, including an
// unclosed list or quote and nesting deeper than VALUE_TEXT_MAX_NESTING), "bad number" or
// "@ must be followed by string"; the cursor is then left where it was.
Anyval* read_template_value(ItsAllocator* gc, const char** cursor, ...);
Anyval* vread_template_value(ItsAllocator* gc, const char** cursor, va_list args);
// The same with the placeholder values supplied by an object.
Anyval* read_template_value_with(ItsAllocator* gc, const char** cursor, TemplateArguments& args);

// The value of the template's first item, placeholders filled from the further arguments
// (read_template_value's rules and exceptions).
Anyval* anyval_format(ItsAllocator* gc, const char* text, ...);
