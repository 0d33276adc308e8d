#include "script_instance.h"

#include <QGuiApplication>
#include <QJSEngine>

#include <cctype>
#include <cstdio>
#include <vector>

#include "lwfc/registry_settings.h"
#include "platform/access_gate.h"
#include "platform/dispatch.h"
#include "scriptbridge/dispatch_bridge.h"
#include "script_event_sink.h"
#include "script_item.h"
#include "tsscript/script_ids.h"

namespace tsscript {
namespace {

CRegistry script_settings() { return CRegistry(HKEY_LOCAL_MACHINE, SETTINGS_KEY); }

std::string lower_name(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Line `line` (1-based) of `text`; empty when there is none.
std::string source_line(const std::string& text, int line) {
  size_t start = 0;
  for (int i = 1; i < line; ++i) {
    start = text.find('\n', start);
    if (start == std::string::npos) return {};
    ++start;
  }
  size_t end = text.find('\n', start);
  if (end == std::string::npos) end = text.size();
  std::string s = text.substr(start, end - start);
  while (!s.empty() && (s.back() == '\r' || s.back() == '\n')) s.pop_back();
  return s;
}

std::string format_limit(const char* text, int limit) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, text, limit);
  return buffer;
}

// Defines the item's members as globals, so that a script calls them without qualification.
const char* const kGlobalMembers = R"JS(
(function (g, item) {
  g.alert = function (m) { return item.alert(m); };
  g.errmsg = function (m, s) { return item.errmsg(m, s); };
  g.Recalculate = function () { return item.Recalculate(); };
  ['ClientWidth', 'ClientHeight', 'WindowEvents'].forEach(function (name) {
    Object.defineProperty(g, name, {
      configurable: true,
      get: function () { return item[name]; },
      set: function (v) { item[name] = v; }
    });
  });
})
)JS";

// The script engine needs Qt's application object; a host without one (the command-line tools,
// tests) gets one for the life of the process, a graphical one (off screen without a display)
// so that the worksheet library can still draw after a script ran.
void ensure_script_qt_application() {
  if (QCoreApplication::instance() != nullptr) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "tessary";
  static char* argv[] = {name, nullptr};
  new QGuiApplication(argc, argv);  // lives as long as the process
}

}  // namespace

bool scripts_allowed() {
  char buffer[16] = {};
  script_settings().GetString(SETTINGS_SECTION, "AllowScripts", "0", buffer, sizeof buffer);
  return std::string(buffer) == "1";
}

int script_seconds() {
  const int n = script_settings().GetInt(SETTINGS_SECTION, "ScriptSeconds", kDefaultScriptSeconds);
  return n > 0 ? n : kDefaultScriptSeconds;
}

int script_megabytes() {
  const int n = script_settings().GetInt(SETTINGS_SECTION, "ScriptMegabytes", kDefaultScriptMegabytes);
  return n > 0 ? n : kDefaultScriptMegabytes;
}

CScriptInstance::CScriptInstance(ScriptReporter reporter) : report_(std::move(reporter)) {}

CScriptInstance::~CScriptInstance() {
  Close();
  RemoveAllItems();
}

bool CScriptInstance::AddItem(CScriptItem* item) {
  if (item != nullptr) items_.emplace(lower_name(item->name()), item);
  return true;
}

bool CScriptInstance::make_engine() {
  if (!is_javascript_engine(engine_class)) return false;
  ensure_script_qt_application();
  engine_ = std::make_unique<QJSEngine>();
  bridge_ = std::make_unique<tsbridge::DispatchBridge>(*engine_);
  active_ = true;
  return true;
}

void CScriptInstance::expose_items() {
  QJSValue global = engine_->globalObject();
  const CScriptItem* members = nullptr;
  for (const auto& [key, item] : items_) {
    // The item's object under its own name, when it answers automation.
    ts::ComPtr<IDispatch> object;
    if (!item->name().empty() && item->object() != nullptr &&
        SUCCEEDED(item->object()->QueryInterface(IDispatch::iid, reinterpret_cast<void**>(&object))) && object)
      global.setProperty(QString::fromStdString(item->name()), bridge_->wrap(object.Get()));
    if (object) connect_events(*item);
    QJSEngine::setObjectOwnership(item, QJSEngine::CppOwnership);
    global.setProperty(QString::fromStdString(item->name() + "Event"), engine_->newQObject(item));
    if (members == nullptr || (members->owner() == nullptr && item->owner() != nullptr)) members = item;
  }
  if (members != nullptr) {
    QJSValue install = engine_->evaluate(QString::fromUtf8(kGlobalMembers));
    install.call({global, engine_->newQObject(const_cast<CScriptItem*>(members))});
  }
}

bool CScriptInstance::Start() {
  if (active_) return true;
  if (items_.empty()) return false;
  if (!is_javascript_engine(engine_class)) return false;
  // Neither without the setting nor without the worksheet's consent.
  const ts::access::Verdict verdict =
      scripts_allowed() ? ts::access::check_program("run the JavaScript of a scripted component",
                                                    gate ? gate() : ts::access::current_gate())
                        : ts::access::Verdict{false, TEXT_NO_CONSENT};
  if (!verdict.allowed) {
    // Marked running, so that the owner's next close clears the error again.
    active_ = true;
    error_ = true;
    if (report_) report_(verdict.message);
    return true;
  }
  make_engine();
  expose_items();
  source_.clear();
  for (const auto& [key, item] : items_) item->AppendScript(source_);
  const QString text = QString::fromStdString(source_);
  guarded([&] { return engine_->evaluate(text, QStringLiteral("script")); });
  return true;
}

bool CScriptInstance::CheckScript(const std::string& text) {
  if (active_) Close();
  if (!make_engine()) return false;
  source_ = text;
  // The Function constructor parses the text without running it.
  QJSValue parse = engine_->globalObject().property(QStringLiteral("Function"));
  const Outcome parsed = guarded([&] { return parse.callAsConstructor({QString::fromStdString(text)}); });
  Close();
  Start();
  return !parsed.failed;
}

void CScriptInstance::connect_events(const CScriptItem& item) {
  ts::ComPtr<IEventNames> names;
  ts::ComPtr<IConnectionPointContainer> container;
  IUnknown* object = item.object();
  IID outgoing{};
  if (FAILED(object->QueryInterface(IEventNames::iid, reinterpret_cast<void**>(&names))) || !names ||
      FAILED(object->QueryInterface(IConnectionPointContainer::iid, reinterpret_cast<void**>(&container))) ||
      !container || FAILED(names->GetEventInterface(&outgoing)))
    return;
  Connection c;
  if (FAILED(container->FindConnectionPoint(outgoing, &c.point)) || !c.point) return;
  ts::ComPtr<ScriptEventSink> sink = ts::make_com<ScriptEventSink>(*this, item.name(), names.Get(), outgoing);
  if (FAILED(c.point->Advise(static_cast<IDispatch*>(sink.Get()), &c.cookie))) return;
  connections_.push_back(std::move(c));
}

void CScriptInstance::disconnect_events() {
  // Taken out first: an object may fire while it lets go of its sink.
  std::vector<Connection> connections = std::move(connections_);
  connections_.clear();
  for (Connection& c : connections) c.point->Unadvise(c.cookie);
}

bool CScriptInstance::Close() {
  if (!active_) return false;
  disconnect_events();
  bridge_.reset();
  engine_.reset();
  active_ = false;
  error_ = false;
  return true;
}

CScriptInstance::Fired CScriptInstance::Fire(const CScriptItem& item, const char* event,
                                             const QJSValueList& args) {
  return FireFunction(item.name() + "Event_" + event, args);
}

CScriptInstance::Fired CScriptInstance::FireFunction(const std::string& name, const QJSValueList& args) {
  Fired fired;
  if (!active_ || !engine_) return fired;
  QJSValue handler = engine_->globalObject().property(QString::fromStdString(name));
  if (!handler.isCallable()) return fired;
  fired.handled = true;
  Outcome outcome = guarded([&] { return handler.call(args); });
  fired.failed = outcome.failed;
  fired.value = std::move(outcome.value);
  return fired;
}

CScriptInstance::Outcome CScriptInstance::guarded(const std::function<QJSValue()>& call) {
  Outcome out;
  if (depth_ > 0) {
    // Inside a call already watched: the outer call's limits hold.
    out.value = call();
    if (engine_->hasError()) out.value = engine_->catchError();
    if (out.value.isError()) {
      out.failed = true;
      report_error(out.value);
    }
    return out;
  }
  ++depth_;
  watchdog_.arm(engine_.get(), static_cast<int64_t>(script_seconds()) * 1000,
                static_cast<int64_t>(script_megabytes()) << 20);
  out.value = call();
  const ScriptStop stop = watchdog_.disarm();
  --depth_;
  if (engine_->hasError()) out.value = engine_->catchError();
  if (stop != ScriptStop::none) {
    engine_->setInterrupted(false);
    error_ = true;
    out.failed = true;
    if (report_)
      report_(stop == ScriptStop::time ? format_limit(TEXT_TOO_LONG, script_seconds())
                                       : format_limit(TEXT_TOO_BIG, script_megabytes()));
    // What the interrupted engine allocated goes with it.
    engine_->collectGarbage();
    return out;
  }
  if (out.value.isError()) {
    out.failed = true;
    report_error(out.value);
  }
  return out;
}

void CScriptInstance::report_error(const QJSValue& error) {
  error_ = true;
  if (!report_) return;
  const std::string source = error.property(QStringLiteral("name")).toString().toStdString();
  const std::string description = error.property(QStringLiteral("message")).toString().toStdString();
  const QJSValue line_value = error.property(QStringLiteral("lineNumber"));
  const int line = line_value.isNumber() ? line_value.toInt() : 0;
  const std::string text = line > 0 ? source_line(source_, line) : std::string();
  std::vector<char> buffer(source.size() + description.size() + text.size() + 64);
  if (text.empty())
    std::snprintf(buffer.data(), buffer.size(), "%s\nLine:%d  Error:%d\n%s", source.c_str(), line, 0,
                  description.c_str());
  else
    std::snprintf(buffer.data(), buffer.size(), "%s\nLine:%d  Error:%d\n%s\n'%s'", source.c_str(), line,
                  0, description.c_str(), text.c_str());
  report_(buffer.data());
}

}  // namespace tsscript
