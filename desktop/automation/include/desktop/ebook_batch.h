// The e-book batch of the developer object: opens an e-book, walks its pages, converts the
// worksheets under its folder to the current format, dumps every page's region attributes and
// writes the error, progress, link and index reports beside the e-book.
#pragma once

#include <map>
#include <string>
#include <vector>

class CTessaryDoc;

namespace tsauto {

// The steps of a run, one per check box of the option dialog (by control id).
struct QuibModeSteps {
  bool convert_goto_links = false;  // 101
  bool dump_attributes = true;      // 102
  bool convert_files = false;       // 1011
  bool all_links = false;           // 1012
  bool index = false;               // 1014
  bool no_effect = false;           // 1015
  bool walk_pages = false;          // 1016
};

// The option dialog's model: its check boxes, their captions and values.
struct QuibModeBox {
  int id;
  const char* caption;
  bool QuibModeSteps::*step;
};
const std::vector<QuibModeBox>& quib_mode_boxes();
// The boxes the dialog shows: all, or in the restricted form only 102 and 1014.
std::vector<int> quib_mode_shown_boxes(bool restricted);
// The restricted form's height in pixels.
inline constexpr int kQuibModeRestrictedHeight = 100;

// Steps named by keywords ("ConvertLinks", "DumpAttributes", "ConvertFiles", "AllLinks",
// "Index", "WalkPages", "NoDump"), separated by blanks; false with the unknown word in `problem`.
bool parse_quib_mode_steps(const std::string& words, QuibModeSteps& steps, std::string* problem);

// What the run asks of the person and the program.
class EbookBatchUi {
 public:
  virtual ~EbookBatchUi() = default;
  // Shows the option dialog; false when it is not closed with OK.
  virtual bool choose_steps(QuibModeSteps& steps, bool restricted) = 0;
  virtual bool has_main_window() = 0;
  // The e-book file to process; empty when cancelled.
  virtual std::string choose_book() = 0;
  // A message with an OK button.
  virtual void message(const std::string& text) = 0;
  // Takes at most one pending key press; true when it was End.
  virtual bool end_pressed() = 0;
  // Whether a web address answers a GET with status 200 (redirections count as broken).
  virtual bool web_link_ok(const std::string& url) = 0;
};

// The e-book as the run sees it in its window, and the worksheets it opens.
class EbookBatchBook {
 public:
  virtual ~EbookBatchBook() = default;
  // Opens the e-book in its window (or brings an open one forward); false when it does not open.
  virtual bool open(const std::string& path) = 0;
  // The worksheet page shown (null for a page that is no worksheet).
  virtual CTessaryDoc* page() = 0;
  // The file of the page shown, a worksheet or a web page (empty when none is shown).
  virtual std::string shown_page_file() = 0;
  // The file of page n of the book; empty past the last page.
  virtual std::string page_file(int n) = 0;
  // Goes to the next page; false on the last page.
  virtual bool next_page() = 0;
  // Opens a worksheet file as a document (null when it does not open) and closes it.
  virtual CTessaryDoc* open_worksheet(const std::string& path) = 0;
  virtual void close_worksheet(CTessaryDoc* doc) = 0;
};

// The folders of a run, derived from the e-book's path: the folder holding it and the content
// folder (the path without its extension). Empty when the path has neither ".hbk" nor ".sbk".
struct EbookFolders {
  std::string book_folder;
  std::string content_folder;
};
EbookFolders ebook_folders_of(const std::string& path);

// The e-book file read for the run: topic name to worksheet path ("__PATH__": the base folder)
// and the folders its pages are looked up in.
struct EbookTopics {
  std::map<std::string, std::string> topics;
  std::vector<std::string> folders;
};
EbookTopics read_ebook_topics(const std::string& path);

// What the pages' attribute dump says: broken links, calculation errors, every link (with
// `all_links`) and the index lines (with `index`). The dump is read up to its first empty line;
// web addresses are tested through the ui, other targets as files (beside the page when relative).
struct EbookDumpReport {
  std::vector<std::string> broken;
  std::vector<std::string> calc_errors;
  std::vector<std::string> links;
  std::vector<std::string> index_lines;
};
EbookDumpReport read_attribute_dump(const std::string& dump, bool all_links, bool index, EbookBatchUi& ui);

// The index lines of a run in the order the index builder reads them: equal words together, in
// the order of the words, each word's lines as the run found them.
void sort_index_lines(std::vector<std::string>& lines);

// Runs the batch; `restricted` shows the short option dialog. The index step indexes the
// words of web pages and the index entries of worksheet pages.
void run_ebook_batch(EbookBatchUi& ui, EbookBatchBook& book, bool restricted);

}  // namespace tsauto
