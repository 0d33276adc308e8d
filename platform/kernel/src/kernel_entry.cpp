// The three entry points over a process-wide table of started kernels.
#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "kernel_session.h"
#include "platform/symbolic_kernel.h"

namespace {

struct KernelTable {
  std::mutex mutex;
  std::vector<std::unique_ptr<tskernel::KernelSession>> sessions;  // handle = index + 1
  std::string start_failure;
};

// Kernels live as long as the process: their worker threads may still be inside giac when
// the process ends, so the table is never destroyed.
KernelTable& table() {
  static KernelTable* const t = new KernelTable;
  return *t;
}

tskernel::KernelSession* session_of(int32_t handle) {
  KernelTable& t = table();
  std::lock_guard lock(t.mutex);
  if (handle < 1 || static_cast<size_t>(handle) > t.sessions.size()) return nullptr;
  return t.sessions[handle - 1].get();
}

void copy_message(char* buffer, const std::string& text) {
  if (buffer == nullptr) return;
  const size_t n = std::min(text.size(), static_cast<size_t>(TS_KERNEL_MESSAGE_SIZE - 1));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

}  // namespace

extern "C" int32_t ts_kernel_start(int argc, char** argv, char* message) {
  std::string reason;
  std::vector<std::string> library = tskernel::read_library_texts(argc, argv, reason);
  std::unique_ptr<tskernel::KernelSession> session;
  if (reason.empty()) session = tskernel::KernelSession::start(std::move(library), reason);
  KernelTable& t = table();
  std::lock_guard lock(t.mutex);
  if (!session) {
    t.start_failure = reason;
    copy_message(message, reason);
    return 0;
  }
  copy_message(message, "");
  t.sessions.push_back(std::move(session));
  return static_cast<int32_t>(t.sessions.size());
}

extern "C" void ts_kernel_evaluate(int32_t kernel, const char* statement,
                                   const TsKernelCallbacks* callbacks, void* data) {
  tskernel::KernelSession* session = session_of(kernel);
  if (session == nullptr) {
    if (callbacks && callbacks->text)
      callbacks->text(data, TS_KERNEL_TEXT_ERROR, "Error, the kernel is not running");
    return;
  }
  session->evaluate(statement, callbacks, data);
}

extern "C" int ts_kernel_last_error(int32_t kernel, char* buffer) {
  std::string text;
  if (kernel == 0) {
    KernelTable& t = table();
    std::lock_guard lock(t.mutex);
    text = t.start_failure;
  } else if (tskernel::KernelSession* session = session_of(kernel)) {
    text = session->last_error();
  }
  if (text.empty()) return 1;
  copy_message(buffer, text);
  return 0;
}
