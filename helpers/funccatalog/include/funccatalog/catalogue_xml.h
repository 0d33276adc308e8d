// What both catalogues read from a parsed file: the children of an element, names compared
// without regard to case, and the parsed tree owned for the length of a read.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tsxml/xml_element.h"

namespace catalogue_xml {

struct TreeDeleter {
  void operator()(xmlElement* e) const { delete e; }
};
using Tree = std::unique_ptr<xmlElement, TreeDeleter>;

// The file parsed; null when it cannot be read.
Tree read(const std::string& path);
// The element's children in order.
std::vector<const xmlElement*> children(const xmlElement& e);
// Whether the element is named `name` (case ignored).
bool named(const xmlElement& e, const char* name);
// Whether the child has both a name and a text.
bool has_name_and_text(const xmlElement& e);

}  // namespace catalogue_xml
