// The head of a user-component file (".tsm") as the registration tool reads it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/guid.h"

struct CTSMFile {
  std::string tag;
  std::string name;
  GUID clsid{};
  GUID second{};
  GUID third{};
  int32_t first_integer = 0;
  int32_t second_integer = 0;
  uint64_t eight_bytes = 0;

  // Reads the fields in order; false (with `error`) when the bytes end early or a string
  // length runs past them.
  bool read(const uint8_t* data, size_t size, std::string& error);
  // Reads the file; false when it cannot be read or is too short.
  bool read_file(const std::string& path, std::string& error);
  // The tag is "TSUC" (case-sensitive).
  bool isUserComponent() const { return tag == "TSUC"; }
};
