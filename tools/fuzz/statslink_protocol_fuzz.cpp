// The statistics link's readers of what the statistics program sends back: answer frames
// taken one after another from a byte stream, and matrix text. They never crash, never take
// more than they were given, and every number they read is written back exactly.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "statslink/value_protocol.h"

namespace {

void statslink_fuzz_fail(const char* what) {
  std::fprintf(stderr, "statslink protocol: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string_view rest = bytes;
  for (int frames = 0; frames < 64; ++frames) {
    statslink::Answer answer;
    size_t used = 0;
    const auto state = statslink::read_answer_frame(rest, answer, used, 4096);
    if (state != statslink::FrameRead::complete) break;
    if (used == 0 || used > rest.size() || answer.text.size() > 4096)
      statslink_fuzz_fail("frame size");
    rest.remove_prefix(used);
  }
  statslink::MatrixText m;
  if (statslink::read_matrix_text(bytes, m, 1 << 16)) {
    if (m.rows < 1 || m.columns < 1 ||
        m.values.size() != static_cast<size_t>(m.rows) * static_cast<size_t>(m.columns))
      statslink_fuzz_fail("matrix shape");
    for (double v : m.values) {
      double back = 0;
      if (!statslink::read_number(statslink::number_literal(v), back))
        statslink_fuzz_fail("literal unread");
      if (!std::isnan(v) && std::memcmp(&back, &v, sizeof v) != 0)
        statslink_fuzz_fail("literal inexact");
    }
    statslink::matrix_literal(m.rows, m.columns, m.values.data());
  }
  statslink::string_literal(bytes);
  return 0;
}
