#include "rescenter/handbook_index.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <strings.h>

#include "app/sheet_core.h"
#include "rescenter/locations.h"

namespace rc {

namespace {
constexpr uint64_t kMaxIndexFileBytes = 256u << 20;

bool read_decimal(std::string_view text, int64_t& out) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  if (i >= text.size() || text[i] < '0' || text[i] > '9') {
    out = 0;
    return true;
  }
  int64_t v = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (v > (INT64_MAX - 9) / 10) return false;
    v = v * 10 + (text[i] - '0');
  }
  out = negative ? -v : v;
  return true;
}
}  // namespace

bool ReadIndexWords(std::string_view text, std::vector<IndexWord>& words) {
  words.clear();
  size_t at = 0;
  while (at < text.size()) {
    size_t lf = text.find('\n', at);
    if (lf == std::string_view::npos) lf = text.size();
    std::string_view line = text.substr(at, std::min(lf - at, kIndexLineLimit));
    // A longer line goes on as the next line, as the line reader of the format does.
    at = lf - at > kIndexLineLimit ? at + kIndexLineLimit : lf + 1;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    const size_t c2 = line.rfind(',');
    if (c2 == std::string_view::npos || c2 == 0) return false;
    const size_t c1 = line.rfind(',', c2 - 1);
    if (c1 == std::string_view::npos) return false;
    int64_t count = 0, offset = 0;
    if (!read_decimal(line.substr(c1 + 1, c2 - c1 - 1), count) || !read_decimal(line.substr(c2 + 1), offset))
      return false;
    IndexWord w;
    w.display = std::string(line.substr(0, c1));
    if (w.display.size() > 3 && w.display.compare(w.display.size() - 3, 3, "[E]") == 0)
      w.display = w.display.substr(0, w.display.size() - 3) + "  [Eq]";
    if (count < 1) continue;
    if (words.size() >= kMaxIndexWords) return false;
    w.count = count > INT32_MAX ? INT32_MAX : static_cast<int32_t>(count);
    w.offset = offset;
    words.push_back(std::move(w));
  }
  return true;
}

bool ReadIndexReferences(std::string_view rfs, const IndexWord& word, std::vector<hbk_ref>& refs) {
  refs.clear();
  if (word.count < 1 || word.offset < 0) return false;
  const uint64_t begin = static_cast<uint64_t>(word.offset);
  const uint64_t bytes = 4ull * static_cast<uint64_t>(word.count);
  if (begin > rfs.size() || bytes > rfs.size() - begin) return false;
  refs.resize(static_cast<size_t>(word.count) + 1);
  const auto* p = reinterpret_cast<const uint8_t*>(rfs.data() + begin);
  for (int32_t i = 0; i < word.count; ++i, p += 4) {
    refs[static_cast<size_t>(i)].page = static_cast<uint16_t>(p[0] | (p[1] << 8));
    refs[static_cast<size_t>(i)].region = static_cast<uint16_t>(p[2] | (p[3] << 8));
  }
  return true;
}

std::vector<IndexPageRun> GroupIndexRuns(std::vector<hbk_ref>& refs) {
  std::vector<IndexPageRun> runs;
  if (refs.size() < 2) return runs;
  const size_t n = refs.size() - 1;  // the extra element closes the array
  int in_run = 0;
  for (size_t i = 0; i < n; ++i) {
    ++in_run;
    if (i + 1 == n || refs[i + 1].page != refs[i].page) {
      refs[runs.size()].last = static_cast<int32_t>(i);
      runs.push_back({refs[i].page, in_run});
      in_run = 0;
    }
  }
  return runs;
}

bool ReadWholeFile(const std::string& path, std::string& bytes, uint64_t limit) {
  bytes.clear();
  if (path.empty()) return false;
  if (IsWebLocation(path)) return theDll().GetFileFromWeb(path, bytes) != 0 && bytes.size() <= limit;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || static_cast<uint64_t>(st.st_size) > limit) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool HandbookSearch::LoadWords(const std::string& word_file, const std::string& reference_file) {
  word_file_ = word_file;
  ref_file_ = reference_file;
  words_.clear();
  runs_.clear();
  refs_.clear();
  cur_word_ = -1;
  n_refs_ = 0;
  std::string text;
  if (!ReadWholeFile(word_file, text, kMaxIndexFileBytes)) return false;
  return ReadIndexWords(text, words_);
}

int HandbookSearch::FindPrefix(const std::string& text) const {
  for (size_t i = 0; i < words_.size(); ++i)
    if (strncasecmp(words_[i].display.c_str(), text.c_str(), text.size()) == 0) return static_cast<int>(i);
  return -1;
}

bool HandbookSearch::ShowPages(int w) {
  runs_.clear();
  refs_.clear();
  run_length_ = 0;
  cur_ref_ = -1;
  if (w < 0 || w >= static_cast<int>(words_.size())) return false;
  cur_word_ = w;
  n_refs_ = words_[static_cast<size_t>(w)].count;
  std::string rfs;
  if (!ReadWholeFile(ref_file_, rfs, kMaxIndexFileBytes)) return false;
  if (!ReadIndexReferences(rfs, words_[static_cast<size_t>(w)], refs_)) return false;
  runs_ = GroupIndexRuns(refs_);
  return true;
}

int HandbookSearch::GoToPage(int s) {
  if (s < 0 || s >= static_cast<int>(runs_.size())) return -1;
  run_first_ = s == 0 ? 0 : refs_[static_cast<size_t>(s - 1)].last + 1;
  run_length_ = refs_[static_cast<size_t>(s)].last - run_first_ + 1;
  cur_ref_ = -1;
  return refs_[static_cast<size_t>(run_first_)].page;
}

int HandbookSearch::NextOccurrence() {
  if (!CanNext()) return 0;
  ++cur_ref_;
  return refs_[static_cast<size_t>(run_first_ + cur_ref_)].region;
}

int HandbookSearch::PrevOccurrence() {
  if (!CanPrev()) return 0;
  --cur_ref_;
  return refs_[static_cast<size_t>(run_first_ + cur_ref_)].region;
}

}  // namespace rc
