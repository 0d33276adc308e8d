// The program the statistics program runs to serve the link: it reads request frames from its
// standard input, evaluates them in its global environment and writes answer frames to
// descriptor 3 (its printed output goes nowhere).
#pragma once

namespace statslink {

extern const char* const R_SERVER_PROGRAM;

}  // namespace statslink
