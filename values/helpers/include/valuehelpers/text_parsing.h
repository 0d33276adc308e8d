// Parsers of text that users paste or type into tables and value fields: surrounding quotes,
// tab-separated tables, and numbers written as reals, complex numbers with an imaginary unit
// (i or j) or fractions and mixed numbers. Byte strings; white space and numbers as the C
// library reads them in the C locale.
#pragma once

#include <string>

// The characters between a first and a last double quote that stand, apart from white space,
// at the two ends of the source (two different quotes); otherwise the whole source. Source
// and target may be the same string.
void unquote_string(const std::string& source, std::string& target);

// What parse_tab_table fills.
class TabTable {
 public:
  virtual void resize(int rows, int cols) = 0;
  // The cell at index column x rows + row; false refuses it and ends the current row (the
  // refused text starts the next one).
  virtual bool set_cell(int index, const std::string& text) = 0;

 protected:
  ~TabTable() = default;
};

// The text of a cell that the input leaves empty: "0".
const char* default_cell_text();

// Counts the rows (line breaks followed by more text, plus one; CR LF and LF CR are one
// break) and columns (most tabs in a line, plus one) of the text and, with a table, resizes
// and fills it column-major, empty and missing cells taking default_cell's text (null: the
// shared "0"). Answers the text's length.
int parse_tab_table(const char* text, TabTable* table, int& rows, int& cols,
                    const char* (*default_cell)() = nullptr);

// True when the text holds only digits, blanks, "-" and "." (false for null).
bool plain_numeric_text(const char* text);

// The characters of the longest leading number (strtod in the C locale), 0 when none.
int parse_real_prefix(const char* text, double& value);

// A leading real number, imaginary number (3i, 3*j) or complex number (2+3i, 2 - 3*j, 1+i):
// the characters used, 0 when the text does not begin with one of those forms.
int parse_complex_prefix(const char* text, double& re, double& im);

// An optionally signed whole number, fraction (2/3) or mixed number (1 2/3): the characters
// used, 0 when no digits follow the sign or a digit run does not fit an int. The sign
// belongs to the whole mixed number: "-1 1/2" gives whole -1 and numerator -1 (so -1.5),
// "-0 1/2" numerator -1 (-0.5). Missing parts are 0; a numerator needs its denominator.
int parse_fraction_prefix(const char* text, int& whole, int& numerator, int& denominator);

// The forms of classify_number_text.
enum NumberTextForm : int {
  NUMBER_TEXT_REAL = 1,
  NUMBER_TEXT_COMPLEX = 2,
  NUMBER_TEXT_FRACTION = 4,
  NUMBER_TEXT_MIXED = 12,
  NUMBER_TEXT_NONE = 16,
};

// The first of the accepted forms (mask of 1 real, 2 complex, 4 fraction; tried in that
// order) that uses the whole text apart from trailing white space. value[0] holds a real,
// fraction or mixed number, value[0] and value[1] the parts of a complex number (a fraction
// whose denominator is 0 counts its whole part only). NUMBER_TEXT_NONE when none does.
int classify_number_text(const std::string& text, int mask, double value[2]);
