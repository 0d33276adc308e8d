// Picture files of any format through the opener and the colour and grey readers, as
// READ_RGB and READ_IMAGE read them: a file opens to a decoder of a size within the limits
// or gives an image error code, and a read fills every pixel with a byte value.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_collector.h"
#include "scratch_folder.h"
#include "numlib_decoders.h"
#include "picture_opener.h"

namespace {
constexpr int64_t kMostPixelsRead = int64_t{1} << 14;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = [] {
    std::string folder = fuzz::scratch_folder() + "/picture_fuzzXXXXXX";
    if (!::mkdtemp(folder.data())) fuzz::fail("no scratch folder");
    static std::string made;  // removed by the exit handler
    made = folder;
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(made, ignored);
    });
    return folder + "/p.img";
  }();
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) fuzz::fail("cannot write the file");
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  for (bool grey : {false, true}) {
    std::unique_ptr<fileexchange::Decoder> decoder;
    if (fileexchange::open_image_decoder(nullptr, &decoder, path) != 0) return 0;
    const int rows = decoder->rows(), cols = decoder->cols();
    if (rows <= 0 || cols <= 0 || int64_t{rows} * cols * 3 > INT32_MAX / 8) fuzz::fail("a size beyond the limits");
    // Run-length formats declare a picture of any size in a few bytes; filling and checking
    // large blocks under the sanitizers would dominate the run.
    if (int64_t{rows} * cols > kMostPixelsRead) return 0;
    const int planes = grey ? 1 : 3;
    std::vector<double> block(static_cast<size_t>(rows) * cols * planes, -1);
    std::vector<double*> table(static_cast<size_t>(cols) * planes);
    for (size_t k = 0; k < table.size(); ++k) table[k] = block.data() + k * rows;
    const int code = grey ? decoder->getGrey(nullptr, table.data())
                          : decoder->getRGB(nullptr, table.data(), table.data() + cols, table.data() + 2 * cols);
    if (code != 0) continue;
    // PGM, PPM and TIFF samples arrive unchanged (up to 32 bits); a one-plane TIFF read in
    // colour fills its red block only.
    const bool wide = dynamic_cast<const fileexchange::NumlibDecoder*>(decoder.get()) != nullptr;
    const double top = wide ? 4294967295.0 : 255;
    const size_t filled = !grey && decoder->kind() == 4 ? static_cast<size_t>(rows) * cols : block.size();
    for (size_t i = 0; i < filled; ++i)
      if (block[i] < 0 || block[i] > top) fuzz::fail("a pixel left unwritten or out of range");
  }
  return 0;
}
