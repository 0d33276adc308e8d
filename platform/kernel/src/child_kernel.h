// The engine's side of a kernel: the kernel process (the program tskernel_host beside this
// library), started on the first statement and again after it ended, the statements that
// make its starting state, and one statement at a time over a socket pair.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

#include "kernel_frames.h"
#include "kernel_options.h"
#include "platform/symbolic_kernel.h"

namespace tskernel {

// How long the kernel process may take to end a statement after a stop, before the engine's
// side ends the process itself.
inline constexpr std::chrono::milliseconds kStopGrace{1500};

class ChildKernel {
 public:
  ChildKernel(std::string program, KernelOptions options);
  ~ChildKernel();
  ChildKernel(const ChildKernel&) = delete;
  ChildKernel& operator=(const ChildKernel&) = delete;

  // Evaluates a statement from the prepared state. While it runs, `interrupt` (may be null)
  // is asked every 20 ms whether to stop; after a stop it is not asked again.
  KernelReply evaluate(const std::string& statement, TsKernelInterruptCallback interrupt);
  // Evaluates a statement into the starting state: every later statement sees its effects,
  // and every new kernel process evaluates it again first.
  KernelReply prepare(const std::string& statement, TsKernelInterruptCallback interrupt);

  // The kernel process, or -1 when none runs (for tests).
  pid_t process() const { return pid_; }

 private:
  bool ensure_running(std::string& reason);
  KernelReply exchange(char tag, const std::string& statement, TsKernelInterruptCallback interrupt);
  bool send(const std::string& bytes);
  void end_process();

  std::string program_;
  KernelOptions options_;
  std::vector<std::string> prepared_;
  pid_t pid_ = -1;
  int fd_ = -1;
  bool lost_before_reply_ = false;  // the last exchange found the kernel process gone
};

// The kernel program beside the module that holds this library; empty when it cannot be
// found.
std::string kernel_program_path();

}  // namespace tskernel
