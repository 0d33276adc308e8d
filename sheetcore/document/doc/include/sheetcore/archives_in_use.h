// The archives reading or writing a document now, innermost last: the generation a document
// part asks for while it is read or written (docDocument::get_serializing_version).
#pragma once

#include <cstddef>

class tsArchive;

struct ArchiveInUse {
  explicit ArchiveInUse(tsArchive* ar);
  ~ArchiveInUse();
  ArchiveInUse(const ArchiveInUse&) = delete;
  ArchiveInUse& operator=(const ArchiveInUse&) = delete;
};
size_t archives_in_use_count();
void reset_archives_in_use();
