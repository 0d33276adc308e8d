// The graphing program's answers: the readers never crash, keep within their bounds, and what
// they answer agrees with the text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "graphlink/gnuplot_answers.h"

namespace {

void graphlink_fuzz_fail(const char* why) {
  std::fprintf(stderr, "%s\n", why);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string line = graphlink::answer_line(text);
  if (line.size() > 79 || line.find('\n') != std::string::npos)
    graphlink_fuzz_fail("answer line past its bound");
  if (graphlink::read_count(text) < 0) graphlink_fuzz_fail("negative count");
  if (const auto name = graphlink::read_sheet_name(text)) {
    if (name->size() < 6 || name->compare(0, 5, "_TSRY") != 0 ||
        name->find_first_not_of("0123456789", 5) != std::string::npos)
      graphlink_fuzz_fail("sheet name that is not one");
  }
  for (int32_t magic : {0, 11, 12, 112}) {
    const bool listed = graphlink::magic_listed(text, magic);
    if (listed != (magic != 0 && text.find("[" + std::to_string(magic) + "]") != std::string_view::npos))
      graphlink_fuzz_fail("magic number list read wrongly");
  }
  const std::string messages = graphlink::messages_of(text, 256);
  if (messages.size() > 256 || (!messages.empty() && messages.back() != '\n'))
    graphlink_fuzz_fail("messages past their bound");
  return 0;
}
