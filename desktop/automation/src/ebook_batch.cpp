#include "desktop/ebook_batch.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cctype>
#include <exception>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "rescenter/page_words.h"
#include "sheetcore/document.h"
#include "sheetcore/tessary_doc.h"

namespace tsauto {

namespace {

const std::string kReportRule = std::string(59, '*') + "\n";

std::string ebook_lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string ebook_trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

bool ebook_contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The folder of a path with its closing separator ("" without one).
std::string folder_of(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string name_of(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool file_exists(const std::string& path) { return !path.empty() && QFileInfo(QString::fromStdString(path)).isFile(); }

bool is_web_page_file(const std::string& path) {
  const std::string lower = ebook_lower(path);
  const auto ends = [&lower](const std::string& e) {
    return lower.size() > e.size() && lower.compare(lower.size() - e.size(), e.size(), e) == 0;
  };
  return (ends(".htm") || ends(".html")) && file_exists(path);
}

// The index lines of a web page of the book: its words, in region 0.
std::vector<std::string> web_page_index_lines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream html;
  html << in.rdbuf();
  return rc::page_index_lines(rc::html_page_words(html.str()), 0, name_of(path));
}

// A report file, created afresh; lines are appended as the run goes.
class ReportFile {
 public:
  explicit ReportFile(const std::string& path) : out_(path, std::ios::binary | std::ios::trunc) {}
  ReportFile& operator<<(const std::string& text) {
    out_ << text;
    return *this;
  }

 private:
  std::ofstream out_;
};

void append_to(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::app);
  out << text;
}

// The entries of a folder (names as the file system gives them), folders marked.
struct FolderEntry {
  std::string name;
  bool folder;
};
std::vector<FolderEntry> entries_of(const std::string& folder) {
  std::vector<FolderEntry> out;
  const QDir dir(QString::fromStdString(folder));
  if (!dir.exists()) return out;
  for (const QFileInfo& info : dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name))
    out.push_back({info.fileName().toStdString(), info.isDir() && !info.isSymLink()});
  return out;
}

// The first folder of the list that holds `name` (web addresses count as found), or "".
std::string find_in_folders(const std::vector<std::string>& folders, const std::string& name) {
  for (const std::string& folder : folders) {
    const std::string path = folder + name;
    if (path.rfind("http:", 0) == 0 || path.rfind("ftp:", 0) == 0 || path.rfind("gopher:", 0) == 0) return path;
    if (file_exists(path)) return path;
  }
  return {};
}

// Converts the worksheets of one folder (and its subfolders) to the current format; each
// folder's log lies beside it, named after it.
void convert_folder(EbookBatchBook& book, const std::string& folder) {
  std::string trimmed = folder;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  const std::string log = trimmed + "ConversionLog.txt";
  { ReportFile created(log); }
  for (const FolderEntry& entry : entries_of(trimmed)) {
    const std::string path = trimmed + "/" + entry.name;
    if (entry.folder) {
      convert_folder(book, path);
      continue;
    }
    if (!ebook_contains(ebook_lower(entry.name), ".tsd")) continue;
    try {
      CTessaryDoc* doc = book.open_worksheet(path);
      if (doc == nullptr) throw std::runtime_error("not opened");
      const bool saved = doc->OnQuibFileSave();
      book.close_worksheet(doc);
      if (!saved) append_to(log, "Did not save " + path + ". May be read-only\n");
    } catch (...) {
      append_to(log, "Failed to convert " + path + ". Exception thrown.\n");
    }
  }
}

// Worksheet files under the content folder that no page of the book lists.
void collect_unlisted(const std::string& folder, const std::string& extension, const std::vector<std::string>& pages,
                      const std::vector<std::string>& folders, std::vector<std::string>& out) {
  for (const FolderEntry& entry : entries_of(folder)) {
    const std::string lower = ebook_lower(entry.name);
    const std::string path = folder + "/" + entry.name;
    if (entry.folder) {
      if (lower != "popups") collect_unlisted(path, extension, pages, folders, out);
      continue;
    }
    if (!ebook_contains(lower, extension.c_str())) continue;
    const bool found = !find_in_folders(folders, entry.name).empty();
    const bool listed = std::any_of(pages.begin(), pages.end(), [&](const std::string& p) { return ebook_lower(p) == lower; });
    if (!(found && listed)) out.push_back(path);
  }
}

// The value after `keyword` and one blank anywhere in the line; false without the keyword.
bool keyword_value(const std::string& line, const char* keyword, std::string& value) {
  const size_t at = line.find(keyword);
  if (at == std::string::npos) return false;
  const size_t start = at + std::char_traits<char>::length(keyword) + 1;
  value = start <= line.size() ? line.substr(start) : std::string();
  return true;
}

struct ReportRun {
  EbookBatchUi& ui;
  std::string path;
  std::string file_name;
  const std::vector<std::string>& pages;
  const EbookTopics& topics;
  const std::string& dump;
  bool all_links;
  bool index;
  const std::vector<std::string>& web_index_lines;
};

void write_reports(const ReportRun& run, const EbookFolders& folders) {
  const std::string& base = folders.book_folder;
  ReportFile errors(base + "/ErrorLog.txt");
  std::unique_ptr<ReportFile> links = run.all_links ? std::make_unique<ReportFile>(base + "/AllLinks.txt") : nullptr;
  std::unique_ptr<ReportFile> index = run.index ? std::make_unique<ReportFile>(base + "/index.txt") : nullptr;

  errors << kReportRule << "ERROR LOG FOR THE WORKBOOK: \n\n  " << run.file_name << "\n" + kReportRule + "\n" << "\n\n";
  errors << kReportRule << "FILES LISTED IN " + run.file_name + " BUT NOT FOUND IN DIRECTORY \n\n  " + folders.content_folder
         << "\n" + kReportRule + "\n";
  for (const std::string& page : run.pages)
    if (find_in_folders(run.topics.folders, page).empty()) errors << page + "\n";

  const std::string extension = ebook_contains(run.path, ".sbk") && !ebook_contains(run.path, ".hbk") ? ".duz" : ".tsd";
  std::vector<std::string> unlisted;
  collect_unlisted(folders.content_folder, extension, run.pages, run.topics.folders, unlisted);
  errors << "\n\n" << kReportRule
         << "Worksheet FILES IN " + base + " BUT NOT FOUND LISTED IN \n\n  " + run.file_name << "\n" + kReportRule + "\n";
  for (const std::string& file : unlisted) errors << file + "\n";

  EbookDumpReport report = read_attribute_dump(run.dump, run.all_links, run.index, run.ui);
  if (index) {
    std::vector<std::string>& lines = report.index_lines;
    lines.insert(lines.end(), run.web_index_lines.begin(), run.web_index_lines.end());
    sort_index_lines(lines);
    for (const std::string& l : lines) *index << l + "\n";
  }
  errors << "\n\n" << kReportRule << "BROKEN LINKS FOUND IN \n\n  " + run.file_name << "\n" + kReportRule + "\n";
  for (const std::string& b : report.broken) errors << b + "\n";
  errors << "\n\n" << kReportRule << "CALCULATION ERRORS FOUND IN \n\n  " + run.file_name << "\n" + kReportRule + "\n";
  for (const std::string& e : report.calc_errors) errors << e + "\n";
  if (links) {
    *links << "\n\n" << kReportRule << "ALL LINKS FOUND IN \n\n  " + run.file_name << "\n" + kReportRule + "\n";
    for (const std::string& l : report.links) *links << l + "\n";
  }
}

// The folders of the run, or the home folder after a message when the path names none.
EbookFolders folders_for_run(EbookBatchUi& ui, const std::string& path) {
  EbookFolders folders = ebook_folders_of(path);
  if (folders.book_folder.empty()) {
    ui.message("Could not determine path from\n\n" + path + "\n\nLog files will appear in your home folder");
    folders.book_folder = QDir::homePath().toStdString();
    if (folders.content_folder.empty()) folders.content_folder = folders.book_folder;
  }
  return folders;
}

}  // namespace

const std::vector<QuibModeBox>& quib_mode_boxes() {
  static const std::vector<QuibModeBox> boxes{
      {101, "Convert go-to hyperlinks into file links", &QuibModeSteps::convert_goto_links},
      {102, "Dump region attributes of every page", &QuibModeSteps::dump_attributes},
      {1011, "Convert all worksheets to the current format", &QuibModeSteps::convert_files},
      {1012, "List all links (AllLinks.txt)", &QuibModeSteps::all_links},
      {1014, "Write the index (index.txt)", &QuibModeSteps::index},
      {1015, "(reserved)", &QuibModeSteps::no_effect},
      {1016, "Walk all pages", &QuibModeSteps::walk_pages},
  };
  return boxes;
}

std::vector<int> quib_mode_shown_boxes(bool restricted) {
  std::vector<int> ids;
  for (const QuibModeBox& box : quib_mode_boxes())
    if (!restricted || box.id == 102 || box.id == 1014) ids.push_back(box.id);
  return ids;
}

bool parse_quib_mode_steps(const std::string& words, QuibModeSteps& steps, std::string* problem) {
  struct Word {
    const char* word;
    bool QuibModeSteps::*step;
    bool on;
  };
  static constexpr Word kWords[] = {
      {"ConvertLinks", &QuibModeSteps::convert_goto_links, true}, {"DumpAttributes", &QuibModeSteps::dump_attributes, true},
      {"NoDump", &QuibModeSteps::dump_attributes, false},         {"ConvertFiles", &QuibModeSteps::convert_files, true},
      {"AllLinks", &QuibModeSteps::all_links, true},              {"Index", &QuibModeSteps::index, true},
      {"WalkPages", &QuibModeSteps::walk_pages, true},
  };
  std::istringstream in(words);
  std::string word;
  while (in >> word) {
    const Word* known = std::find_if(std::begin(kWords), std::end(kWords), [&](const Word& w) { return word == w.word; });
    if (known == std::end(kWords)) {
      if (problem != nullptr) *problem = "unknown step \"" + word + "\"";
      return false;
    }
    steps.*(known->step) = known->on;
  }
  return true;
}

void sort_index_lines(std::vector<std::string>& lines) {
  std::stable_sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
    return a.substr(0, a.find('|')) < b.substr(0, b.find('|'));
  });
}

EbookFolders ebook_folders_of(const std::string& path) {
  size_t cut = path.find(".hbk");
  if (cut == std::string::npos) cut = path.find(".sbk");
  if (cut == std::string::npos) return {};
  EbookFolders folders;
  folders.content_folder = path.substr(0, cut);
  const size_t slash = folders.content_folder.find_last_of('/');
  if (slash == std::string::npos) return {};
  folders.book_folder = folders.content_folder.substr(0, slash);
  return folders;
}

EbookTopics read_ebook_topics(const std::string& path) {
  EbookTopics read;
  std::ifstream in(path, std::ios::binary);
  const std::string book_dir = folder_of(path);
  std::string base_name = name_of(path);
  if (const size_t dot = base_name.rfind('.'); dot != std::string::npos) base_name.resize(dot);
  std::string working = book_dir;
  bool base_known = false;
  const auto set_base = [&](const std::string& folder) {
    read.topics["__PATH__"] = folder;
    read.folders.push_back(folder);
    base_known = true;
  };
  std::string line;
  while (std::getline(in, line)) {
    if (line.size() > 259) line.resize(259);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '.') {
      const size_t at = line.find(".path");
      if (at == std::string::npos) continue;
      std::string folder = ebook_trim(line.substr(at + 5));
      std::replace(folder.begin(), folder.end(), '\\', '/');
      set_base(book_dir + folder + "/");
      continue;
    }
    std::istringstream tokens(line);
    std::string topic, file;
    if (!(tokens >> topic >> file)) continue;
    if (!base_known) {
      working = book_dir + base_name + "/";
      set_base(working);
    }
    std::replace(file.begin(), file.end(), '\\', '/');
    read.topics[topic] = working + name_of(file);
  }
  return read;
}

EbookDumpReport read_attribute_dump(const std::string& dump, bool all_links, bool index, EbookBatchUi& ui) {
  EbookDumpReport report;
  std::vector<std::string>& broken = report.broken;
  std::vector<std::string>& calc_errors = report.calc_errors;
  std::vector<std::string>& all = report.links;
  std::string file, region;
  std::istringstream stream(dump);
  std::string line, value;
  const auto broken_line = [&](const std::string& v) { return file + " has broken link to " + v + " in region " + region; };
  // A link target relative to the page is looked up beside it.
  const auto target_exists = [&](const std::string& v) {
    return file_exists(v) || (!v.empty() && v[0] != '/' && file_exists(folder_of(file) + v));
  };
  while (std::getline(stream, line) && !line.empty()) {
    if (keyword_value(line, ".FILE", value)) file = value;
    if (keyword_value(line, ".REG", value)) region = value;
    if (keyword_value(line, ".ERR", value))
      calc_errors.push_back("Region " + region + " in file " + file + " reports calculation error " + value);
    if (keyword_value(line, ".POPUP", value)) {
      if (all_links) all.push_back(file + " has link to popup " + value + " in region " + region);
      if (!target_exists(value)) broken.push_back(broken_line(value));
    }
    if (keyword_value(line, ".LINK", value)) {
      if (all_links) all.push_back(file + " has link to " + value + " in region " + region);
      bool good = false;
      try {
        good = ebook_contains(value, "http:") ? ui.web_link_ok(value) : target_exists(value);
      } catch (...) {
        good = false;
      }
      if (!good) broken.push_back(broken_line(value));
    }
    if (keyword_value(line, ".LAUNCHAPP", value)) {
      value = ebook_lower(value);
      if (all_links) all.push_back(file + " has link to " + value + " in region " + region);
      if (ebook_contains(value, ".avi") && !target_exists(value)) broken.push_back(broken_line(value));
    }
    if (index && keyword_value(line, ".INDEX", value)) {
      size_t at = 0;
      while (true) {
        const size_t bar = value.find('|', at);
        report.index_lines.push_back(ebook_trim(value.substr(at, bar == std::string::npos ? std::string::npos : bar - at)) + "|" +
                                     region + "|" + name_of(file));
        if (bar == std::string::npos) break;
        at = bar + 1;
      }
    }
  }

  return report;
}

void run_ebook_batch(EbookBatchUi& ui, EbookBatchBook& book, bool restricted) {
  QuibModeSteps steps;
  if (!ui.choose_steps(steps, restricted)) return;
  if (!ui.has_main_window()) return;
  const std::string path = ui.choose_book();
  if (path.empty()) return;
  const std::string file_name = name_of(path);
  const EbookFolders folders = folders_for_run(ui, path);
  if (!book.open(path)) return;

  // The first page must be there: a worksheet, or a web page of the book.
  CTessaryDoc* first = book.page();
  const bool first_there = first != nullptr ? !first->GetPathName().empty() : is_web_page_file(book.shown_page_file());
  if (!first_there) {
    ReportFile errors(folders.book_folder + "/ErrorLog.txt");
    errors << "The TOC or SPLASH file for " + file_name + " is misnamed or missing.\n" << "Further processing impossible.\n";
    return;
  }
  std::vector<std::string> pages;
  for (int n = 0;; ++n) {
    std::string page = book.page_file(n);
    if (page.empty()) break;
    pages.push_back(std::move(page));
  }
  const std::string progress_log = folders.book_folder + "/ProgressLog.txt";
  { ReportFile(progress_log) << "**********RECORD OF SUCCUSSFULLY PROCESSED FILES*********\n\n"; }
  const EbookTopics topics = read_ebook_topics(path);

  if (steps.convert_files) {
    try {
      convert_folder(book, folders.book_folder);
    } catch (...) {
      ui.message("Failed to convert all files");
    }
  }

  if (steps.dump_attributes || steps.all_links || steps.index || steps.walk_pages) {
    if (steps.index) steps.dump_attributes = true;
    std::string dump;
    std::vector<std::string> web_index;
    while (true) {
      try {
        CTessaryDoc* page = book.page();
        docDocument* core = page != nullptr ? page->core() : nullptr;
        if (steps.dump_attributes && core != nullptr) {
          core->DumpRegionAttrs(dump);
          append_to(progress_log, page->GetPathName() + "\n");
        }
        if (const std::string shown = book.shown_page_file(); steps.index && core == nullptr && is_web_page_file(shown)) {
          const std::vector<std::string> lines = web_page_index_lines(shown);
          web_index.insert(web_index.end(), lines.begin(), lines.end());
          append_to(progress_log, shown + "\n");
        }
        if (steps.convert_goto_links && core != nullptr) core->ConvertGotoToLink(topics.topics);
      } catch (...) {
        dump += "Caught exception.";
      }
      if (ui.end_pressed()) break;
      bool moved = false;
      try {
        moved = book.next_page();
      } catch (...) {
        ui.message("Caught an exception while trying to go to next page. Exitting HBK mode.");
        return;
      }
      if (!moved) break;
    }
    const EbookFolders report_folders = folders_for_run(ui, path);
    write_reports({ui, path, file_name, pages, topics, dump, steps.all_links, steps.index, web_index}, report_folders);
  }
  ui.message("HBK mode processing has finished.");
}

}  // namespace tsauto
