// A started kernel: the worker thread in its sandbox with the giac session it owns.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "giac_evaluator.h"
#include "kernel_worker.h"
#include "platform/symbolic_kernel.h"

namespace tskernel {

class KernelSession {
 public:
  // Starts the worker, installs its sandbox and opens the giac session; null with the reason
  // when the worker cannot run.
  static std::unique_ptr<KernelSession> start(std::vector<std::string> library, std::string& reason);
  ~KernelSession();

  // Runs the statement on the worker, polls the interrupt callback meanwhile and then reports
  // the answer and the error text through the text callback, all on the calling thread.
  void evaluate(const char* statement, const TsKernelCallbacks* callbacks, void* data);

  const std::string& last_error() const { return last_error_; }

 private:
  KernelSession() = default;

  std::vector<std::string> library_;
  std::unique_ptr<GiacEvaluator> evaluator_;  // made, used and destroyed on the worker
  std::unique_ptr<KernelWorker> worker_;
  std::string last_error_;
};

// The contents of the procedure library files ("maple.lib") of the library folders named by
// "-b folder" in a start command line, in order; folders without the file are skipped.
std::vector<std::string> read_library_texts(int argc, char** argv, std::string& reason);

}  // namespace tskernel
