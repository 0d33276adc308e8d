// The index text of an e-book's web pages, for books whose pages are not worksheets.
#include <algorithm>
#include <fstream>
#include <ostream>
#include <sstream>

#include "bookindexer/book_indexer.h"
#include "rescenter/book_file.h"
#include "rescenter/page_words.h"

namespace bookindexer {
namespace {

bool web_page_name(const std::string& file) {
  std::string lower = file;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  auto ends = [&lower](const char* ext) {
    const std::string e(ext);
    return lower.size() > e.size() && lower.compare(lower.size() - e.size(), e.size(), e) == 0;
  };
  return ends(".htm") || ends(".html");
}

bool read_file(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return in.good() || in.eof();
}

}  // namespace

int write_page_index(const std::string& book_name, const std::string& index_name, std::ostream& out) {
  std::string bytes;
  if (!read_file(book_name, bytes)) {
    out << "could not open " << book_name << '\n';
    return kFatal;
  }
  rc::BookFile book;
  if (rc::ReadBookText(bytes, book) != rc::BookReadStatus::ok) {
    out << book_name << " is not an e-book file\n";
    return kRefused;
  }
  // The pages lie in the folder named like the book, or in the folders of its ".path" lines.
  const size_t slash = book_name.find_last_of('/');
  const std::string base = slash == std::string::npos ? std::string() : book_name.substr(0, slash + 1);
  std::string stem = book_name.substr(base.size());
  if (const size_t dot = stem.rfind('.'); dot != std::string::npos) stem.resize(dot);
  std::vector<std::string> folders;
  for (const std::string& value : book.path_values) folders.push_back(rc::BookPathFolder(value, base));
  if (folders.empty()) folders.push_back(base + stem + "/");
  std::vector<std::string> lines;
  for (const rc::BookPageLine& page : book.pages) {
    const std::string& file = page.file.empty() ? page.name : page.file;
    if (!web_page_name(file)) continue;
    std::string html;
    const bool found = std::any_of(folders.begin(), folders.end(), [&](const std::string& f) { return read_file(f + file, html); });
    if (!found) {
      out << "could not read the page " << file << '\n';
      return kFatal;
    }
    for (std::string& line : rc::page_index_lines(rc::html_page_words(html), 0, file)) lines.push_back(std::move(line));
  }
  // Equal words follow one another, as the groups of the word file need.
  std::stable_sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
    return a.substr(0, a.find('|')) < b.substr(0, b.find('|'));
  });
  std::ofstream index(index_name, std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines) index << line << '\n';
  index.flush();
  if (!index) {
    out << "could not write " << index_name << '\n';
    return kRefused;
  }
  return kSuccess;
}

}  // namespace bookindexer
