// CQmintScriptFunction: the client side of the one function a statistics component defines in
// the statistics program and calls once a step. It owns the function's unique name (every
// program object of the function is that name plus a suffix, all recorded so that they can be
// removed together), the body, the input and output names, the static variables and extra
// formal arguments, the last result and the output variable holders, and it decides when the
// definition must be sent again.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "compbase/data_value.h"
#include "compbase/ports.h"
#include "compbase/prop_exchange.h"

namespace statslink {

class CQmintDataVar;

inline constexpr const char* NAME_CHARACTERS =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.";

// The next run of name characters from `position` (moved past it); false at the end.
bool NextNameToken(std::string_view text, size_t& position, std::string& token);
// The value after "\n<key>: " up to the end of its line, else `fallback`.
std::string FindPropertyValue(std::string_view text, std::string_view key,
                              std::string_view fallback);

class CQmintScriptFunction {
 public:
  CQmintScriptFunction();
  ~CQmintScriptFunction();
  CQmintScriptFunction(const CQmintScriptFunction&) = delete;
  CQmintScriptFunction& operator=(const CQmintScriptFunction&) = delete;

  // Names: the function's name followed by a suffix, recorded for the removal.
  std::string GetFullName(const std::string& suffix);
  std::string GetIndexedName(const std::string& prefix, int index);
  std::string GetJoinedName(const std::string& a, const std::string& b);
  const std::string& name() const { return m_name; }
  const std::string& created_suffixes() const { return m_createdSuffixes; }

  const std::string& GetScriptText() const { return m_scriptText; }
  void SetScriptText(const std::string& text);
  const std::string& GetStaticVars() const { return m_szStaticVars; }
  void SetStaticVars(const std::string& text);
  const std::string& GetExtraArgs() const { return m_szExtraArgs; }
  void SetExtraArgs(const std::string& text);
  int GetNumInputs() const { return m_numInputs; }
  void SetNumInputs(int n);
  int GetNumOutputs() const { return m_numOutputs; }
  void SetNumOutputs(int n);
  std::string GetInputName(int i) const;
  std::string GetOutputName(int i) const;
  void SetInputName(int i, const std::string& text);
  void SetOutputName(int i, const std::string& text);
  void ResetInputNames();
  void ResetOutputNames();
  const std::string& GetResultText() const { return m_resultText; }
  void SetResultText(const std::string& text) { m_resultText = text; }
  bool IsDirty() const { return m_dirty; }
  bool first_call() const { return m_firstCall; }
  CLWDataFactory& factory() { return m_factory; }
  // The static variable names in order.
  std::vector<std::string> static_tokens() const;

  // Talking to the program.
  bool Execute(const std::string& text, std::string* result = nullptr);
  bool EnsureConnection();
  void ResetConnection();
  bool PutMatrix(const std::string& name, CLWDataValue& value);
  bool GetMatrix(const std::string& name, CLWDataValue& value);
  bool GetVector(const std::string& name, CLWDataValue& value);
  // False when the test cannot run; `complete` tells whether the text parses whole, and
  // `answer` what the parser said.
  bool ParseTest(const std::string& text, bool& complete, std::string* answer = nullptr);
  bool Call(CLWInPorts& inputs, CLWOutPorts& outputs, bool capture, const std::string& arguments);
  bool ConvertToMatrix(const std::string& from, const std::string& to);

  // The texts sent to the program.
  std::string BuildDefinition();
  std::string BuildParseTest(const std::string& text) const;
  // The holder chosen for output `i` of the next call (made when new).
  std::string ChooseOutputVariable(int i);
  CQmintDataVar* variable(const std::string& name) const;

  // The function's saved part: a format number, the script, the result and a property text.
  void Serialize(CPropExchange& px);

 private:
  std::string m_name;
  std::string m_createdSuffixes;
  std::string m_scriptText;
  std::string m_szStaticVars;
  std::string m_szExtraArgs;
  int m_numInputs = 0;
  int m_numOutputs = 0;
  std::array<std::string, 8> m_inputNames;
  std::array<std::string, 8> m_outputNames;
  std::string m_resultText;
  bool m_dirty = true;
  bool m_firstCall = true;
  std::map<std::string, std::unique_ptr<CQmintDataVar>> m_vars;
  CLWDataFactory m_factory;
  int m_generation = -1;
  bool m_valToMatDefined = false;
};

}  // namespace statslink
