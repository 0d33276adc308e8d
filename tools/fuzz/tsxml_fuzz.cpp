// The small XML reader over any bytes: a tree or null, never a crash; a tree's sizes add up.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tsxml/xml_element.h"

namespace {

size_t walk(const xmlElement* e) {
  if (!e->name || (e->text && e->children)) std::abort();
  size_t total = size(e->name) + size(e->text);
  for (const list_node* c = e->children; c; c = c->next) total += walk(c->element);
  return total;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int fd = memfd_create("tsxml_fuzz", 0);
  if (fd < 0) return 0;
  if (write(fd, data, size) == static_cast<ssize_t>(size)) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
    xmlElement* tree = readFile(path);
    if (tree && walk(tree) != ::size(tree)) std::abort();
    delete tree;
  }
  close(fd);
  return 0;
}
