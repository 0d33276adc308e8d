// Access beyond a worksheet's own folder: what a worksheet's built-ins and components ask
// before they read or write a file outside the folder, list one, read the environment, reach
// a web address or run a program, and the gate of one worksheet that answers them.
//
// A program that runs its user's own requests installs no gate and keeps full access; a
// program that calculates a worksheet file installs that worksheet's gate around every call
// into the engine (GateScope), and a component asks the gate of the worksheet that hosts it.
#pragma once

#include <string>

namespace ts::access {

// What is asked.
enum class Kind { read_file, write_file, list_folder, environment, download, upload, run_program, data_source };

// The grants a user gives one worksheet, by class of access: reading files outside its folder
// (with listing folders and reading the environment), the network, programs and scripts, and
// writing files outside its folder, each asked apart.
enum Grant : unsigned { kFiles = 1, kNetwork = 2, kPrograms = 4, kWriteFiles = 8, kAllGrants = 15 };
Grant grant_of(Kind kind);
// The grants as the tools' options and automation give them (1 files, 2 network, 4 programs):
// files there are read and written.
constexpr unsigned kGivenGrants = kFiles | kNetwork | kPrograms;
constexpr unsigned given_grants(unsigned given) { return (given & kFiles) != 0 ? given | kWriteFiles : given; }

// The request as the user reads it: "read /etc/passwd", "upload to http://host/x".
std::string request_text(Kind kind, const std::string& target);

struct Verdict {
  bool allowed = true;
  std::string message;  // why not: the text of the built-in's error
};

// One worksheet's consent.
class Gate {
 public:
  virtual ~Gate() = default;
  // The worksheet's folder as an absolute POSIX path; empty when it has none (nothing then is
  // inside it).
  virtual std::string folder() const = 0;
  // A request that the folder does not cover.
  virtual Verdict decide(Kind kind, const std::string& target) = 0;
};

// The gate of the calculation running on this thread; null: full access.
Gate* current_gate();

// Installs a gate for a scope and puts the one before back at its end; a null gate leaves the
// current one in place.
class GateScope {
 public:
  explicit GateScope(Gate* gate);
  ~GateScope();
  GateScope(const GateScope&) = delete;
  GateScope& operator=(const GateScope&) = delete;

 private:
  Gate* previous_;
  bool installed_;
};

// The checks, against `gate` (null: allowed). A file, or a folder to list, whose real path
// (".." resolved and links followed, platform/access_reach.h) lies in the gate's folder or
// below it is allowed at once, but for what the program and the desktop keep for the user.
// A check names the file; what opens the file afterwards opens it through reach() instead,
// so that what is opened is what was decided on.
Verdict check_file(Kind kind, const std::string& posix_path, Gate* gate = current_gate());
Verdict check_address(Kind kind, const std::string& url, Gate* gate = current_gate());
Verdict check_environment(const std::string& name, Gate* gate = current_gate());
// A connection to a configured database (an ODBC data source name).
Verdict check_data_source(const std::string& name, Gate* gate = current_gate());
// `what` names the program or script: "run the R script of a statistics component".
Verdict check_program(const std::string& what, Gate* gate = current_gate());

// Whether `path` names `folder` or something below it (both absolute or both made absolute
// against the current folder), after resolving ".." and the links (what does not exist yet is
// taken as written).
bool inside_folder(const std::string& path, const std::string& folder);

}  // namespace ts::access
