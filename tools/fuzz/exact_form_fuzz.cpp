// The exact form of request values (tsrysheet's requests of a typed script, read by tsrycalc):
// the reader never crashes and refuses a text at a place inside it; what it reads writes back to
// a text that reads again to a value writing the very same text.
// The collector is created through its ProgID: run with TESSARY_HOME set to the build home.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "exact_form.h"
#include "fuzz_collector.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ItsAllocator* gc = fuzz::collector();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  tsrycalc::ExactProblem problem;
  Anyval* v = tsrycalc::read_exact_text(gc, text, problem);
  if (!problem.message.empty()) {
    if (v != nullptr || problem.offset > size) fuzz::fail("a refusal outside the text:", problem.message);
    return 0;
  }
  std::string written, why;
  if (!tsrycalc::append_exact_text(v, written, why)) fuzz::fail("a value read has no exact form:", why);
  Anyval* again = tsrycalc::read_exact_text(gc, written, problem);
  if (!problem.message.empty()) fuzz::fail("a written text is refused:", problem.message + " in " + written);
  std::string rewritten;
  if (!tsrycalc::append_exact_text(again, rewritten, why) || rewritten != written)
    fuzz::fail("the text changed on its way back:", written + " / " + rewritten);
  return 0;
}
