// What crosses the pipes to the statistics program: request frames (a kind letter, the body's
// length in eleven digits, a line feed, the body), answer frames ("TSX ok <n>\n" or
// "TSX error <n>\n" and n bytes of text), matrices as text ("<rows> <columns>" and then every
// element, column after column, one a line, as exact hexadecimal numbers or NA, NaN, Inf,
// -Inf), and the program's literals for numbers, texts and matrices.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace statslink {

// The largest answer text and matrix accepted from the program.
inline constexpr size_t MAX_ANSWER_BYTES = size_t{1} << 28;
inline constexpr size_t MAX_MATRIX_ELEMENTS = size_t{1} << 24;

// Request kinds: evaluate text and answer its value as text; answer a named object as matrix
// text (body "<minimum dimensions> <name>"); end the program.
inline constexpr char REQUEST_EVALUATE = 'E';
inline constexpr char REQUEST_MATRIX = 'M';
inline constexpr char REQUEST_QUIT = 'Q';

std::string request_frame(char kind, std::string_view body);

struct Answer {
  bool ok = false;
  std::string text;
};

enum class FrameRead { incomplete, complete, bad };
// Reads the answer frame at the front of `buffer`: complete with the bytes it took in
// `consumed`; incomplete when more bytes are needed; bad for anything that is not a frame or
// announces more than `max_text` bytes.
FrameRead read_answer_frame(std::string_view buffer, Answer& answer, size_t& consumed,
                            size_t max_text = MAX_ANSWER_BYTES);

struct MatrixText {
  int32_t rows = 0;
  int32_t columns = 0;
  std::vector<double> values;  // column after column
};
// False for text that is not a whole matrix of at least one element and at most
// `max_elements`.
bool read_matrix_text(std::string_view text, MatrixText& matrix,
                      size_t max_elements = MAX_MATRIX_ELEMENTS);

// One number of the matrix text or of a literal: hexadecimal floating point (exact), a decimal
// number, NA, NaN, Inf, -Inf. False for anything else.
bool read_number(std::string_view text, double& value);

// Literals of the program's language: the number exactly (NaN, Inf and -Inf by name); the
// text in double quotes with backslashes, quotes and control characters escaped; a matrix of
// the given column-major elements.
std::string number_literal(double value);
std::string string_literal(std::string_view text);
std::string matrix_literal(int32_t rows, int32_t columns, const double* values);

}  // namespace statslink
