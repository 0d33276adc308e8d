#include "rescenter/browse_actions.h"

#include <fstream>
#include <strings.h>

#include "app/sheet_core.h"
#include "platform/module.h"
#include "platform/safe_write.h"
#include "rescenter/resource_center_doc.h"
#include "settings/app_profile.h"

namespace rc {

namespace {
bool begins_icase(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() && strncasecmp(text.c_str(), prefix.c_str(), prefix.size()) == 0;
}

std::string book_file_of(const std::string& book_folder) {
  std::string folder = GetLocationFile(book_folder);
  if (!folder.empty()) folder.pop_back();
  return folder + ".hbk";
}

// Loads the book of a content folder unless it is the open one; false when it cannot.
bool open_book_of(CResourceCenterDoc& doc, const std::string& book) {
  const std::string folder = GetLocationFile(book);
  if (folder.empty() || iequal(folder, doc.GetBookPath())) return true;
  return doc.LoadBook(book_file_of(folder), true);
}
}  // namespace

std::string CompleteTypedAddress(const std::string& typed) {
  if (typed.compare(0, 2, "\\\\") == 0) return typed;
  if (begins_icase(typed, "file://")) return typed.substr(7);
  if (typed.compare(0, 6, "ftp://") == 0) return typed;
  if (typed.size() >= 2 && typed[1] == ':') return typed;
  if (begins_icase(typed, "http://") || begins_icase(typed, "https://")) return typed;
  // A local absolute path stays as typed.
  if (!typed.empty() && typed[0] == '/' && (typed.size() < 2 || typed[1] != '/')) return typed;
  size_t i = 0;
  while (i < typed.size() && typed[i] == '/') ++i;
  return "http://" + typed.substr(i);
}

void AddressHistory::Load(const std::string& folder) {
  if (loaded()) return;
  std::string base = folder;
  if (!base.empty() && base.back() != '/') base += '/';
  path_ = base + "urls.txt";
  std::ifstream in(path_, std::ios::binary);
  std::string line;
  while (in && entries_.size() < kMaxEntries && std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kMaxLength) line.resize(kMaxLength);
    entries_.push_back(line);
  }
}

bool AddressHistory::Save() const {
  if (!loaded()) return false;
  std::string text;
  bool skipped = false;
  for (size_t i = 0; i < entries_.size() && i < kMaxEntries; ++i) {
    if (entries_[i].size() > kMaxLength) {
      skipped = true;
      continue;
    }
    text += entries_[i] + "\n";
  }
  ts::SafeWrite out(path_);
  if (out.ok() && out.write(text.data(), text.size())) out.commit();
  return skipped;
}

void AddressHistory::AddTyped(const std::string& typed) {
  entries_.insert(entries_.begin(), typed);
  const size_t n = entries_.size();
  for (size_t step = 0; step < n; ++step) {
    const size_t i = (2 + step) % n;
    if (begins_icase(entries_[i], typed)) {
      if (i != 0) entries_.erase(entries_.begin() + static_cast<ptrdiff_t>(i));
      break;
    }
  }
}

std::string address_history_folder() {
  std::string folder;
  if (theDll().GetLocalWorkingDirectory(folder) != nullptr && !folder.empty()) return folder;
  if (GetAppDataFolder(folder) != 0) return folder;
  return "/tmp";
}

std::string ResourceCenterBook(const std::string& program_folder) {
  std::string book = GetProfileString("Resource Center", "Zudaro");
  if (book.empty()) {
    book = program_folder;
    if (!book.empty() && book.back() != '/') book += '/';
    book += "zudaro.hbk";
  }
  if (CheckPathKind(book) == kPathFile) return book;
  const SplitParts parts = SplitLocation(book);
  std::string folder = parts.folder;
  if (!folder.empty()) folder.pop_back();
  const size_t up = folder.find_last_of('/');
  const std::string other = (up == std::string::npos ? std::string() : folder.substr(0, up + 1)) + "contents/" +
                            parts.name + ".hbk";
  if (CheckPathKind(other) == kPathFile) return other;
  // An installed program keeps its e-books in its data folder.
  const std::string installed = ts::data_folder() + "/contents/" + parts.name + ".hbk";
  return CheckPathKind(installed) == kPathFile ? installed : std::string();
}

std::string ResourceCenterPage(const std::string& book, const std::string& page) {
  if (IsWebLocation(page) || (!page.empty() && page[0] == '/') || (page.size() >= 2 && page[1] == ':')) return page;
  const size_t dot = book.rfind('.');
  if (dot == std::string::npos) return {};
  return book.substr(0, dot) + "/" + page;
}

std::string ReadBookTitle(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (in && std::getline(in, line)) {
    if (line.size() > 512) line.resize(512);
    size_t i = 0;
    while (i < line.size() && line[i] == ' ') ++i;
    if (line.compare(i, 6, ".title") != 0) continue;
    i += 6;
    while (i < line.size() && line[i] == ' ') ++i;
    std::string title = line.substr(i);
    while (!title.empty() && (title.back() == '\r' || title.back() == ' ')) title.pop_back();
    return title;
  }
  return {};
}

int GoToTypedAddress(CResourceCenterDoc& doc, const std::string& typed) {
  return doc.OpenLocation(CompleteTypedAddress(typed), kFindKind);
}

BOOKMARKENTRY MakeBookmark(const CResourceCenterDoc& doc) {
  BOOKMARKENTRY e;
  e.strTitle = doc.GetPageTitle();
  e.strURL = doc.GetPageFile();
  e.strBook = doc.GetBookPath();
  e.wKind = static_cast<uint16_t>(doc.page_kind());
  e.nID = RegisteredMessageId(e.strURL);
  e.nLevel = 0;
  return e;
}

int GoToBookmark(CResourceCenterDoc& doc, const BOOKMARKENTRY& entry) {
  open_book_of(doc, entry.strBook);
  return doc.OpenLocation(entry.strURL, entry.wKind);
}

bool OpenHistoryEntry(CResourceCenterDoc& doc, const CBookStackEntry& entry) {
  if (!open_book_of(doc, entry.book)) return false;
  if (!entry.name.empty())
    doc.OpenPage(entry.name, kFindKind);
  else
    doc.OpenLocation(entry.file, kFindKind);
  doc.host().update_views();
  return true;
}

}  // namespace rc
