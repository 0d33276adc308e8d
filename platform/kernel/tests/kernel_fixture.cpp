#include "kernel_fixture.h"

namespace tskernel::testing {
namespace {

void collect(void* data, int tag, const char* text) {
  auto* reply = static_cast<Reply*>(data);
  if (tag == TS_KERNEL_TEXT_OUTPUT) reply->output += text;
  if (tag == TS_KERNEL_TEXT_ERROR) reply->error += text;
}

}  // namespace

int32_t shared_kernel() {
  static const int32_t kernel = [] {
    const char* args[] = {"maple", "-b", TS_KERNEL_LIBRARY_FOLDER, "-T", ",,128"};
    char message[TS_KERNEL_MESSAGE_SIZE];
    const int32_t k = ts_kernel_start(5, const_cast<char**>(args), message);
    if (k == 0) ADD_FAILURE() << "the kernel did not start: " << message;
    else if (prepare(k, "readlib(tessary);").output.empty())
      ADD_FAILURE() << "the procedure library did not load";
    return k;
  }();
  return kernel;
}

Reply evaluate(int32_t kernel, const std::string& statement, TsKernelInterruptCallback interrupt) {
  Reply reply;
  TsKernelCallbacks callbacks{};
  callbacks.text = collect;
  callbacks.interrupt = interrupt;
  ts_kernel_evaluate(kernel, statement.c_str(), &callbacks, &reply);
  return reply;
}

Reply prepare(int32_t kernel, const std::string& statement) {
  Reply reply;
  TsKernelCallbacks callbacks{};
  callbacks.text = collect;
  ts_kernel_prepare(kernel, statement.c_str(), &callbacks, &reply);
  return reply;
}

}  // namespace tskernel::testing
