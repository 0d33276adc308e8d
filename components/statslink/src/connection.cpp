#include "connection.h"

#include "lwfc/program_search.h"
#include "lwfc/registry_settings.h"
#include "r_server.h"

namespace statslink {
namespace {

std::string statistics_setting(const char* name, const char* fallback) {
  return CRegistry(HKEY_LOCAL_MACHINE, SETTINGS_KEY).GetString(SETTINGS_SECTION, name, fallback);
}

// Whether the program was found once: it then stays the product for the process.
bool& product_found() {
  static bool found = false;
  return found;
}

bool get_numeric(const std::string& name, int min_dims, CLWDataFactory& factory,
                 CLWDataValue& value) {
  if (!QmintConnect()) return false;
  Answer answer;
  MatrixText matrix;
  // A read that the program refuses is tried once more before it fails.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!app().session.request(REQUEST_MATRIX, std::to_string(min_dims) + " " + name, answer,
                               kRequestTimeoutMs))
      return false;
    if (answer.ok) break;
  }
  return answer.ok && read_matrix_text(answer.text, matrix) &&
         matrix_to_value(matrix, factory, value);
}

}  // namespace

std::string no_consent_text() {
  return std::string("R scripts are not run: the setting \"AllowScripts\" under HKEY_LOCAL_MACHINE\\") + SETTINGS_KEY +
         "\\" + SETTINGS_SECTION + " is not \"1\".";
}

bool scripts_allowed() { return statistics_setting("AllowScripts", "0") == "1"; }

std::string program_path() { return statistics_setting("RscriptPath", "Rscript"); }

QmintProductKind DetectProduct() {
  // A look that found nothing is made again at the next question: a program installed while the
  // worksheet is open, or a search path that now leads to one, is the product from then on.
  bool& found = product_found();
  if (!found) found = !find_program_on_path(program_path()).empty();
  return found ? kNamedProduct : kNoProduct;
}

void reset_product_detection() { product_found() = false; }

bool IsQmintProduct() { return DetectProduct() == kNamedProduct || DetectProduct() == kGraphSheetOnly; }
bool IsVexoProduct() { return DetectProduct() == kEarlyVexo; }

std::string GetProductName() {
  switch (DetectProduct()) {
    case kEarlyVexo: return "Vexo5";
    case kNoProduct: return "Unknown";
    default: return "R";
  }
}

std::string GetQmintGraphTypeName() { return IsVexoProduct() ? "Vexo Graph" : "Q-MINT Graph"; }

std::string GetQmintScriptTypeName() {
  return IsVexoProduct() ? "Vexo Q-MINT Script" : "Q-MINT Script";
}

bool RSession::start(const std::string& program, std::string& error) {
  stop();
  if (!child_.start({program, "--vanilla", "-e", R_SERVER_PROGRAM},
                    ts::ChildProcess::AnswerPipe::descriptor_3, error))
    return false;
  Answer hello;
  if (!read_answer(hello, kRequestTimeoutMs) || !hello.ok) {
    error = "\"" + program + "\" does not answer as the statistics program.";
    stop();
    return false;
  }
  version_ = hello.text;
  return true;
}

bool RSession::read_answer(Answer& answer, int timeout_ms) {
  for (;;) {
    size_t used = 0;
    switch (read_answer_frame(pending_, answer, used)) {
      case FrameRead::complete:
        pending_.erase(0, used);
        return true;
      case FrameRead::bad:
        stop();
        return false;
      case FrameRead::incomplete:
        break;
    }
    // A program that does not answer in time is ended: its late answer would be taken for the
    // next request's.
    if (child_.read_some(pending_, timeout_ms) != ts::ChildProcess::Read::data) {
      stop();
      return false;
    }
  }
}

bool RSession::request(char kind, const std::string& body, Answer& answer, int timeout_ms) {
  answer = {};
  if (!running()) return false;
  if (!child_.write_all(request_frame(kind, body))) {
    stop();
    return false;
  }
  return read_answer(answer, timeout_ms);
}

void RSession::stop() {
  child_.stop(request_frame(REQUEST_QUIT, ""));
  pending_.clear();
}

AppConnection& app() {
  static AppConnection connection;
  return connection;
}

void reset_app_connection() {
  AppConnection& a = app();
  a.session.stop();
  a.connected = false;
  a.last_error.clear();
  ++a.generation;
}

bool QmintConnect() {
  AppConnection& a = app();
  if (a.session.running()) return true;
  if (!scripts_allowed()) {
    a.last_error = no_consent_text();
    return false;
  }
  const std::string program = find_program_on_path(program_path());
  if (program.empty()) {
    a.last_error = "The statistics program \"" + program_path() + "\" cannot be found.";
    return false;
  }
  std::string error;
  if (!a.session.start(program, error)) {
    a.last_error = error;
    return false;
  }
  return true;
}

bool QmintExecute(const std::string& text, std::string* result) {
  if (!QmintConnect()) return false;
  Answer answer;
  const bool done = app().session.request(REQUEST_EVALUATE, text, answer, kScriptTimeoutMs);
  if (!done) {
    app().last_error = "The statistics program stopped answering.";
    return false;
  }
  if (!answer.ok) {
    app().last_error = answer.text;
    return false;
  }
  if (result != nullptr) *result = std::move(answer.text);
  return true;
}

bool QmintPutMatrix(const std::string& name, CLWDataValue& value) {
  int32_t rows = 0, columns = 0;
  if (!value.GetRowCol(rows, columns) || rows < 1 || columns < 1) return false;
  double* data = value.Lock();
  if (data == nullptr) return false;
  // Real parts only: imaginary parts, units and text cells do not cross.
  const std::string literal = matrix_literal(rows, columns, data);
  value.Unlock();
  return QmintExecute("assign(" + string_literal(name) + "," + literal +
                          ",envir=globalenv())\ninvisible(character(0))",
                      nullptr);
}

bool QmintGetMatrix(const std::string& name, CLWDataFactory& factory, CLWDataValue& value) {
  return get_numeric(name, 2, factory, value);
}

bool QmintGetVector(const std::string& name, CLWDataFactory& factory, CLWDataValue& value) {
  return get_numeric(name, 1, factory, value);
}

bool matrix_to_value(const MatrixText& matrix, CLWDataFactory& factory, CLWDataValue& value) {
  value.Destroy();
  if (!factory.CreateRealMatrix(&value, matrix.rows, matrix.columns)) return false;
  double* data = value.Lock();
  if (data == nullptr) return false;
  std::copy(matrix.values.begin(), matrix.values.end(), data);
  value.Unlock();
  return true;
}

}  // namespace statslink
