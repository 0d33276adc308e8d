#include "kernel_session.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include "kernel_sandbox.h"

namespace tskernel {
namespace {

constexpr std::streamoff kMaxLibraryBytes = 16 << 20;

}  // namespace

std::unique_ptr<KernelSession> KernelSession::start(std::vector<std::string> library,
                                                    std::string& reason) {
  std::unique_ptr<KernelSession> session(new KernelSession);
  session->library_ = std::move(library);
  KernelSession* s = session.get();
  session->worker_ = std::make_unique<KernelWorker>([s](std::string& why) {
    if (!install_kernel_sandbox(why)) return false;
    s->evaluator_ = std::make_unique<GiacEvaluator>(s->library_);
    return true;
  });
  if (!session->worker_->wait_ready(reason)) return nullptr;
  return session;
}

KernelSession::~KernelSession() {
  if (worker_ && evaluator_) worker_->run([this] { evaluator_.reset(); }, nullptr, nullptr);
}

void KernelSession::evaluate(const char* statement, const TsKernelCallbacks* callbacks, void* data) {
  StatementResult result;
  const std::string text = statement ? statement : "";
  worker_->run([&] { result = evaluator_->evaluate(text); },
               [callbacks] { return callbacks && callbacks->interrupt && callbacks->interrupt() == 1; },
               [] { GiacEvaluator::interrupt(); });
  if (!result.error.empty()) last_error_ = result.error;
  if (callbacks && callbacks->text) {
    if (!result.output.empty()) callbacks->text(data, TS_KERNEL_TEXT_OUTPUT, result.output.c_str());
    if (!result.error.empty()) callbacks->text(data, TS_KERNEL_TEXT_ERROR, result.error.c_str());
  }
}

std::vector<std::string> read_library_texts(int argc, char** argv, std::string& reason) {
  std::vector<std::string> texts;
  for (int i = 1; i + 1 < argc; ++i) {
    if (argv[i] == nullptr || std::strcmp(argv[i], "-b") != 0 || argv[i + 1] == nullptr) continue;
    const std::string path = std::string(argv[++i]) + "/maple.lib";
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

}  // namespace tskernel
