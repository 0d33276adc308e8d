// The word index of an e-book that the index builder makes: the word file (".dct", lines of
// word, count and offset) and the reference file (".rfs", 4-byte records of page and region),
// and the search over it: the words, the pages of a word in runs, and the occurrences on the
// page that was opened.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rc {

struct IndexWord {
  std::string display;  // "[E]" at the end shown as "  [Eq]"
  int32_t count = 0;
  int64_t offset = 0;
};

struct hbk_ref {
  uint16_t page = 0;    // from 0, in the book page table
  uint16_t region = 0;  // from 1, among the page's own regions
  int32_t last = 0;
};

inline constexpr size_t kMaxIndexWords = 8999;
inline constexpr size_t kIndexLineLimit = 255;

// Reads the words of a word file in order; false where a line cannot be read (fewer than two
// commas) or the table is full; the words before stay.
bool ReadIndexWords(std::string_view text, std::vector<IndexWord>& words);
// The references of a word from the reference file's bytes: false when the records do not lie
// inside the file (none are read then).
bool ReadIndexReferences(std::string_view rfs, const IndexWord& word, std::vector<hbk_ref>& refs);

// One line of the page list: a run of references of one page.
struct IndexPageRun {
  int page = 0;
  int count = 0;
};
// Groups references into runs of equal pages that follow one another; `last` of element k
// becomes the index of the run's last reference.
std::vector<IndexPageRun> GroupIndexRuns(std::vector<hbk_ref>& refs);

// The search dialog's model.
class HandbookSearch {
 public:
  // Reads the word file (a missing or unreadable file leaves the list empty).
  bool LoadWords(const std::string& word_file, const std::string& reference_file);
  const std::vector<IndexWord>& words() const { return words_; }
  // The index of the first word that begins with the text (without regard to case), or -1.
  int FindPrefix(const std::string& text) const;
  // Lists the pages of word w; false when its references cannot be read.
  bool ShowPages(int w);
  const std::vector<IndexPageRun>& runs() const { return runs_; }
  int current_word() const { return cur_word_; }
  int reference_count() const { return n_refs_; }
  // Opens run s: answers its page (-1 for none) and prepares its occurrences.
  int GoToPage(int s);
  // The region of the next or previous occurrence on the opened page; 0 when there is none.
  int NextOccurrence();
  int PrevOccurrence();
  bool CanShowPages(int selected_word) const { return selected_word >= 0 && selected_word != cur_word_; }
  bool CanNext() const { return cur_ref_ < run_length_ - 1; }
  bool CanPrev() const { return cur_ref_ > 0; }

 private:
  std::string word_file_, ref_file_;
  std::vector<IndexWord> words_;
  std::vector<hbk_ref> refs_;
  std::vector<IndexPageRun> runs_;
  int cur_word_ = -1;
  int n_refs_ = 0;
  int run_first_ = 0;
  int run_length_ = 0;
  int cur_ref_ = -1;
};

// The whole of a local file or a web address (through the worksheet library's fetch); false
// when it cannot be had or is larger than `limit`.
bool ReadWholeFile(const std::string& path, std::string& bytes, uint64_t limit);

}  // namespace rc
