// The script program's answers: the readers never crash, never read past the bound, and a
// version read has the major number that leads its text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "octavelink/answers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto v = octavelink::read_version_answer(text)) {
    const size_t dot = v->text.find('.');
    bool digits = dot != std::string::npos && dot > 0;
    long value = 0;
    for (size_t i = 0; digits && i < dot; ++i) {
      digits = v->text[i] >= '0' && v->text[i] <= '9';
      value = value * 10 + (v->text[i] - '0');
    }
    if (v->text.size() > 99 || !digits || value != v->major) {
      std::fprintf(stderr, "version text and major number disagree\n");
      std::abort();
    }
  }
  if (octavelink::read_error_answer(text).size() > octavelink::MAX_ANSWER_BYTES) {
    std::fprintf(stderr, "error answer past the bound\n");
    std::abort();
  }
  octavelink::read_figure_answer(text);
  if (const auto q = octavelink::quoted_literal(text)) {
    // A literal is one quote, the text with quotes doubled, one quote.
    std::string back;
    for (size_t i = 1; i + 1 < q->size(); ++i) {
      back += (*q)[i];
      if ((*q)[i] == '\'') ++i;
    }
    if (back != text) {
      std::fprintf(stderr, "quoted literal does not give the text back\n");
      std::abort();
    }
  }
  return 0;
}
