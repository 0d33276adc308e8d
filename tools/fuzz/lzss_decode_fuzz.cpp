// Decodes any bytes as an LZSS stream: decoding ends, and a stream cut anywhere decodes to a
// prefix of the whole. The input compressed again must decode back to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "records/file_messages.h"
#include "records/lzss_codec.h"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    set_file_messages({[](const char*) {}, [](const char*, const char*) {}, [](const char*) {}});
    return true;
  }();
  (void)quiet;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  bool complete = false;
  const std::string whole = lzss_decompress(input, &complete);
  // 17 bits give at most 17 bytes.
  require(whole.size() <= size * 8 + 17);
  if (size > 0) {
    const size_t cut = data[0] % size;
    const std::string part = lzss_decompress(input.substr(0, cut));
    require(whole.compare(0, part.size(), part) == 0);
  }
  const std::string again = lzss_decompress(lzss_compress(input), &complete);
  require(complete && again == input);
  return 0;
}
