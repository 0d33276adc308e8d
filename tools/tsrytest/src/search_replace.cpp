#include "tsrytest/search_replace.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <set>
#include <system_error>

#include "sheetcore/document.h"
#include "sheetcore/search_client.h"
#include "sheetcore/tessary_doc.h"
#include "valuehelpers/structured_exceptions.h"

namespace tsrytest {

namespace {

namespace fs = std::filesystem;

// More replacements than any worksheet holds: a replacement that keeps matching ends here.
constexpr int kMostReplacements = 1000000;

bool is_worksheet_name(const fs::path& p) {
  std::string ext = p.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".tsd";
}

ReplaceOutcome replace_in_file(const std::string& file, const ReplaceCommand& command) {
  ReplaceOutcome outcome{file, 0, {}};
  CTessaryDoc sheet(true, true);
  sheet.set_unlisted(true);
  bool opened = false;
  try {
    if (!sheet.OnOpenDocument(file.c_str()) || sheet.core() == nullptr) throw std::runtime_error("cannot be opened");
    opened = true;
    outcome.replacements = replace_in_document(*sheet.core(), command);
  } catch (const std::exception& e) {
    outcome.problem = e.what();
  } catch (...) {
    outcome.problem = "the worksheet threw an exception";
  }
  try {
    if (opened && outcome.problem.empty() && !sheet.DoSave(file.c_str(), 1)) outcome.problem = "cannot be saved";
    if (sheet.core() != nullptr) sheet.core()->unload_compute_engine(false);
    if (opened) sheet.OnCloseDocument();
  } catch (...) {
    if (outcome.problem.empty()) outcome.problem = "the worksheet threw an exception while saving";
  }
  return outcome;
}

void replace_in_folder(const fs::path& folder, const std::string& single_file, const ReplaceCommand& command,
                       std::set<fs::path>& visited, std::vector<ReplaceOutcome>& out) {
  std::error_code ec;
  const fs::path real = fs::canonical(folder.empty() ? fs::path(".") : folder, ec);
  if (ec || !visited.insert(real).second) return;  // unlistable, or met again through a link
  std::vector<fs::path> files, folders;
  if (!single_file.empty()) {
    if (fs::is_regular_file(single_file, ec)) files.emplace_back(single_file);
  } else {
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec);
    if (ec) return;
    for (const fs::directory_entry& e : it) {
      const std::string name = e.path().filename().string();
      if (e.is_directory(ec)) {
        if (!name.empty() && name[0] != '.') folders.push_back(e.path());
      } else if (is_worksheet_name(e.path()) && e.is_regular_file(ec)) {
        files.push_back(e.path());
      }
    }
  }
  std::sort(files.begin(), files.end());
  std::sort(folders.begin(), folders.end());
  for (const fs::path& f : files) out.push_back(replace_in_file(f.string(), command));
  if (!command.drill_down) return;
  if (!single_file.empty()) {
    // A bare file name stands for the working folder's subfolders.
    fs::directory_iterator it(".", ec);
    if (ec) return;
    for (const fs::directory_entry& e : it) {
      const std::string name = e.path().filename().string();
      if (e.is_directory(ec) && !name.empty() && name[0] != '.') folders.push_back(e.path());
    }
    std::sort(folders.begin(), folders.end());
  }
  for (const fs::path& sub : folders) replace_in_folder(sub, {}, command, visited, out);
}

}  // namespace

bool names_worksheet_or_book(const std::string& command) {
  return command.find(".tsd") != std::string::npos || command.find(".hbk") != std::string::npos;
}

ReplaceCommand parse_replace_command(const std::string& command) {
  ReplaceCommand c;
  const size_t blank = command.find(' ');
  c.path = command.substr(0, blank);
  if (blank == std::string::npos) return c;
  const std::string rest = command.substr(blank + 1);
  const size_t find_end = rest.find(' ');
  c.find = rest.substr(0, find_end);
  if (find_end != std::string::npos) {
    const size_t replace_end = rest.find(' ', find_end + 1);
    if (replace_end != std::string::npos) c.replace = rest.substr(find_end + 1, replace_end - find_end - 1);
  }
  c.search_text = rest.find("SearchTextRgns") != std::string::npos;
  c.search_math = rest.find("SearchMathRgns") != std::string::npos;
  c.case_sensitive = rest.find("CaseSensitive") != std::string::npos;
  c.whole_words = rest.find("WholeWords") != std::string::npos;
  c.drill_down = rest.find("DrillDown") != std::string::npos;
  return c;
}

void replace_folder_of(const std::string& path, std::string& folder, std::string& single_file) {
  std::string sub;
  if (path.find(".hbk") != std::string::npos) {
    std::string last = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    for (size_t at; (at = last.find(".hbk")) != std::string::npos;) last.erase(at, 4);
    sub = "/" + last;
  }
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    folder.clear();
    single_file = path;
    return;
  }
  folder = path.substr(0, slash) + sub;
  single_file.clear();
}

int replace_in_document(docDocument& doc, const ReplaceCommand& command) {
  if (command.find.empty()) return 0;
  DocumentSearch finder(doc);
  std::unique_ptr<Selection> at = finder.start_search(docSelection::START);
  int count = 0;
  while (at != nullptr && count < kMostReplacements) {
    std::unique_ptr<Selection> match =
        finder.search(*at, command.find.c_str(), 1, command.case_sensitive ? 1 : 0, command.whole_words ? 1 : 0,
                      command.search_text ? 1 : 0, command.search_math ? 1 : 0);
    if (match == nullptr) break;
    std::unique_ptr<Selection> done = finder.replace(*match, command.replace.c_str(), 0);
    if (done != nullptr) {
      ++count;
      at = std::move(done);
    } else {
      at = std::move(match);  // not replaceable here: the search goes on behind it
    }
  }
  if (count > 0) doc.document_changed(1);
  return count;
}

std::vector<ReplaceOutcome> global_search_and_replace(const std::string& command) {
  std::vector<ReplaceOutcome> out;
  const ReplaceCommand c = parse_replace_command(command);
  std::string folder, single;
  replace_folder_of(c.path, folder, single);
  std::set<fs::path> visited;
  replace_in_folder(folder, single, c, visited, out);
  return out;
}

}  // namespace tsrytest
