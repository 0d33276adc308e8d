#include "file_decision.h"

#include "kept_places.h"

namespace ts::access {

bool covered_by_folder(const Walked& walked, Gate& gate) {
  const std::string folder = gate.folder();
  if (folder.empty()) return false;
  return real_below(walked.real, walk(folder).real) && !in_hidden_home(walked.real);
}

Verdict decide_walked(Kind kind, const Walked& walked, Gate* gate) {
  if (gate == nullptr) return {};
  if (in_program_places(walked.real))
    return {false, "Not allowed: " + request_text(kind, walked.real) +
                       " (the program's own settings and files are never open to worksheets)"};
  if (covered_by_folder(walked, *gate)) return {};
  return gate->decide(kind, walked.real);
}

Verdict decide_hard_link(Kind kind, const std::string& real, const struct stat& st, Gate& gate) {
  return gate.decide(kind, real + ", one of " + std::to_string(st.st_nlink) + " names of a file that may lie outside the folder");
}

}  // namespace ts::access
