// The models of the resource centre's address bar, bookmarks and history list: typed
// addresses completed and remembered in "urls.txt", bookmarks made from the page shown and
// followed (re-opening their book), and visited pages opened again.
#pragma once

#include <string>
#include <vector>

#include "rescenter/book_stack.h"
#include "rescenter/bookmark_list.h"

namespace rc {

class CResourceCenterDoc;

// The typed text completed to an address: network and drive paths and http(s)/ftp addresses
// stay, "file://" is taken off, anything else becomes an http address.
std::string CompleteTypedAddress(const std::string& typed);

class AddressHistory {
 public:
  static constexpr size_t kMaxEntries = 20;
  static constexpr size_t kMaxLength = 255;

  // Reads `folder` + "urls.txt" once; later calls do nothing. A missing file is an empty list.
  void Load(const std::string& folder);
  bool loaded() const { return !path_.empty(); }
  // Writes the first 20 entries when the history was loaded; answers whether an entry was
  // skipped for its length.
  bool Save() const;
  // A typed address goes first; an older entry that begins with it goes.
  void AddTyped(const std::string& typed);
  const std::vector<std::string>& entries() const { return entries_; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::vector<std::string> entries_;
};

// The folder of "urls.txt": the local working folder, else the user's data folder.
std::string address_history_folder();

// Opens the typed text; kind 5 when nothing opened.
int GoToTypedAddress(CResourceCenterDoc& doc, const std::string& typed);
// The bookmark of the page shown.
BOOKMARKENTRY MakeBookmark(const CResourceCenterDoc& doc);
// Follows a bookmark, loading its book first when it differs; the kind shown or 5.
int GoToBookmark(CResourceCenterDoc& doc, const BOOKMARKENTRY& entry);
// The resource centre's own book: the profile's "Resource Center"/"Zudaro", else "zudaro.hbk"
// in `program_folder`; when that file cannot be read, the same name in the folder "contents"
// beside it, then in "contents" of the program's data folder (where an installed program keeps
// it). Empty when none exists.
std::string ResourceCenterBook(const std::string& program_folder);
// A page of the resource centre's book: web addresses and absolute paths stay, anything else
// lies in the book's content folder.
std::string ResourceCenterPage(const std::string& book, const std::string& page);
// The title an e-book file gives on its first ".title" line; empty when it has none.
std::string ReadBookTitle(const std::string& path);

// Opens a visited page again; false when its book could not be opened.
bool OpenHistoryEntry(CResourceCenterDoc& doc, const CBookStackEntry& entry);

}  // namespace rc
