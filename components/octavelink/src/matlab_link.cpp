#include "matlab_link.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <iterator>

#include "compbase/continuations.h"
#include "matlab_ctrl.h"
#include "matlink/mat_v4.h"
#include "octavelink/answers.h"
#include "platform/private_folder.h"

namespace octavelink {
namespace {

// The script may run long; every other command answers within ten seconds.
constexpr int kScriptTimeoutMs = 10 * 60 * 1000;

std::deque<MatlabLink*>& waiting() {
  static std::deque<MatlabLink*> q;
  return q;
}

bool is_variable_name(const std::string& name) {
  if (name.empty() || name.size() > 63 || !std::isalpha(static_cast<unsigned char>(name[0])))
    return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
  });
}

std::string quoted(const std::string& text) { return quoted_literal(text).value_or("''"); }

}  // namespace

MatlabLink::MatlabLink(CMatlabCtrl& ctrl)
    : ctrl_(ctrl), alive_(std::make_shared<MatlabLink*>(this)) {}

MatlabLink::~MatlabLink() {
  alive_.reset();
  auto& q = waiting();
  q.erase(std::remove(q.begin(), q.end(), this), q.end());
  process_.stop();
  if (!folder_.empty()) {
    for (const std::string* f : {&data_file_, &script_file_, &figure_file_})
      std::remove(f->c_str());
    ::rmdir(folder_.c_str());
  }
}

size_t MatlabLink::queue_length() { return waiting().size(); }

bool MatlabLink::connect(std::string& error) {
  if (connected()) return true;
  if (folder_.empty()) {
    const std::string folder = ts::make_private_folder("tessary-script-");
    if (folder.empty() || !quoted_literal(folder)) {
      error = "No private folder can be made for the script files.";
      return false;
    }
    folder_ = folder;
    char name[32];
    std::snprintf(name, sizeof name, "m%lx", static_cast<unsigned long>(
                                                 reinterpret_cast<uintptr_t>(this)));
    script_command_ = name;
    data_file_ = folder_ + "/" + name + ".mat";
    script_file_ = folder_ + "/" + name + ".m";
    figure_file_ = folder_ + "/" + name + ".png";
  }
  if (!process_.start(CMatlabCtrl::program_path(), error)) return false;
  std::string answer;
  const auto version = send("version", &answer) ? read_version_answer(answer) : std::nullopt;
  if (!version) {
    error = "The script program does not answer.";
    process_.stop();
    return false;
  }
  major_ = version->major;
  send("path(" + quoted(folder_) + ", path);");
  write_script_file();
  return true;
}

bool MatlabLink::send(const std::string& command, std::string* answer, int timeout_ms) {
  std::string ignored;
  return process_.execute(command, answer != nullptr ? *answer : ignored, timeout_ms);
}

bool MatlabLink::write_script_file() {
  if (folder_.empty()) return false;
  std::ofstream out(script_file_, std::ios::trunc);
  out << (ctrl_.script().empty() ? std::string("% dummy\n") : ctrl_.script()) << "\n";
  return static_cast<bool>(out);
}

void MatlabLink::stop() { waiting().clear(); }

void MatlabLink::post(void (MatlabLink::*step)()) {
  compbase::post_continuation([weak = std::weak_ptr<MatlabLink*>(alive_), step] {
    if (auto self = weak.lock()) ((*self)->*step)();
  });
}

bool MatlabLink::live() const {
  return ctrl_.executing() && connected() && !waiting().empty() && waiting().front() == this;
}

void MatlabLink::request_step() {
  auto& q = waiting();
  if (std::find(q.begin(), q.end(), this) != q.end()) return;
  q.push_back(this);
  if (q.size() == 1) post(&MatlabLink::turn);
}

void MatlabLink::turn() {
  if (!live()) return;
  if (!send("clear all;\ntry\nclose all;\ncatch\nend\nlasterr('');")) {
    fail(TEXT_NOT_CONNECTED);
    return;
  }
  pending_inputs_.clear();
  for (int32_t i = 0; i < ctrl_.inputs().GetSize(); ++i)
    if (ctrl_.inputs().IsConnected(i)) pending_inputs_.push_back(i);
  post(&MatlabLink::load_next_input);
}

void MatlabLink::load_next_input() {
  if (!live()) return;
  if (pending_inputs_.empty()) {
    post(&MatlabLink::run);
    return;
  }
  const int32_t port = pending_inputs_.front();
  pending_inputs_.erase(pending_inputs_.begin());
  CLWDataValue value;
  if (!ctrl_.inputs().Recv(port, value)) {
    post(&MatlabLink::load_next_input);
    return;
  }
  const std::string& name = ctrl_.input_name(port);
  bool written = false;
  if (is_variable_name(name)) {
    if (std::FILE* f = std::fopen(data_file_.c_str(), "wb")) {
      written = matlink::WriteMatV4(f, value.Get(), name);
      written = std::fclose(f) == 0 && written;
    }
  }
  if (!written || !send("load(" + quoted(data_file_) + ");")) {
    fail(TEXT_NO_INPUT);
    return;
  }
  post(&MatlabLink::load_next_input);
}

void MatlabLink::run() {
  if (!live()) return;
  write_script_file();
  if (!send(script_command_, nullptr, kScriptTimeoutMs)) {
    fail(TEXT_NOT_CONNECTED);
    return;
  }
  post(&MatlabLink::after_script);
}

void MatlabLink::after_script() {
  if (!live()) return;
  // "EngFigureResult": the current figure printed to a picture, or "no".
  std::remove(figure_file_.c_str());
  std::string answer;
  if (send("if isempty(get(0, 'children'))\ndisp('no');\nelse\ntry\nprint(gcf, '-dpng', " +
               quoted(figure_file_) + ");\ndisp('yes');\ncatch\ndisp('no');\nend\nend",
           &answer) &&
      read_figure_answer(answer)) {
    std::ifstream in(figure_file_, std::ios::binary);
    ctrl_.set_figure(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
  }
  // "EngStringResult" of lasterr: an error stops further steps.
  if (!send("lasterr", &answer)) {
    fail(TEXT_NOT_CONNECTED);
    return;
  }
  const std::string error = read_error_answer(answer);
  if (!error.empty()) {
    ctrl_.set_error();
    fail(error);
    return;
  }
  pending_outputs_.clear();
  for (int32_t i = 0; i < ctrl_.outputs().GetSize(); ++i)
    if (ctrl_.outputs().IsConnected(i)) pending_outputs_.push_back(i);
  if (pending_outputs_.empty())
    complete();
  else
    post(&MatlabLink::fetch_next_output);
}

void MatlabLink::fetch_next_output() {
  if (!live()) return;
  const int32_t port = pending_outputs_.front();
  pending_outputs_.erase(pending_outputs_.begin());
  const std::string& name = ctrl_.output_name(port);
  std::remove(data_file_.c_str());
  CLWDataValue value;
  bool read = false;
  if (is_variable_name(name) &&
      send("save('-v4', " + quoted(data_file_) + ", " + quoted(name) + ");")) {
    if (std::FILE* f = std::fopen(data_file_.c_str(), "rb")) {
      ILWDataType* data = nullptr;
      read = matlink::ReadMatV4(f, &data) && data != nullptr;
      std::fclose(f);
      if (read) {
        value.Attach(data);
        data->Release();
      }
    }
  }
  if (!read) {
    ctrl_.set_error();
    fail(TEXT_MATLAB_ERROR);
    return;
  }
  ctrl_.outputs().Send(port, value);
  if (pending_outputs_.empty())
    complete();
  else
    post(&MatlabLink::fetch_next_output);
}

void MatlabLink::complete() {
  ctrl_.StepComplete();
  auto& q = waiting();
  if (!q.empty() && q.front() == this) {
    q.pop_front();
    if (!q.empty()) q.front()->post(&MatlabLink::turn);
  }
}

void MatlabLink::fail(const std::string& text) {
  ctrl_.ReportError(text);
  complete();
}

}  // namespace octavelink
