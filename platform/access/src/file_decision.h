// The gate's decision on a walked name: shared by the checks and the opens.
#pragma once

#include <sys/stat.h>

#include "path_walk.h"
#include "platform/access_gate.h"

namespace ts::access {

// Whether the walked name is covered by the gate's folder without asking (its real path below
// the folder's, outside the program's and the home's kept places).
bool covered_by_folder(const Walked& walked, Gate& gate);

// The verdict on the walked name: allowed at once when the folder covers it, refused whatever
// the grants in the program's own folders, else the gate's answer about its real path.
Verdict decide_walked(Kind kind, const Walked& walked, Gate* gate);

// A regular file with more than one name counts as outside its folder: the gate's answer,
// naming how many names it has.
Verdict decide_hard_link(Kind kind, const std::string& real, const struct stat& st, Gate& gate);

}  // namespace ts::access
