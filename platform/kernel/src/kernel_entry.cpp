// The entry points over a process-wide table of started kernels.
#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "child_kernel.h"
#include "platform/symbolic_kernel.h"

namespace {

struct KernelEntry {
  std::unique_ptr<tskernel::ChildKernel> kernel;
  std::string last_error;
};

struct KernelTable {
  std::mutex mutex;
  std::vector<std::unique_ptr<KernelEntry>> entries;  // handle = index + 1
  std::string start_failure;
};

// Kernels live as long as the process; their processes end when it ends (their socket
// closes).
KernelTable& table() {
  static KernelTable* const t = new KernelTable;
  return *t;
}

KernelEntry* entry_of(int32_t handle) {
  KernelTable& t = table();
  std::lock_guard lock(t.mutex);
  if (handle < 1 || static_cast<size_t>(handle) > t.entries.size()) return nullptr;
  return t.entries[handle - 1].get();
}

void copy_message(char* buffer, const std::string& text) {
  if (buffer == nullptr) return;
  const size_t n = std::min(text.size(), static_cast<size_t>(TS_KERNEL_MESSAGE_SIZE - 1));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

void report(KernelEntry& entry, const tskernel::KernelReply& reply,
            const TsKernelCallbacks* callbacks, void* data) {
  if (!reply.error.empty()) entry.last_error = reply.error;
  if (callbacks && callbacks->text) {
    if (!reply.output.empty()) callbacks->text(data, TS_KERNEL_TEXT_OUTPUT, reply.output.c_str());
    if (!reply.error.empty()) callbacks->text(data, TS_KERNEL_TEXT_ERROR, reply.error.c_str());
  }
}

using Step = tskernel::KernelReply (tskernel::ChildKernel::*)(const std::string&,
                                                               TsKernelInterruptCallback);

void run(int32_t kernel, const char* statement, const TsKernelCallbacks* callbacks, void* data,
         Step step) {
  KernelEntry* entry = entry_of(kernel);
  if (entry == nullptr) {
    if (callbacks && callbacks->text)
      callbacks->text(data, TS_KERNEL_TEXT_ERROR, "Error, the kernel is not running");
    return;
  }
  const tskernel::KernelReply reply = ((*entry->kernel).*step)(
      statement ? statement : "", callbacks ? callbacks->interrupt : nullptr);
  report(*entry, reply, callbacks, data);
}

}  // namespace

extern "C" int32_t ts_kernel_start(int argc, char** argv, char* message) {
  tskernel::KernelOptions options;
  std::string reason;
  std::string program;
  if (tskernel::parse_kernel_options(argc, argv, options, reason)) {
    program = tskernel::kernel_program_path();
    if (program.empty()) reason = "the kernel program tskernel_host is not beside the kernel library";
  }
  KernelTable& t = table();
  std::lock_guard lock(t.mutex);
  if (!reason.empty()) {
    t.start_failure = reason;
    copy_message(message, reason);
    return 0;
  }
  copy_message(message, "");
  auto entry = std::make_unique<KernelEntry>();
  entry->kernel = std::make_unique<tskernel::ChildKernel>(std::move(program), std::move(options));
  t.entries.push_back(std::move(entry));
  return static_cast<int32_t>(t.entries.size());
}

extern "C" void ts_kernel_evaluate(int32_t kernel, const char* statement,
                                   const TsKernelCallbacks* callbacks, void* data) {
  run(kernel, statement, callbacks, data, &tskernel::ChildKernel::evaluate);
}

extern "C" void ts_kernel_prepare(int32_t kernel, const char* statement,
                                  const TsKernelCallbacks* callbacks, void* data) {
  run(kernel, statement, callbacks, data, &tskernel::ChildKernel::prepare);
}

extern "C" int ts_kernel_last_error(int32_t kernel, char* buffer) {
  std::string text;
  if (kernel == 0) {
    KernelTable& t = table();
    std::lock_guard lock(t.mutex);
    text = t.start_failure;
  } else if (KernelEntry* entry = entry_of(kernel)) {
    text = entry->last_error;
  }
  if (text.empty()) return 1;
  copy_message(buffer, text);
  return 0;
}
