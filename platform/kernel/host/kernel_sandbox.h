// The seccomp filters of the kernel process. Each lets its process compute, allocate
// anonymous memory and write to descriptors it already holds, and refuses with EPERM every
// file, program, network and folder call. The kernel process may also start, wait for and
// stop the process of a statement; a statement's process may do nothing more than compute
// and write its answer.
#pragma once

#include <string>

namespace tskernel {

// A statement's filter, writing to descriptors 1 and 2 only, on the calling thread and the
// threads it starts; false with the reason when it cannot be installed.
bool install_kernel_sandbox(std::string& reason);

// The kernel process's own filter.
bool install_host_sandbox(std::string& reason);

// A statement's filter in its own process: writes to 1, 2 and `reply_fd`, and attempts at
// files, programs or sockets are counted (they still fail).
bool install_statement_sandbox(int reply_fd, std::string& reason);

// How many attempts the statement's filter refused so far in this process.
long refused_outside_attempts();

}  // namespace tskernel
