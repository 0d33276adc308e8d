// Level-4 MAT files holding one full double matrix: the files through which matrices pass to
// and from the script program.
//
// Record: type (0: little-endian, double, full), rows, columns, imaginary flag, name length
// (with its NUL), all 32-bit little-endian; the name; rows x columns doubles column-major; the
// same again for the imaginary parts of complex data.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "lwfc/data_interfaces.h"

namespace matlink {

struct MatV4Matrix {
  int32_t rows = 0;
  int32_t columns = 0;
  std::vector<double> re;  // rows x columns, column-major
  std::vector<double> im;  // empty for real data
};

// Longest variable name accepted (with its NUL).
inline constexpr uint32_t MAX_NAME_LENGTH = 4096;

// Writes one record under `name`; false when the file refuses bytes or the shapes disagree.
bool write_mat_v4(std::FILE* file, const MatV4Matrix& matrix, const std::string& name);

// Reads the first record. False (and `out` untouched) for a short header, name or data, a
// type other than a full little-endian double matrix, an empty matrix, a name without its NUL
// or longer than MAX_NAME_LENGTH, or sizes that pass what remains of a seekable file. NaNs
// read become the default NaN.
bool read_mat_v4(std::FILE* file, MatV4Matrix& out);

// The data object's planes as one record (text cells become NaN); false when it cannot be
// locked or written.
bool WriteMatV4(std::FILE* file, ILWDataType* data, const std::string& name);

// The first record as a new data object (CComplexMatrix for complex data, else CRealMatrix);
// false and null when the record is refused or no object can be made.
bool ReadMatV4(std::FILE* file, ILWDataType** data);

}  // namespace matlink
