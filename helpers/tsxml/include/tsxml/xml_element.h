// The small XML reader: a file of elements, names and texts read into a tree of records.
//
// The library is loaded by name; its functions are exported under their C++ names. The tree
// that readFile returns belongs to the caller, who deletes the root (its destructor releases
// the whole tree). Texts are malloc'd; records come from operator new.
#pragma once

#include <cstddef>

#define TSXML_EXPORT __attribute__((visibility("default")))

struct list_node;

// One element: a name and either a text or children (or neither).
struct TSXML_EXPORT xmlElement {
  char* name = nullptr;
  char* text = nullptr;
  list_node* children = nullptr;

  xmlElement() = default;
  xmlElement(const xmlElement&) = delete;
  xmlElement& operator=(const xmlElement&) = delete;
  // Releases the name, the text and the whole child list; the record itself is its owner's.
  ~xmlElement();
};

// One cell of a child list, in document order.
struct TSXML_EXPORT list_node {
  list_node* next = nullptr;
  xmlElement* element = nullptr;

  list_node() = default;
  list_node(const list_node&) = delete;
  list_node& operator=(const list_node&) = delete;
  // Releases the rest of the list, then the cell's element.
  ~list_node();
};

// The root element of the file, or null when it cannot be opened or does not parse.
TSXML_EXPORT xmlElement* readFile(const char* path);

// Bytes of the texts of a tree, terminating zeros included: a text's length plus one (0 for
// null); an element's name, text and children; a list's elements summed.
TSXML_EXPORT size_t size(const char* text);
TSXML_EXPORT size_t size(const xmlElement* element);
TSXML_EXPORT size_t size(const list_node* list);

// Exported for the callers that bind it; the reader does not use it.
extern "C" TSXML_EXPORT int gTotal;
