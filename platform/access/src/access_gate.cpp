#include "platform/access_gate.h"

#include "file_decision.h"
#include "path_walk.h"

namespace ts::access {
namespace {

thread_local Gate* g_current = nullptr;

Verdict ask(Gate* gate, Kind kind, const std::string& target) {
  if (gate == nullptr) return {};
  return gate->decide(kind, target);
}

}  // namespace

Grant grant_of(Kind kind) {
  switch (kind) {
    case Kind::download:
    case Kind::upload:
    case Kind::data_source: return kNetwork;
    case Kind::run_program: return kPrograms;
    case Kind::write_file: return kWriteFiles;
    default: return kFiles;
  }
}

std::string request_text(Kind kind, const std::string& target) {
  switch (kind) {
    case Kind::read_file: return "read " + target;
    case Kind::write_file: return "write " + target;
    case Kind::list_folder: return "list the folder " + target;
    case Kind::environment: return "read the environment variable " + target;
    case Kind::download: return "download from " + target;
    case Kind::upload: return "upload to " + target;
    case Kind::run_program: return target;
    case Kind::data_source: return "connect to the data source \"" + target + "\"";
  }
  return target;
}

Gate* current_gate() { return g_current; }

GateScope::GateScope(Gate* gate) : previous_(g_current), installed_(gate != nullptr) {
  if (installed_) g_current = gate;
}

GateScope::~GateScope() {
  if (installed_) g_current = previous_;
}

bool inside_folder(const std::string& path, const std::string& folder) {
  if (path.empty() || folder.empty()) return false;
  return real_below(walk(path).real, walk(folder).real);
}

Verdict check_file(Kind kind, const std::string& posix_path, Gate* gate) {
  if (gate == nullptr) return {};
  return decide_walked(kind, walk(posix_path), gate);
}

Verdict check_address(Kind kind, const std::string& url, Gate* gate) { return ask(gate, kind, url); }

Verdict check_environment(const std::string& name, Gate* gate) { return ask(gate, Kind::environment, name); }

Verdict check_data_source(const std::string& name, Gate* gate) { return ask(gate, Kind::data_source, name); }

Verdict check_program(const std::string& what, Gate* gate) { return ask(gate, Kind::run_program, what); }

}  // namespace ts::access
