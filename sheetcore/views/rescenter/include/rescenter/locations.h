// Location strings of the resource centre: a path or web address, optionally followed by a
// line feed and a title; their parts, the web-address test, the kind of a local path and the
// search folders of an open book.
#pragma once

#include <string>
#include <vector>

namespace rc {

// The part before the first line feed (all of it without one).
std::string GetLocationFile(const std::string& location);
// The part after the first line feed; a location without one is its own title.
std::string GetLocationTitle(const std::string& location);
void SetLocationFile(std::string& location, const std::string& file);
void SetLocationTitle(std::string& location, const std::string& title);
// Case-insensitive comparison of the parts up to and including the first line feed.
int CompareLocationFiles(const std::string& a, const std::string& b);
// "http:", "https:", "ftp:" or "gopher:" at the start, in any case.
bool IsWebLocation(const std::string& location);
// Case-insensitive equality of ASCII texts.
bool iequal(const std::string& a, const std::string& b);
std::string lower_ascii(std::string text);

struct SplitParts {
  std::string folder;  // with its final separator, as given
  std::string name;
  std::string extension;  // without the dot
};
SplitParts SplitLocation(const std::string& location);

enum PathKind : int { kPathMissing = 0, kPathHidden = 1, kPathFile = 2, kPathFolder = 3 };
// Web locations are files without touching the network.
int CheckPathKind(const std::string& path);

// The search folders of the open book; each folder ends with its separator.
class CPathArray {
 public:
  int Add(const std::string& folder);
  std::string GetAt(int index) const;
  int GetSize() const { return static_cast<int>(folders_.size()); }
  // The first folder that holds the name: folder + name; a web folder's candidate unchecked.
  std::string FindFile(const std::string& name) const;
  void RemoveAll() { folders_.clear(); }

 private:
  std::vector<std::string> folders_;
};

}  // namespace rc
