#include "desktop/script_console.h"

#include <QJSEngine>
#include <QJSValue>
#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <mutex>
#include <thread>

#include "scriptbridge/dispatch_bridge.h"
#include "intrinsic_object.h"
#include "settings/app_profile.h"

namespace desk {

const char* const kSampleScript =
    "for (var i = 0; i < Worksheets.Count; i++)\n"
    "    Echo(Worksheets.Item(i).Name);\n";

namespace {

// Intrinsic's members as global functions; Application's members become global names through a
// `with` block opened on the script's first line (so that line numbers stay the script's).
const char* const kIntrinsicGlobals =
    "(function (g) { ['Echo', 'Clear', 'MsgBox', 'CreateObject', 'ImportTypelib'].forEach(function (n) {"
    " g[n] = function () { var f = g.Intrinsic[n]; return f.apply(null, arguments); }; }); })(this)";
const char* const kApplicationScope = "with (Application) { ";

// Interrupts the engine once the time limit has passed, unless the run ended first.
class ScriptWatchdog {
 public:
  ScriptWatchdog(QJSEngine& engine, int64_t milliseconds)
      : thread_([this, &engine, milliseconds] {
          std::unique_lock<std::mutex> lock(mutex_);
          if (!done_cv_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return done_; })) {
            fired_ = true;
            engine.setInterrupted(true);
          }
        }) {}
  ~ScriptWatchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    done_cv_.notify_all();
    thread_.join();
  }
  bool fired() {
    std::lock_guard<std::mutex> lock(mutex_);
    return fired_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable done_cv_;
  bool done_ = false;
  bool fired_ = false;
  std::thread thread_;
};

}  // namespace

bool worksheet_scripts_allowed() { return GetProfileString(kScriptSection, kDocumentScriptsConsent, "0") == "1"; }

void set_worksheet_scripts_allowed(bool allowed) {
  WriteProfileString(kScriptSection, kDocumentScriptsConsent, allowed ? "1" : "0");
}

ScriptConsole::ScriptConsole(ScriptConsoleHost& host, std::function<IDispatch*()> application)
    : host_(host), application_(std::move(application)) {}

void ScriptConsole::load() {
  const std::string language = GetProfileString(kScriptSection, "Language", "-1");
  language_ = language == "0" ? kLanguageJScript : kLanguageUnset;
  // Only JScript runs here: an unset (or other) language is JScript.
  if (language_ == kLanguageUnset) language_ = kLanguageJScript;
  const std::string none = "\x01";
  const std::string stored = GetProfileString(kScriptSection, "Code", none);
  code_ = stored == none ? kSampleScript : stored;
}

std::optional<int> ScriptConsole::caret_index(const std::string& text, int line, int column) {
  if (line < 1) return std::nullopt;
  size_t start = 0;
  for (int l = 1; l < line; ++l) {
    const size_t nl = text.find('\n', start);
    if (nl == std::string::npos) return std::nullopt;
    start = nl + 1;
  }
  size_t end = text.find('\n', start);
  if (end == std::string::npos) end = text.size();
  const size_t offset = column > 1 ? static_cast<size_t>(column - 1) : 0;
  return static_cast<int>(std::min(start + offset, end));
}

bool ScriptConsole::execute(const std::string& code) {
  QJSEngine engine;
  tsbridge::DispatchBridge bridge(engine);
  ts::ComPtr<IntrinsicObject> intrinsic = ts::make_com<IntrinsicObject>(host_);
  QJSValue global = engine.globalObject();
  IDispatch* application = application_ ? application_() : nullptr;
  global.setProperty(QStringLiteral("Application"), bridge.wrap(application));
  global.setProperty(QStringLiteral("Intrinsic"), bridge.wrap(intrinsic.Get()));
  engine.evaluate(QString::fromUtf8(kIntrinsicGlobals));
  const std::string prefix = application != nullptr ? kApplicationScope : "";
  const std::string suffix = application != nullptr ? "\n}" : "";
  QJSValue result;
  bool timed_out = false;
  {
    ScriptWatchdog watchdog(engine, timeout_ms_);
    result = engine.evaluate(QString::fromStdString(prefix + code + suffix), QStringLiteral("script"), 1);
    timed_out = watchdog.fired();
  }
  if (timed_out) {
    host_.echo("Script stopped: it ran longer than " + std::to_string(timeout_ms_) + " milliseconds");
    return false;
  }
  if (!result.isError()) return true;
  // An error raised inside the bridge names the bridge's line: the script's own line is the
  // first frame of the script in the stack.
  int line = result.property(QStringLiteral("lineNumber")).toInt();
  if (result.property(QStringLiteral("fileName")).toString() != QStringLiteral("script")) {
    const QRegularExpressionMatch frame =
        QRegularExpression(QStringLiteral("script:(\\d+)")).match(result.property(QStringLiteral("stack")).toString());
    if (frame.hasMatch()) line = frame.captured(1).toInt();
  }
  int column = result.property(QStringLiteral("columnNumber")).isNumber()
                   ? result.property(QStringLiteral("columnNumber")).toInt()
                   : 1;
  if (line == 1 && column > static_cast<int>(prefix.size())) column -= static_cast<int>(prefix.size());
  const std::string source = result.property(QStringLiteral("name")).toString().toStdString();
  const std::string description = result.property(QStringLiteral("message")).toString().toStdString();
  char head[96];
  std::snprintf(head, sizeof head, " (line %d): ", line);
  host_.echo(source + head + description);
  if (const std::optional<int> at = caret_index(code, line, column)) host_.place_code_caret(*at);
  return false;
}

void ScriptConsole::run() {
  host_.echo(">>>> Executing script >>>>");
  const auto started = std::chrono::steady_clock::now();
  try {
    execute(code_);
    WriteProfileString(kScriptSection, "Code", code_);
    WriteProfileString(kScriptSection, "Language", std::to_string(language_ == kLanguageUnset ? 0 : language_));
  } catch (const std::exception& e) {
    host_.echo("Error: " + std::string(e.what()).substr(0, 255));
  }
  const auto ticks =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
  char end[80];
  std::snprintf(end, sizeof end, "<<<< Execution took %d ticks <<<<", static_cast<int>(ticks));
  host_.echo(end);
}

bool ScriptConsole::run_worksheet_script(const std::string& code, const std::string& worksheet) {
  if (!worksheet_scripts_allowed()) {
    host_.echo("The script of " + worksheet +
               " was not run: running the scripts that worksheets carry is not allowed");
    return false;
  }
  host_.echo(">>>> Executing the script of " + worksheet + " >>>>");
  return execute(code);
}

}  // namespace desk
