// The head of a user-component file (".tsm"): tag "TSUC", the component's name, its class id,
// the buddy's class id, the script engine's class id, the input and output counts and the
// buddy's extent (width and height).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/guid.h"

namespace tsmfile {
class ArchiveReader;
class ArchiveWriter;
}  // namespace tsmfile

struct CTSMFile {
  std::string tag;
  std::string name;
  GUID clsid{};
  GUID second{};  // the buddy's class id
  GUID third{};   // the script engine's class id
  int32_t first_integer = 0;   // inputs
  int32_t second_integer = 0;  // outputs
  uint64_t eight_bytes = 0;    // the extent: width in the low half, height in the high half

  // Reads the fields in order; false (with `error`) when the bytes end early or a string
  // length runs past them.
  bool read(const uint8_t* data, size_t size, std::string& error);
  bool read(tsmfile::ArchiveReader& in);
  // Reads the head of the file; false when it cannot be read or is too short.
  bool read_file(const std::string& path, std::string& error);
  // Writes the fields in order, the tag always "TSUC".
  void write(tsmfile::ArchiveWriter& out) const;
  // The tag is "TSUC" (case-sensitive).
  bool isUserComponent() const { return tag == "TSUC"; }

  int32_t extent_width() const { return static_cast<int32_t>(eight_bytes & 0xFFFFFFFFu); }
  int32_t extent_height() const { return static_cast<int32_t>(eight_bytes >> 32); }
  void set_extent(int32_t width, int32_t height) {
    eight_bytes = static_cast<uint32_t>(width) | (static_cast<uint64_t>(static_cast<uint32_t>(height)) << 32);
  }
};
