// The user's bookmarks: one flat list of entries in depth-first order, each with its depth,
// after the two command entries of the bookmarks menu; read from and written to the bookmark
// file ("tsrybkmk.htm" in the user's data folder), an HTML bookmark list of one item a line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rc {

// The number the system registers for a text: equal texts get equal numbers, from 0xC000 on,
// for the life of the process.
uint32_t RegisteredMessageId(const std::string& text);
void reset_registered_message_ids();

inline constexpr const char* kAddBookmarkTitle = "Add current document to bookmarks";
inline constexpr const char* kOrganizeBookmarksTitle = "Edit/organize bookmarks";
inline constexpr const char* kBookmarkFileName = "tsrybkmk.htm";

struct BOOKMARKENTRY {
  uint32_t nID = 0;  // 0 for a folder
  int32_t nLevel = 0;
  std::string strTitle;
  std::string strURL;
  std::string strBook;
  uint16_t wKind = 0;
  uint16_t wFlags = 0;  // bit 0 expanded, bit 1 selected
  bool is_folder() const { return nID == 0; }
};

// A malformed line of a bookmark text.
class BookmarkFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class CBookmarkList {
 public:
  static constexpr size_t npos = static_cast<size_t>(-1);
  static constexpr size_t kFirstBookmark = 2;  // after the two command entries
  static constexpr uint64_t kMaxFileBytes = 16u << 20;

  CBookmarkList();

  BOOKMARKENTRY m_root;
  std::string m_strPath;  // empty until set or first used
  // The list's file: the one last read or written, else the bookmark file in the user's data
  // folder.
  const std::string& path();

  // Empties the list, adds the command entries and reads the file (a missing file is created
  // empty). False with `error` set when it cannot be read; what was read stays.
  bool Load(const char* path, std::string* error = nullptr);
  // Writes the header and the tree (from the third entry) through the safe write.
  bool Save(const char* path, std::string* error = nullptr);
  // The body lines from `start` to the end ("<DL><p>" and one "</DL><p>" for npos).
  std::string WriteBody(size_t start) const;
  // Appends the entries of a body text; throws BookmarkFormatError on a malformed line (the
  // entries before it stay).
  void ReadBody(std::string_view text);

  void RemoveSubtree(size_t pos);
  void CopySubtree(CBookmarkList& dest, size_t pos) const;
  size_t InsertListAfter(size_t pos, const CBookmarkList& source);
  // npos stands for the second command entry.
  size_t InsertEntryAfter(size_t pos, BOOKMARKENTRY entry);
  size_t SubtreeEnd(size_t pos) const;
  // The organiser's clipboard text of the subtree at `pos`: its body lines.
  std::string SubtreeText(size_t pos) const;
  // Pastes a clipboard text after `pos` (npos: as the first top-level entries); into `pos` when
  // it is a folder. The position of the last pasted entry; npos when the text is malformed or
  // empty (nothing is inserted then).
  size_t PasteText(size_t pos, std::string_view text, std::string* error = nullptr);
  // Moves the subtree at `from` into the folder `target` as its first children, or after the
  // bookmark `target` (npos: the first top-level entries); false when `target` lies inside it.
  bool MoveSubtree(size_t from, size_t target);

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  BOOKMARKENTRY& at(size_t i) { return entries_.at(i); }
  const BOOKMARKENTRY& at(size_t i) const { return entries_.at(i); }
  void AddTail(BOOKMARKENTRY e) { entries_.push_back(std::move(e)); }
  void RemoveAll() { entries_.clear(); }
  const std::vector<BOOKMARKENTRY>& entries() const { return entries_; }

 private:
  std::vector<BOOKMARKENTRY> entries_;
};

}  // namespace rc
