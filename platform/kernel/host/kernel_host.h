// The kernel process: reads the procedure library, puts itself in its sandbox, opens the giac
// session and answers the engine's requests on descriptor 3 until the engine closes it.
#pragma once

#include <string>
#include <vector>

namespace tskernel {

int run_kernel_host(int argc, char** argv);

// The contents of the procedure library files ("maple.lib") of the library folders, in
// order; folders without the file are skipped.
std::vector<std::string> read_library_texts(const std::vector<std::string>& folders,
                                            std::string& reason);

}  // namespace tskernel
