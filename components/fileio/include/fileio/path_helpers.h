// Path and URL helpers of the file components: names relative to a worksheet's folder and
// back, a path split into its parts, a guard of the working folder, and the locator through
// which a filter reaches its file. Both "\" and "/" count as separators.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/access_reach.h"

namespace fileio {

// A path split as drive ("C:"), directory (with its final separator), name and extension
// (with its dot).
struct PathParts {
  explicit PathParts(const std::string& path);
  std::string drive, directory, name, extension;
};

// Makes `folder` the working folder for its lifetime; a folder that cannot be entered leaves
// the working folder as it was.
class WorkingFolderGuard {
 public:
  explicit WorkingFolderGuard(const std::string& folder);
  ~WorkingFolderGuard();
  WorkingFolderGuard(const WorkingFolderGuard&) = delete;
  WorkingFolderGuard& operator=(const WorkingFolderGuard&) = delete;

 private:
  std::string previous_;
};

bool is_http_url(const std::string& text);

// `path` relative to the folder `base`, with `separator` between the parts when `convert` is
// set. Names without a drive, scheme, share or leading "/", and names on another drive, stay
// as they are.
std::string MakeRelativePath(const std::string& path, const std::string& base, char separator, bool convert);

// A stored name as a full path or URL: names with a colon, a share prefix or a leading "/" as
// they stand; others against the folder or web address `base` (empty when a web address
// cannot be combined with the name).
std::string ResolvePath(const std::string& name, const std::string& base);

// A failure to reach a file; what() is the description the filter reports.
class LocatorError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file a filter reads or writes: the name resolved against the document's folder and
// mapped to the local path to open. Files on web servers are not reached, nor files the running
// worksheet's consent refuses (platform/access_reach.h): LocatorError. The file is reached
// through the consent: one to read is opened then, one to write is written by replacement in
// the folder reached.
class DataFileLocator {
 public:
  enum Mode { kRead = 1, kWrite = 2 };
  DataFileLocator(Mode mode, const std::string& name, const std::string& document_path);
  explicit operator bool() const { return !local_path_.empty(); }
  // The POSIX path to open: a name of what the consent reached, which leads there without
  // following a link again.
  const std::string& local_path() const { return local_path_; }
  // Nothing to send anywhere: every file is local.
  void Finish() {}

 private:
  std::string local_path_;
  ts::access::Reached reached_;
};

}  // namespace fileio
