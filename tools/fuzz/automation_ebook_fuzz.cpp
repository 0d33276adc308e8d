// E-book files and page attribute dumps as the e-book batch reads them: the first input byte
// splits the rest into an e-book file's text and a dump text. Never crashes; every topic maps
// to a path below the e-book's folder, and every index line has its three fields.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "desktop/ebook_batch.h"
#include "scratch_folder.h"

namespace automation_ebook_fuzz {

void expect(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

// No person and no network: web links are broken.
class QuietUi final : public tsauto::EbookBatchUi {
 public:
  bool choose_steps(tsauto::QuibModeSteps&, bool) override { return false; }
  bool has_main_window() override { return false; }
  std::string choose_book() override { return {}; }
  void message(const std::string&) override {}
  bool end_pressed() override { return true; }
  bool web_link_ok(const std::string&) override { return false; }
};

}  // namespace automation_ebook_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace automation_ebook_fuzz;
  if (size == 0) return 0;
  const size_t split = std::min<size_t>(data[0], size - 1);
  const std::string book_text(reinterpret_cast<const char*>(data + 1), split);
  const std::string dump(reinterpret_cast<const char*>(data + 1 + split), size - 1 - split);

  static const std::string folder = fuzz::scratch_folder() + "/automation_ebook_" + std::to_string(::getpid());
  static const std::string book = folder + "/book.hbk";
  static const bool made = [] {
    std::string command_free = folder;
    return ::mkdir(command_free.c_str(), 0700) == 0 || ::access(command_free.c_str(), W_OK) == 0;
  }();
  expect(made, "no scratch folder");
  {
    std::ofstream out(book, std::ios::binary | std::ios::trunc);
    out << book_text;
  }
  const tsauto::EbookTopics topics = tsauto::read_ebook_topics(book);
  for (const auto& [topic, path] : topics.topics) expect(path.rfind(folder + "/", 0) == 0, "a topic outside the e-book's folder");
  expect(topics.folders.size() <= 1 + static_cast<size_t>(std::count(book_text.begin(), book_text.end(), '\n')), "too many folders");

  QuietUi ui;
  const tsauto::EbookDumpReport report = tsauto::read_attribute_dump(dump, true, true, ui);
  for (const std::string& line : report.index_lines)
    expect(std::count(line.begin(), line.end(), '|') >= 2, "an index line without its fields");
  tsauto::QuibModeSteps steps;
  (void)tsauto::parse_quib_mode_steps(dump, steps, nullptr);
  (void)tsauto::ebook_folders_of(book_text);
  return 0;
}
