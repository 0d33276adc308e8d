// Where a data file named by a worksheet lives: a name resolved against the worksheet's folder
// or web address (CWD), and for a file on a web server a temporary local copy, downloaded
// when the file is opened for reading and uploaded when a written file is finished.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include "platform/access_reach.h"

struct Anyval;
struct XfnCallContext;

namespace datafiles {

// The interruption of the calculation that called a built-in: true once the user asked to stop
// (and the program's window answered meanwhile). Empty without an engine.
std::function<bool()> interruption_of(XfnCallContext* ctx);

// A failed download or upload, or access the worksheet's consent refuses; what() is the
// description the caller reports.
class LocatorError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The Windows-style resolution of `name` against `cwd`: a local path (Windows text) or,
// when the file is on a server, its URL. Exactly one of the two is set. A name from the root
// written with '/' alone is a POSIX path with runs of separators made one.
struct ResolvedName {
  std::string local;
  std::string remote;
};
ResolvedName resolve_data_file(const std::string& name, const std::string& cwd);

// Throws LocatorError when the running worksheet's consent (platform/access_gate.h) refuses
// the file or web address, read or written as the mode (below) says.
void require_access(const ResolvedName& where, int mode);

class DataFileLocator {
 public:
  enum Mode { READ = 1, WRITE = 2, READ_WRITE = 3 };

  // Resolves at once and asks the running worksheet's consent; for a remote file opened for
  // reading, downloads the copy. A local file is reached through the consent
  // (platform/access_reach.h): one to read is opened then, one to write is to be written by
  // replacement in the folder reached. `complete_local` completes a local name first (an
  // extension added), so that what is reached is the file the caller opens. Throws LocatorError when consent is refused or the download fails
  // (no temporary copy is left behind). A transfer runs on a thread of its own while this one
  // polls `interrupted` (the calculation's interruption, which keeps the program's window
  // answered); it ends when that answers true, or when the server stalls.
  DataFileLocator(const std::string& name, const std::string& cwd, int mode, std::function<bool()> interrupted = {},
                  const std::function<void(std::string& local)>& complete_local = {});
  // Deletes the temporary copy; never uploads (call finish() for that).
  ~DataFileLocator();
  DataFileLocator(const DataFileLocator&) = delete;
  DataFileLocator& operator=(const DataFileLocator&) = delete;

  // The POSIX path to open: for a local file a name of what the consent reached (it leads
  // there without following a link again), for a remote one the copy's.
  const std::string& local_path() const { return local_path_; }
  // The local file's real path, as messages name it.
  const std::string& shown_path() const { return reached_.real.empty() ? local_path_ : reached_.real; }
  bool is_remote() const { return !remote_url_.empty(); }
  // Nothing is uploaded afterwards (a failed write).
  void forget_remote() { remote_url_.clear(); }
  // For a remote file opened for writing, uploads the copy; the caller has closed its file.
  // Throws LocatorError when the upload fails. The temporary copy is deleted either way.
  void finish();

 private:
  void remove_copy();

  int mode_;
  std::function<bool()> interrupted_;
  std::string remote_url_;
  std::string local_path_;
  std::string temporary_;  // the copy's path; empty when local
  ts::access::Reached reached_;  // a local file as the consent reached it
};

// An error value about the file `where` names: the path as messages name it is the error's extra
// text, so the message shows the file as the program tried it
// ("unable to open file: /home/u/data.csv\")", a stray quote typed into the name in sight).
Anyval* file_error(XfnCallContext* ctx, const char* key, int argno, const DataFileLocator& where);
// The same for a file reached by its path alone.
Anyval* file_error(XfnCallContext* ctx, const char* key, int argno, const std::string& path);

}  // namespace datafiles
