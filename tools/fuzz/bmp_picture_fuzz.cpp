// Bitmap files as the picture readers decode them: a header the decoder accepts gives a
// picture whose every row arrives once, inside the size it reports, with bytes that are
// palette colours or the file's own; anything else is an image error code.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bmp_decoder.h"
#include "fuzz_collector.h"

namespace {
constexpr int64_t kMostPixelsRead = int64_t{1} << 14;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fileexchange::BmpDecoder decoder =
      fileexchange::BmpDecoder::from_bytes(std::string(reinterpret_cast<const char*>(data), size));
  if (decoder.status() != 0) return 0;
  const int rows = decoder.rows(), cols = decoder.cols();
  if (rows <= 0 || cols <= 0 || int64_t{rows} * cols * 3 > INT32_MAX / 8) fuzz::fail("a size beyond the limits");
  // A run-length file declares a picture of any size in a few bytes; filling and checking large
  // blocks under the sanitizers would dominate the run, so larger pictures stop here.
  if (int64_t{rows} * cols > kMostPixelsRead) return 0;
  std::vector<double> block(static_cast<size_t>(rows) * cols * 3, -1);
  std::vector<double*> table(static_cast<size_t>(cols) * 3);
  for (size_t k = 0; k < table.size(); ++k) table[k] = block.data() + k * rows;
  const int code = decoder.getRGB(nullptr, table.data(), table.data() + cols, table.data() + 2 * cols);
  if (code != 0) return 0;
  for (double x : block)
    if (x < 0 || x > 255) fuzz::fail("a pixel left unwritten or out of range");
  std::vector<double> grey(static_cast<size_t>(rows) * cols, -1);
  std::vector<double*> grey_table(static_cast<size_t>(cols));
  for (int c = 0; c < cols; ++c) grey_table[c] = grey.data() + static_cast<size_t>(c) * rows;
  if (decoder.getGrey(nullptr, grey_table.data()) != 0) fuzz::fail("grey fails where colour did not");
  for (double x : grey)
    if (x < 0 || x > 255) fuzz::fail("a grey pixel left unwritten or out of range");
  return 0;
}
