// The sandbox of the kernel's worker thread: a seccomp filter that lets the thread (and the
// threads it starts) compute, allocate memory and write to the descriptors already open, and
// refuses with EPERM everything else: opening, creating, renaming or removing files, starting
// programs or processes, sockets, changing the working folder or signalling other processes.
#pragma once

#include <string>

namespace tskernel {

// Installs the filter on the calling thread; false with the reason when it cannot.
bool install_kernel_sandbox(std::string& reason);

}  // namespace tskernel
