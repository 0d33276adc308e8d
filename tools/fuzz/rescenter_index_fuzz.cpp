// The word index of an e-book: the bytes before the first NUL are the word file, the rest the
// reference file; every listed word's references are read and grouped into page runs.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "rescenter/handbook_index.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const size_t cut = bytes.find('\0');
  const std::string words_text = bytes.substr(0, cut);
  const std::string rfs = cut == std::string::npos ? std::string() : bytes.substr(cut + 1);
  std::vector<rc::IndexWord> words;
  rc::ReadIndexWords(words_text, words);
  for (const rc::IndexWord& word : words) {
    std::vector<rc::hbk_ref> refs;
    if (!rc::ReadIndexReferences(rfs, word, refs)) continue;
    const std::vector<rc::IndexPageRun> runs = rc::GroupIndexRuns(refs);
    int total = 0;
    for (const rc::IndexPageRun& run : runs) total += run.count;
    if (total != word.count) __builtin_trap();
  }
  return 0;
}
