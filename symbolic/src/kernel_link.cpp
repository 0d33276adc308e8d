#include "kernel_link.h"

#include <cstring>
#include <string>

#include "platform/com_server.h"
#include "platform/message_texts.h"
#include "platform/symbolic_kernel.h"
#include "values/engine_callback.h"
#include "values/message_keys.h"

namespace symbridge {
namespace {

// Process-wide: one kernel for every symbolic engine object. The engine's thread only.
struct KernelLink {
  int32_t handle = 0;
  bool started = false;
  std::string output;
  std::string error;
  std::string key;
  bool interrupted = false;
  bool too_large = false;  // the answer was over kMaxAnswerBytes and dropped
  XfnCallContext* context = nullptr;
  TsKernelCallbacks callbacks{};
};

KernelLink& link() {
  static KernelLink l;
  return l;
}

void on_text(void* data, int tag, const char* text) {
  auto* l = static_cast<KernelLink*>(data);
  if (text == nullptr) return;
  if (tag == TS_KERNEL_TEXT_OUTPUT) {
    const size_t length = std::strlen(text);
    if (l->too_large || l->output.size() + length > kMaxAnswerBytes) {
      l->too_large = true;
      l->output.clear();
      l->output.shrink_to_fit();
    } else {
      l->output.append(text, length);
    }
  }
  if (tag == TS_KERNEL_TEXT_ERROR) l->error += text;
}

int on_interrupt() {
  KernelLink& l = link();
  if (l.context == nullptr || l.context->callback == nullptr) return 0;
  if (l.context->callback->ContinuingAction(1) != 1) return 0;
  l.interrupted = true;
  return 1;
}

// The folder of the bridge's own module file.
std::string module_folder() {
  static const int anchor = 0;
  const std::string file = ts::module_file_of(&anchor);
  if (file.size() >= 65536) return {};
  const auto slash = file.find_last_of('/');
  return slash == std::string::npos ? std::string() : file.substr(0, slash);
}

bool try_start() {
  KernelLink& l = link();
  std::vector<std::string> args{"maple"};
  for (const std::string& folder : library_folders(module_folder())) {
    args.push_back("-b");
    args.push_back(folder);
  }
  args.push_back("-T");
  args.push_back(",,128");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  char message[TS_KERNEL_MESSAGE_SIZE] = "";
  l.handle = ts_kernel_start(static_cast<int>(argv.size()), argv.data(), message);
  if (l.handle == 0) return false;
  l.callbacks = TsKernelCallbacks{};
  l.callbacks.text = on_text;
  l.callbacks.interrupt = on_interrupt;
  // Both statements make the kernel's starting state, which every request starts from.
  if (prepare_statement("readlib(tessary);Digits:=20;tsry_menu_init();") == nullptr) return false;
  if (prepare_statement("tsry_velquin_init(false,false);") != nullptr) l.started = true;
  return l.started;
}

}  // namespace

bool start_kernel() {
  KernelLink& l = link();
  if (l.started) return true;
  try {
    return try_start();
  } catch (...) {
    l.started = false;
    return false;
  }
}

XfnCallContext* set_kernel_context(XfnCallContext* ctx) {
  XfnCallContext* previous = link().context;
  link().context = ctx;
  return previous;
}

bool kernel_interrupted() { return link().interrupted; }

std::string strip_message_sentences(std::string text) {
  for (;;) {
    const auto dot = text.find('.');
    const auto blank = text.find(' ');
    if (dot == std::string::npos || blank == std::string::npos || blank > dot) break;
    const char before = text[dot - 1];
    if (before == ' ' || before == '-' || (before >= '0' && before <= '9')) break;
    const std::string sentence = text.substr(0, dot + 1);
    if (sentence.rfind("MATRIX", 0) == 0 || sentence.find("proc ") != std::string::npos) break;
    bool quoted_name = false;
    for (size_t i = sentence.find('`'); i != std::string::npos; i = sentence.find('`', i + 1))
      if (i + 1 >= sentence.size() || sentence[i + 1] != '%') quoted_name = true;
    if (quoted_name) break;
    text.erase(0, dot + 1);
  }
  return text;
}

namespace {

const char* run_statement(const char* statement, bool prepare) {
  KernelLink& l = link();
  l.output.clear();
  l.error.clear();
  l.interrupted = false;
  l.too_large = false;
  if (statement == nullptr || std::strlen(statement) > kMaxStatementBytes) {
    l.error = keys::INPUT_TOO_LONG;
    return nullptr;
  }
  if (prepare) ts_kernel_prepare(l.handle, statement, &l.callbacks, &l);
  else ts_kernel_evaluate(l.handle, statement, &l.callbacks, &l);
  if (l.too_large && !l.interrupted) {
    l.error = keys::ANSWER_TOO_LARGE;
    return nullptr;
  }
  if (l.output.empty()) return nullptr;
  l.output = strip_message_sentences(std::move(l.output));
  return l.output.c_str();
}

}  // namespace

const char* evaluate_statement(const char* statement) { return run_statement(statement, false); }

const char* prepare_statement(const char* statement) { return run_statement(statement, true); }

std::string error_key_of(std::string text) {
  if (text.rfind("Error, (in", 0) == 0) {
    const auto close = text.find(')');
    text.erase(0, close == std::string::npos ? text.size() : close + 1);
    text.erase(0, text.find_first_not_of(' ') == std::string::npos ? text.size() : text.find_first_not_of(' '));
  }
  if (text.empty() || !InTable(text.c_str())) return keys::KERNEL_FAIL;
  return text;
}

const char* kernel_error_key() {
  KernelLink& l = link();
  l.key = error_key_of(l.error);
  return l.key.c_str();
}

std::string kernel_failure_text() {
  char buffer[TS_KERNEL_MESSAGE_SIZE] = "";
  if (ts_kernel_last_error(link().handle, buffer) != 0) return {};
  return buffer;
}

}  // namespace symbridge
