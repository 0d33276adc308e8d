// Splitting a path or web address into folder, name and extension, and finding a file in a
// list of folders. Addresses are the texts that begin with "http:", "ftp:" or "gopher:".
#pragma once

#include <string>
#include <vector>

namespace desk {

// Whether the text begins with "http:", "ftp:" or "gopher:" (any case).
bool is_web_address(const std::string& text);

struct PathParts {
  std::string folder;     // up to and including the last separator, as the input spells it
  std::string name;       // the last segment without its extension
  std::string extension;  // without the dot
};

// Only the text before a line break counts; backslashes count as slashes; a scheme's "://" is
// skipped; an address's query ("=" or "?" onwards) is ignored. An address without a slash after
// its scheme is all folder.
PathParts split_path(const std::string& path);

// The first folder + name that is an address or an existing file; empty when none is.
std::string find_in_folders(const std::vector<std::string>& folders, const std::string& name);

}  // namespace desk
