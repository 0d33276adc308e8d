#include "kernel_host.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "control_channel.h"
#include "giac_evaluator.h"
#include "kernel_options.h"
#include "kernel_sandbox.h"
#include "statement_process.h"

namespace tskernel {
namespace {

constexpr int kControlFd = 3;
constexpr std::streamoff kMaxLibraryBytes = 16 << 20;

KernelReply error_reply(const std::string& text) {
  KernelReply r;
  r.error = text;
  return r;
}

}  // namespace

std::vector<std::string> read_library_texts(const std::vector<std::string>& folders,
                                            std::string& reason) {
  std::vector<std::string> texts;
  for (const std::string& folder : folders) {
    const std::string path = folder + "/maple.lib";
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) continue;
    const std::streamoff size = file.tellg();
    if (size < 0 || size > kMaxLibraryBytes) {
      reason = "the procedure library " + path + " is too large";
      continue;
    }
    file.seekg(0);
    std::ostringstream content;
    content << file.rdbuf();
    texts.push_back(content.str());
  }
  return texts;
}

int run_kernel_host(int argc, char** argv) {
  // Nothing but the engine's socket stays open.
  syscall(SYS_close_range, kControlFd + 1, ~0U, 0);
  ControlChannel control(kControlFd);
  KernelOptions options;
  std::string reason;
  std::vector<std::string> library;
  if (parse_kernel_options(argc, argv, options, reason))
    library = read_library_texts(options.library_folders, reason);
  if (reason.empty()) install_host_sandbox(reason);
  if (!reason.empty()) {
    control.write_all(reply_frames(error_reply("Error, the kernel cannot start: " + reason)));
    _exit(2);
  }
  auto evaluator = std::make_unique<GiacEvaluator>(std::move(library));
  for (;;) {
    std::optional<Frame> request = control.take();
    if (!request) {
      if (!control.pump(true)) _exit(0);
      continue;
    }
    KernelReply reply;
    switch (request->tag) {
      case 'P': {
        const StatementResult r = evaluator->evaluate(request->payload);
        reply.output = r.output;
        reply.error = r.error;
        break;
      }
      case 'E':
        reply = run_statement_process(*evaluator, request->payload, control, options.limits);
        break;
      case 'S':
        continue;  // a stop that came after its statement ended
      default:
        _exit(3);
    }
    if (!control.write_all(reply_frames(reply))) _exit(0);
  }
}

}  // namespace tskernel
