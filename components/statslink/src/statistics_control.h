// CStatisticsControl: what the script and graph components share. Each runs one script function
// in the statistics program over its ports: a run does work only with the program found and the
// user's consent, steps by one rule, and reports errors in a message box that may ask whether to
// stop. Also the small text helpers of both components' properties and messages.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "controlbase/ole_control.h"
#include "lwfc/port_commands.h"
#include "script_function.h"
#include "statslink/statistics_dialogs.h"

namespace statslink {

// Context menu commands.
inline constexpr PortCommands kStatisticsPorts{0x8000, 0x8001, 0x8002, 0x8003};
enum ScriptCommand : uint32_t { kEditScript = 0x8004, kShowResult = 0x8005 };

inline constexpr const char* TEXT_ASK_STOP = "\n\nPress Yes to stop execution.\nPress No to continue.";

// Answers a question box headless: true for Yes (without one the answer is No).
using QuestionFn = std::function<bool(const std::string&)>;

// The step rule shared by both statistics components: every connected port ready; with input
// ports at least one connected, else at least one connected output.
bool StatisticsStepEnabled(const CLWInPorts& inputs, const CLWOutPorts& outputs);
// `format` with each "%s" filled in turn.
std::string FormatText(const std::string& format, std::initializer_list<std::string> values);
// The index of "<prefix><digit 0-7>" property names, else -1.
int PropertyNameIndex(const std::string& name, const std::string& prefix);
// A property value of one or two digits within [low, high].
bool SmallNumberValue(const std::string& text, int low, int high, int& n);

// The ports the graph component takes (the script's limit is kScriptPortLimit).
inline constexpr int32_t kGraphPortLimit = 4;

class CStatisticsControl : public CLWOleControl {
 public:
  HRESULT GetClassID(CLSID* clsid) override;

  int32_t GetInputCount() const { return in_ports_.GetSize(); }
  int32_t GetOutputCount() const { return out_ports_.GetSize(); }
  CQmintScriptFunction& function() { return function_; }
  bool enabled() const { return m_enabled != 0; }
  void set_question(QuestionFn ask) { ask_ = std::move(ask); }

  // The port commands (up to port_limit() ports) and the edit command, offered while running.
  void OnUpdateCommand(LWMenuItem& item) override;
  virtual int32_t port_limit() const = 0;

 protected:
  // `type` is the label and the menu's title; the menu holds the port commands, then `more`.
  // `error_format` takes the label, the function's name and the message.
  CStatisticsControl(const CLSID& clsid, const char* type, const char* error_format,
                     std::initializer_list<LWMenuCommand> more);
  ~CStatisticsControl() override = default;

  void OnExecStop() override {}
  bool OnExecStepEnabled() override;

  // The message box of an error; with `ask` it asks whether to stop: true when execution is to
  // stop. Without `ask` execution stops.
  bool ReportError(const std::string& message, bool ask);
  // At the start of a run: a missing program turns the component off (saying
  // NoProductMessage()), missing consent leaves it idle for the run. True when steps do work.
  bool BeginRun();
  virtual std::string NoProductMessage() const = 0;
  // Steps complete without work: turned off, or no consent at the start.
  bool idle() const { return m_enabled == 0 || consent_missing_; }
  // `text` with the reason the program gave for the last failure.
  static std::string TransportMessage(const char* text);
  // Parses `text`; false after reporting a failure (`transport_text`) or an incomplete text
  // (`incomplete_text`).
  bool ParseChecked(const std::string& text, const char* transport_text, const char* incomplete_text);
  // Runs the function over the ports; false after reporting a failure.
  bool CallChecked(bool keep_result, const std::string& args, const char* transport_text);
  // A result starting "Error" is reported (`format` takes the result) asking whether to stop;
  // false when the step is to fail.
  bool ResultAccepted(const char* format);

  CQmintScriptFunction function_;
  int m_enabled = 1;

 private:
  CLSID clsid_;
  const char* error_format_;
  bool consent_missing_ = false;
  QuestionFn ask_;
};

}  // namespace statslink
