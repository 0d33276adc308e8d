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

// The file a filter reads or writes: the name resolved against the document's folder (or web
// address) and mapped to the local path to open. A file the running worksheet's consent refuses
// (platform/access_reach.h) is not reached: LocatorError. A local file is reached through the
// consent: one to read is opened then, one to write is written by replacement in the folder
// reached. A file at an http or https address is worked on in a local copy, downloaded at once
// for reading and sent to its address by Finish for writing; a failed transfer is a
// LocatorError.
class DataFileLocator {
 public:
  enum Mode { kRead = 1, kWrite = 2 };
  DataFileLocator(Mode mode, const std::string& name, const std::string& document_path);
  // Deletes the local copy of a web document; never sends it (Finish does).
  ~DataFileLocator();
  DataFileLocator(const DataFileLocator&) = delete;
  DataFileLocator& operator=(const DataFileLocator&) = delete;
  explicit operator bool() const { return !local_path_.empty(); }
  // The POSIX path to open: a name of what the consent reached, which leads there without
  // following a link again; for a web document its local copy.
  const std::string& local_path() const { return local_path_; }
  bool is_remote() const { return !remote_url_.empty(); }
  // Nothing is sent afterwards (a failed write).
  void forget_remote() { remote_url_.clear(); }
  // A web document written: sends the local copy to its address (LocatorError when that fails).
  // The copy is deleted either way.
  void Finish();

 private:
  void remove_copy();

  Mode mode_;
  std::string remote_url_;
  std::string local_path_;
  std::string copy_;  // the local copy of a web document; empty otherwise
  ts::access::Reached reached_;
};

}  // namespace fileio
