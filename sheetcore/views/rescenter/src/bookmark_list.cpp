#include "rescenter/bookmark_list.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>
#include <map>

#include "platform/safe_write.h"
#include "settings/app_profile.h"
#include "sheetcore/text_lines.h"

namespace rc {

namespace {
std::map<std::string, uint32_t>& registered_ids() {
  static std::map<std::string, uint32_t> ids;
  return ids;
}

std::string default_bookmark_folder() {
  std::string folder;
  if (GetAppDataFolder(folder) == 0 || folder.empty()) {
    char cwd[4096];
    folder = ::getcwd(cwd, sizeof cwd) != nullptr ? cwd : "/tmp";
  }
  if (folder.back() != '/') folder += '/';
  return folder;
}

// Leading blanks, then digits; text without digits gives 0; kept in 16 bits.
uint16_t bookmark_number(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  uint32_t v = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) v = (v * 10u + static_cast<uint32_t>(text[i] - '0')) & 0xFFFFu;
  return static_cast<uint16_t>(v);
}

[[noreturn]] void malformed(const char* what) { throw BookmarkFormatError(what); }

void read_bookmark_line(std::string_view line, int depth, BOOKMARKENTRY& e) {
  e.nLevel = depth;
  const size_t q1 = line.find('"');
  const size_t q2 = line.find('"', q1 + 1);
  if (q2 == std::string_view::npos) malformed("bookmark address without its closing quote");
  e.strURL = std::string(line.substr(q1 + 1, q2 - q1 - 1));
  e.nID = RegisteredMessageId(e.strURL);
  const size_t gt = line.find('>', q2 + 1);
  const size_t end = gt == std::string_view::npos ? std::string_view::npos : line.find("</A", gt + 1);
  if (end == std::string_view::npos) malformed("bookmark title without \"</A\"");
  e.strTitle = std::string(line.substr(gt + 1, end - gt - 1));
  const size_t comment = line.find("<!", end + 1);
  if (comment == std::string_view::npos) {
    e.wKind = 4;
    e.wFlags = 0;
    return;
  }
  const size_t from = comment + 2;
  size_t sep = line.find(';', from);
  if (sep == std::string_view::npos) sep = line.find('>', from);
  if (sep == std::string_view::npos) malformed("bookmark comment without its end");
  e.strBook = std::string(line.substr(from, sep - from));
  const size_t kind_from = sep + 1;
  size_t kind_end = line.find(';', kind_from);
  if (kind_end == std::string_view::npos) {
    kind_end = line.find('>', kind_from);
    if (kind_end == std::string_view::npos) {
      e.wKind = 4;
      e.wFlags = 0;
      return;
    }
    e.wKind = bookmark_number(line.substr(kind_from, kind_end - kind_from));
    e.wFlags = 0;
    return;
  }
  e.wKind = bookmark_number(line.substr(kind_from, kind_end - kind_from));
  const size_t flags_end = line.find('>', kind_end + 1);
  e.wFlags = flags_end == std::string_view::npos ? 0 : bookmark_number(line.substr(kind_end + 1, flags_end - kind_end - 1));
}
}  // namespace

uint32_t RegisteredMessageId(const std::string& text) {
  auto& ids = registered_ids();
  auto it = ids.find(text);
  if (it != ids.end()) return it->second;
  const uint32_t id = 0xC000u + static_cast<uint32_t>(ids.size());
  ids.emplace(text, id);
  return id;
}

void reset_registered_message_ids() { registered_ids().clear(); }

CBookmarkList::CBookmarkList() { m_root.strTitle = "Bookmarks"; }

const std::string& CBookmarkList::path() {
  if (m_strPath.empty()) m_strPath = default_bookmark_folder() + kBookmarkFileName;
  return m_strPath;
}

std::string CBookmarkList::WriteBody(size_t start) const {
  std::string out = "<DL><p>\r\n";
  int depth = start < entries_.size() ? entries_[start].nLevel : 0;
  for (size_t i = start; i < entries_.size(); ++i) {
    const BOOKMARKENTRY& e = entries_[i];
    while (depth > e.nLevel) {
      --depth;
      out += "</DL><p>\r\n";
    }
    if (e.is_folder()) {
      out += "<DT><H3 >" + e.strTitle + "</H3><!" + std::to_string(e.wFlags) + ">\r\n<DL><p>\r\n";
      depth = e.nLevel + 1;
    } else {
      out += "<DT><A HREF=\"" + e.strURL + "\">" + e.strTitle + "</A><!" + e.strBook + ";" +
             std::to_string(e.wKind) + ";" + std::to_string(e.wFlags) + ">\r\n";
    }
  }
  for (; depth >= 0; --depth) out += "</DL><p>\r\n";
  return out;
}

void CBookmarkList::ReadBody(std::string_view text) {
  int depth = 0;
  for (std::string_view line : TextLines(text)) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (const size_t h2 = line.find("<H2>"); h2 != std::string_view::npos) {
      const size_t end = line.find("</H2>", h2 + 4);
      if (end == std::string_view::npos) malformed("title line without \"</H2>\"");
      m_root.nID = 0;
      m_root.nLevel = 0;
      m_root.wFlags = 1;
      m_root.strTitle = std::string(line.substr(h2 + 4, end - h2 - 4));
    } else if (const size_t h3 = line.find("<DT><H3"); h3 != std::string_view::npos) {
      BOOKMARKENTRY e;
      e.nLevel = depth;
      const size_t gt = line.find('>', h3 + 7);
      if (gt == std::string_view::npos) malformed("folder tag without its end");
      const size_t lt = line.find('<', gt + 1);
      if (lt == std::string_view::npos) malformed("folder title without its end");
      e.strTitle = std::string(line.substr(gt + 1, lt - gt - 1));
      if (const size_t c = line.find("<!", lt); c != std::string_view::npos) {
        const size_t ce = line.find('>', c + 2);
        if (ce == std::string_view::npos) malformed("folder comment without its end");
        e.wFlags = bookmark_number(line.substr(c + 2, ce - c - 2));
      }
      entries_.push_back(std::move(e));
      ++depth;
    } else if (line.find("</DL><p>") != std::string_view::npos) {
      --depth;
    } else if (const size_t a = line.find("<DT><A HREF=\""); a != std::string_view::npos) {
      BOOKMARKENTRY e;
      read_bookmark_line(line, depth, e);
      entries_.push_back(std::move(e));
    }
  }
}

bool CBookmarkList::Load(const char* file, std::string* error) {
  if (file != nullptr) m_strPath = file;
  path();
  entries_.clear();
  for (const char* title : {kAddBookmarkTitle, kOrganizeBookmarksTitle}) {
    BOOKMARKENTRY e;
    e.strTitle = title;
    e.nID = RegisteredMessageId(title);
    entries_.push_back(std::move(e));
  }
  const int fd = ::open(m_strPath.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
  auto fail = [&](const std::string& why) {
    if (error != nullptr) *error = why;
    return false;
  };
  if (fd < 0) return fail(m_strPath + ": cannot be opened");
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<uint64_t>(st.st_size) > kMaxFileBytes) {
    ::close(fd);
    return fail(m_strPath + ": not a bookmark file");
  }
  std::string text(static_cast<size_t>(st.st_size), '\0');
  size_t got = 0;
  while (got < text.size()) {
    const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  text.resize(got);
  try {
    ReadBody(text);
  } catch (const BookmarkFormatError& e) {
    if (m_root.strTitle.empty()) m_root.strTitle = "Bookmarks";
    return fail(e.what());
  }
  if (m_root.strTitle.empty()) m_root.strTitle = "Bookmarks";
  return true;
}

bool CBookmarkList::Save(const char* file, std::string* error) {
  if (file != nullptr) m_strPath = file;
  path();
  std::string text =
      "<!DOCTYPE TESSARY-Bookmark-file-1>\r\n"
      "<!-- This is an automatically generated file. It will be read and overwritten. Do Not Edit! -->\r\n"
      "<TITLE>Bookmarks File</TITLE>\r\n";
  text += "<H2>" + m_root.strTitle + "</H2>\r\n\r\n";
  text += WriteBody(entries_.size() > kFirstBookmark ? kFirstBookmark : npos);
  ts::SafeWrite out(m_strPath);
  if (!out.ok() || !out.write(text.data(), text.size()) || !out.commit()) {
    if (error != nullptr) *error = out.problem();
    return false;
  }
  return true;
}

size_t CBookmarkList::SubtreeEnd(size_t pos) const {
  if (pos >= entries_.size()) return entries_.size();
  const int level = entries_[pos].nLevel;
  size_t end = pos + 1;
  while (end < entries_.size() && entries_[end].nLevel >= level + 1) ++end;
  return end;
}

void CBookmarkList::RemoveSubtree(size_t pos) {
  if (pos >= entries_.size()) return;
  entries_.erase(entries_.begin() + static_cast<ptrdiff_t>(pos), entries_.begin() + static_cast<ptrdiff_t>(SubtreeEnd(pos)));
}

void CBookmarkList::CopySubtree(CBookmarkList& dest, size_t pos) const {
  if (pos >= entries_.size()) return;
  for (size_t i = pos; i < SubtreeEnd(pos); ++i) dest.entries_.push_back(entries_[i]);
}

size_t CBookmarkList::InsertListAfter(size_t pos, const CBookmarkList& source) {
  if (pos >= entries_.size() || source.empty()) return pos;
  const BOOKMARKENTRY& anchor = entries_[pos];
  const int base = anchor.is_folder() ? anchor.nLevel + 1 : anchor.nLevel;
  const int first = source.entries_.front().nLevel;
  size_t at = pos;
  for (const BOOKMARKENTRY& e : source.entries_) {
    BOOKMARKENTRY copy = e;
    copy.nLevel = base + e.nLevel - first;
    entries_.insert(entries_.begin() + static_cast<ptrdiff_t>(++at), std::move(copy));
  }
  return at;
}

size_t CBookmarkList::InsertEntryAfter(size_t pos, BOOKMARKENTRY entry) {
  if (pos == npos || pos >= entries_.size()) pos = kFirstBookmark - 1;
  if (pos >= entries_.size()) pos = entries_.empty() ? 0 : entries_.size() - 1;
  if (entries_.empty()) {
    entry.nLevel = 0;
    entries_.push_back(std::move(entry));
    return 0;
  }
  const BOOKMARKENTRY& a = entries_[pos];
  entry.nLevel = a.is_folder() ? a.nLevel + 1 : a.nLevel;
  entries_.insert(entries_.begin() + static_cast<ptrdiff_t>(pos + 1), std::move(entry));
  return pos + 1;
}

std::string CBookmarkList::SubtreeText(size_t pos) const {
  CBookmarkList copy;
  copy.RemoveAll();
  CopySubtree(copy, pos);
  return copy.WriteBody(copy.empty() ? npos : 0);
}

size_t CBookmarkList::PasteText(size_t pos, std::string_view text, std::string* error) {
  CBookmarkList pasted;
  try {
    pasted.ReadBody(text);
  } catch (const BookmarkFormatError& e) {
    if (error != nullptr) *error = e.what();
    return npos;
  }
  if (pasted.empty()) return npos;
  if (pos == npos || pos >= entries_.size()) pos = kFirstBookmark - 1;
  if (pos >= entries_.size()) return npos;
  return InsertListAfter(pos, pasted);
}

bool CBookmarkList::MoveSubtree(size_t from, size_t target) {
  if (from < kFirstBookmark || from >= entries_.size()) return false;
  const size_t end = SubtreeEnd(from);
  if (target != npos && target >= from && target < end) return false;
  if (target == npos || target >= entries_.size()) target = kFirstBookmark - 1;
  CBookmarkList moved;
  moved.RemoveAll();
  CopySubtree(moved, from);
  RemoveSubtree(from);
  if (target > from) target -= end - from;
  InsertListAfter(target, moved);
  return true;
}

}  // namespace rc
