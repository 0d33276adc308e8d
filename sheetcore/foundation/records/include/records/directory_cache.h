// Folder scanning, module folders and the cache that finds documentation files below the
// "doc" folder beside the library. Every search uses absolute paths: nothing here changes
// the process's current directory.
#pragma once

#include <cstdint>
#include <exception>
#include <map>
#include <string>
#include <vector>

#include "platform/guid.h"
#include "platform/hresult.h"

// Appends the full paths of the folder's entries whose names match the pattern (shell
// wildcards, case ignored); when recursive, the matches of every subfolder come first.
// Entries are taken in name order.
void scan_directory(std::vector<std::string>& out, const std::string& folder, const std::string& pattern,
                    bool recursive, bool keep_long_names);
// The absolute, normalised form of a path (relative paths are taken against the current
// directory). There are no short names here: the flag is kept for callers.
std::string full_path(const std::string& path, bool keep_long_names);
// The first path a recursive scan collects for the name below the folder, or "".
std::string& find_file_in_tree(std::string& result, const std::string& folder, const std::string& name,
                               bool keep_long_names);
// Splits at the last separator ('\' or '/'): the folder without it and the name. A path
// without a separator is all name.
void split_path(const std::string& path, std::string& folder, std::string& name);
// The file of the module holding `address` (null: the program); "" when it cannot be had.
std::string module_file_name(const void* address);
// The module's file path up to its last '/'.
std::string module_folder(const void* address);
// True for a URL with the HTTP or HTTPS scheme.
bool is_http_url(const char* text);

// An exception that carries an automation error code and its description.
struct DispatchException {
  uint16_t code;
  std::string description;
};
// Reports a caught exception as this thread's COM error (source `source`, interface `iid`)
// and answers its code: 0x80040200 + code for a DispatchException, E_OUTOFMEMORY for
// std::bad_alloc, E_UNEXPECTED for anything else.
HRESULT exception_to_com_error(const std::string& source, std::exception_ptr error, REFIID iid);

class CDirectoryCache {
 public:
  // doc_folder: where documentation lives; empty means "doc" in the program's data folder.
  explicit CDirectoryCache(std::string doc_folder = {}) : doc_folder_(std::move(doc_folder)) {}
  virtual ~CDirectoryCache() = default;

  // The full path of a documentation name "folder\name", or "" (cached either way).
  std::string resolve(const std::string& name);
  int disk_searches() const { return searches_; }

 private:
  std::string doc_folder_;
  std::map<std::string, std::string> found_;
  int searches_ = 0;
};
