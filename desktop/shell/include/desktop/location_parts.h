// A link's location as the worksheet events give it: the tag after "#", and the folder, name and
// extension of the place it names.
#pragma once

#include <string>

namespace desk {

struct LocationParts {
  std::string location;  // the text without its tag
  std::string tag;       // after the last "#" when that follows the last "."
  std::string folder;    // up to and including the last "/"
  std::string name;
  std::string extension;  // without the ".", as written
};

LocationParts split_location(const std::string& text);
// Begins with "http:", "ftp:" or "gopher:" (any case).
bool is_web_location(const std::string& text);

}  // namespace desk
