// CRegistry: a component's settings under one registry key, read and written by section.
#pragma once

#include <string>

#include "platform/registry.h"

class CRegistry {
 public:
  // Key paths longer than 255 characters are cut there.
  CRegistry(HKEY root, const char* key_path);

  // Copies the string value `name` of key "<key path>\<section>" (the key path alone when the
  // section is empty) into `buffer` when it exists and is not empty, else `fallback`; at most
  // 255 characters and never more than the buffer holds. Answers the length copied.
  int GetString(const char* section, const char* name, const char* fallback, char* buffer,
                int size) const;
  // The same value as text.
  std::string GetString(const char* section, const char* name, const char* fallback) const;
  // Writes the string value, creating the key; false when it cannot be written. A null name
  // deletes the section instead.
  bool WriteString(const char* section, const char* name, const char* text) const;
  // The 32-bit number value `name`, else `fallback` (also for a value of another type).
  int GetInt(const char* section, const char* name, int fallback) const;
  // Writes the number, creating the key; a null name deletes the section instead.
  bool WriteInt(const char* section, const char* name, int value) const;
  // True when the section's key was deleted or did not exist.
  bool DeleteSection(const char* section) const;

 private:
  std::string key_for(const char* section) const;
  HKEY root_;
  std::string path_;
};
