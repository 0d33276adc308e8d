// The start command line of a kernel, read by the engine's side and by the kernel process.
#pragma once

#include <string>
#include <vector>

namespace tskernel {

// What one statement may use before the kernel process ends it.
struct KernelLimits {
  long cpu_seconds = 300;
  long memory_mib = 2048;
};

struct KernelOptions {
  std::vector<std::string> library_folders;  // "-b folder", in order
  KernelLimits limits;                       // "-l seconds,mebibytes"
};

// Reads the arguments after the program name; arguments it does not know ("-T ,,128") are
// left alone. False with the reason when a limit is malformed or out of range.
bool parse_kernel_options(int argc, const char* const* argv, KernelOptions& options,
                          std::string& reason);

// The arguments that give `options` to the kernel process.
std::vector<std::string> kernel_option_arguments(const KernelOptions& options);

}  // namespace tskernel
