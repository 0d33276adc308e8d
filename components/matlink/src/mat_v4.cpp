// Level-4 MAT records read and written.
#include <bit>
#include <cmath>
#include <limits>
#include <new>

#include "lwfc/data_record.h"
#include "lwfc/little_endian.h"
#include "matlink/mat_v4.h"

namespace matlink {
namespace {

bool put32(std::FILE* f, uint32_t v) {
  std::vector<uint8_t> b;
  lwfc::put_le(b, v, 4);
  return std::fwrite(b.data(), 1, 4, f) == 4;
}

bool put_doubles(std::FILE* f, const std::vector<double>& plane) {
  std::vector<uint8_t> bytes;
  bytes.reserve(plane.size() * 8);
  for (double d : plane) lwfc::put_le(bytes, std::bit_cast<uint64_t>(d), 8);
  return std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
}

bool get32(std::FILE* f, uint32_t& v) {
  uint8_t b[4];
  if (std::fread(b, 1, 4, f) != 4) return false;
  v = lwfc::load_le<uint32_t>(b);
  return true;
}

// Reads n doubles in pieces, so that a short file allocates little.
bool get_doubles(std::FILE* f, size_t n, std::vector<double>& plane) {
  constexpr size_t kPiece = 1 << 16;
  std::vector<uint8_t> bytes;
  plane.clear();
  while (plane.size() < n) {
    const size_t k = std::min(kPiece, n - plane.size());
    bytes.resize(k * 8);
    if (std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size()) return false;
    for (size_t i = 0; i < k; ++i) {
      const double d = std::bit_cast<double>(lwfc::load_le<uint64_t>(bytes.data() + i * 8));
      plane.push_back(std::isnan(d) ? std::numeric_limits<double>::quiet_NaN() : d);
    }
  }
  return true;
}

// Bytes left from the current position of a seekable file; -1 when it cannot be told.
int64_t bytes_left(std::FILE* f) {
  const long here = std::ftell(f);
  if (here < 0 || std::fseek(f, 0, SEEK_END) != 0) return -1;
  const long end = std::ftell(f);
  if (std::fseek(f, here, SEEK_SET) != 0 || end < here) return -1;
  return end - here;
}

}  // namespace

bool write_mat_v4(std::FILE* file, const MatV4Matrix& m, const std::string& name) {
  if (file == nullptr || m.rows < 0 || m.columns < 0) return false;
  const size_t n = static_cast<size_t>(m.rows) * m.columns;
  if (m.re.size() != n || (!m.im.empty() && m.im.size() != n)) return false;
  if (name.size() + 1 > MAX_NAME_LENGTH || name.find('\0') != std::string::npos) return false;
  try {
    return put32(file, 0) && put32(file, static_cast<uint32_t>(m.rows)) &&
           put32(file, static_cast<uint32_t>(m.columns)) && put32(file, m.im.empty() ? 0 : 1) &&
           put32(file, static_cast<uint32_t>(name.size() + 1)) &&
           std::fwrite(name.c_str(), 1, name.size() + 1, file) == name.size() + 1 &&
           put_doubles(file, m.re) && (m.im.empty() || put_doubles(file, m.im));
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool read_mat_v4(std::FILE* file, MatV4Matrix& out) {
  if (file == nullptr) return false;
  uint32_t type = 0, rows = 0, columns = 0, imaginary = 0, name_length = 0;
  if (!get32(file, type) || !get32(file, rows) || !get32(file, columns) ||
      !get32(file, imaginary) || !get32(file, name_length))
    return false;
  // Only a full double matrix in little-endian order, not empty, in plane-sized limits.
  if (type != 0 || imaginary > 1 || rows == 0 || columns == 0) return false;
  if (rows > INT32_MAX || columns > INT32_MAX) return false;
  const uint64_t n = uint64_t{rows} * columns;
  if (n > static_cast<uint64_t>(lwfc::MAX_DATA_ELEMENTS)) return false;
  if (name_length == 0 || name_length > MAX_NAME_LENGTH) return false;
  const uint64_t needed = name_length + n * 8 * (imaginary ? 2 : 1);
  const int64_t left = bytes_left(file);
  if (left >= 0 && static_cast<uint64_t>(left) < needed) return false;
  try {
    std::string name(name_length, '\0');
    if (std::fread(name.data(), 1, name_length, file) != name_length) return false;
    if (name.back() != '\0') return false;
    MatV4Matrix read;
    read.rows = static_cast<int32_t>(rows);
    read.columns = static_cast<int32_t>(columns);
    if (!get_doubles(file, static_cast<size_t>(n), read.re)) return false;
    if (imaginary && !get_doubles(file, static_cast<size_t>(n), read.im)) return false;
    out = std::move(read);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace matlink
