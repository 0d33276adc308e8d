#include <cstdlib>
#include <cstring>

#include "tsxml/xml_element.h"

xmlElement::~xmlElement() {
  std::free(name);
  std::free(text);
  delete children;
}

list_node::~list_node() {
  // The rest of the list cell by cell, so that long lists do not recurse.
  list_node* rest = next;
  next = nullptr;
  while (rest) {
    list_node* after = rest->next;
    rest->next = nullptr;
    delete rest;
    rest = after;
  }
  delete element;
}

size_t size(const char* text) { return text ? std::strlen(text) + 1 : 0; }

size_t size(const xmlElement* element) {
  if (!element) return 0;
  return size(element->name) + size(element->text) + size(element->children);
}

size_t size(const list_node* list) {
  size_t total = 0;
  for (; list; list = list->next) total += size(list->element);
  return total;
}
