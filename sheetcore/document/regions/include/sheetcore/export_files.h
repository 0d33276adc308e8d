// Files a region writes beside a web page: data files and images, each created new. A name
// already taken in the folder is passed over, never overwritten.
#pragma once

#include <cstdint>
#include <string>

struct ExportFile {
  int fd = -1;       // open for writing, created by this call; -1 when no file was made
  std::string path;  // the file's path ("" when none)
  bool ok() const { return fd >= 0; }
};

// "<folder>/data<N>.dat" with N from a process-wide counter that goes on past names in use.
ExportFile create_export_data_file(const std::string& folder);
// "<folder>/IMG<tag, at least four digits>.<extension>", trying tag, tag + 1, ... tag + 10000;
// no file when every one of those names is taken.
ExportFile create_export_image_file(const std::string& folder, uint32_t tag, const std::string& extension);
// Back to data0 (tests).
void reset_export_data_counter();
