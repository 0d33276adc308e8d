#include "script_function.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "connection.h"
#include "data_var.h"
#include "statslink/value_protocol.h"

namespace statslink {
namespace {

bool is_name_character(char c) {
  return std::string_view(NAME_CHARACTERS).find(c) != std::string_view::npos;
}

std::string quoted_name(const std::string& name) { return "\"" + name + "\""; }

// Outputs rotate through at most this many names while downstream still holds unread data.
constexpr int kLastOutputSecondIndex = 51;

}  // namespace

bool NextNameToken(std::string_view text, size_t& position, std::string& token) {
  while (position < text.size() && !is_name_character(text[position])) ++position;
  if (position >= text.size()) return false;
  const size_t start = position;
  while (position < text.size() && is_name_character(text[position])) ++position;
  token.assign(text.substr(start, position - start));
  return true;
}

std::string FindPropertyValue(std::string_view text, std::string_view key,
                              std::string_view fallback) {
  const std::string mark = "\n" + std::string(key) + ": ";
  const size_t at = text.find(mark);
  if (at == std::string_view::npos) return std::string(fallback);
  const size_t start = at + mark.size();
  const size_t end = text.find_first_of("\r\n", start);
  return std::string(text.substr(start, end == std::string_view::npos ? end : end - start));
}

CQmintScriptFunction::CQmintScriptFunction() {
  char name[64];
  const long pid = std::labs(static_cast<long>(::getpid()));
  std::snprintf(name, sizeof name, "%s%ld.%u", "tsx", pid, app().name_counter++);
  m_name = name;
  ++app().users;
  m_factory.Init();
  ResetInputNames();
  ResetOutputNames();
}

CQmintScriptFunction::~CQmintScriptFunction() {
  AppConnection& a = app();
  if (m_generation == a.generation && a.connected && !m_createdSuffixes.empty()) {
    // Every program object of the function in one command; a failure is ignored.
    QmintExecute("\nsuppressWarnings(remove(list=paste(\"" + m_name + "\",c(" + m_createdSuffixes +
                     "),sep=\"\"),envir=globalenv()))\ninvisible(character(0))\n",
                 nullptr);
  }
  m_vars.clear();
  // The program ends with the last statistics component of the process.
  if (--a.users <= 0) {
    a.users = 0;
    a.session.stop();
    a.connected = false;
    ++a.generation;
  }
}

std::string CQmintScriptFunction::GetFullName(const std::string& suffix) {
  const std::string entry = quoted_name(suffix);
  if (m_createdSuffixes.find(entry) == std::string::npos) {
    if (!m_createdSuffixes.empty()) m_createdSuffixes += ",";
    m_createdSuffixes += entry;
  }
  return m_name + suffix;
}

std::string CQmintScriptFunction::GetIndexedName(const std::string& prefix, int index) {
  return GetFullName(prefix + std::to_string(index));
}

std::string CQmintScriptFunction::GetJoinedName(const std::string& a, const std::string& b) {
  return GetFullName(a + b);
}

void CQmintScriptFunction::SetScriptText(const std::string& text) {
  if (text != m_scriptText) m_dirty = true;
  m_scriptText = text;
}

void CQmintScriptFunction::SetStaticVars(const std::string& text) {
  if (text != m_szStaticVars) m_dirty = true;
  m_szStaticVars = text;
}

void CQmintScriptFunction::SetExtraArgs(const std::string& text) {
  if (text != m_szExtraArgs) m_dirty = true;
  m_szExtraArgs = text;
}

void CQmintScriptFunction::SetNumInputs(int n) {
  if (n < 0 || n > 8) return;
  if (n != m_numInputs) m_dirty = true;
  m_numInputs = n;
}

void CQmintScriptFunction::SetNumOutputs(int n) {
  if (n < 0 || n > 8) return;
  if (n != m_numOutputs) m_dirty = true;
  m_numOutputs = n;
}

std::string CQmintScriptFunction::GetInputName(int i) const {
  return i >= 0 && i < 8 ? m_inputNames[static_cast<size_t>(i)] : "badvarname";
}

std::string CQmintScriptFunction::GetOutputName(int i) const {
  return i >= 0 && i < 8 ? m_outputNames[static_cast<size_t>(i)] : "badvarname";
}

void CQmintScriptFunction::SetInputName(int i, const std::string& text) {
  if (i < 0 || i > 7) return;
  std::string& slot = m_inputNames[static_cast<size_t>(i)];
  if (slot != text) m_dirty = true;
  slot = text;
}

void CQmintScriptFunction::SetOutputName(int i, const std::string& text) {
  if (i < 0 || i > 7) return;
  std::string& slot = m_outputNames[static_cast<size_t>(i)];
  if (slot != text) m_dirty = true;
  slot = text;
}

void CQmintScriptFunction::ResetInputNames() {
  for (int i = 0; i < 8; ++i) SetInputName(i, "in" + std::to_string(i));
}

void CQmintScriptFunction::ResetOutputNames() {
  for (int i = 0; i < 8; ++i) SetOutputName(i, "out" + std::to_string(i));
}

std::vector<std::string> CQmintScriptFunction::static_tokens() const {
  std::vector<std::string> tokens;
  size_t at = 0;
  for (std::string token; NextNameToken(m_szStaticVars, at, token);) tokens.push_back(token);
  return tokens;
}

void CQmintScriptFunction::ResetConnection() {
  m_dirty = true;
  m_firstCall = true;
  AppConnection& a = app();
  ++a.generation;
  a.connected = false;
  m_generation = -1;
  m_valToMatDefined = false;
}

bool CQmintScriptFunction::EnsureConnection() {
  AppConnection& a = app();
  if (m_generation == a.generation && a.connected && a.session.running()) return true;
  m_dirty = true;
  m_firstCall = true;
  if (!a.connected || !a.session.running()) {
    if (!QmintConnect()) return false;
    a.connected = true;
  }
  m_generation = a.generation;
  return true;
}

bool CQmintScriptFunction::Execute(const std::string& text, std::string* result) {
  if (!EnsureConnection()) {
    ResetConnection();
    return false;
  }
  if (!QmintExecute(text, result)) {
    ResetConnection();
    return false;
  }
  return true;
}

bool CQmintScriptFunction::PutMatrix(const std::string& name, CLWDataValue& value) {
  if (EnsureConnection() && QmintPutMatrix(name, value)) return true;
  ResetConnection();
  return false;
}

bool CQmintScriptFunction::GetMatrix(const std::string& name, CLWDataValue& value) {
  if (EnsureConnection() && QmintGetMatrix(name, m_factory, value)) return true;
  ResetConnection();
  return false;
}

bool CQmintScriptFunction::GetVector(const std::string& name, CLWDataValue& value) {
  if (EnsureConnection() && QmintGetVector(name, m_factory, value)) return true;
  ResetConnection();
  return false;
}

std::string CQmintScriptFunction::BuildDefinition() {
  const std::string run = GetFullName(".run");
  std::string t = "\n{" + run + " <- function(first.call=F,";
  t += "tsx.outvar.names=c(";
  for (int i = 0; i < m_numOutputs; ++i) {
    if (i != 0) t += ",";
    t += quoted_name(GetIndexedName(".out", i));
  }
  t += ")";
  t += ",tsx.capture=F" + m_szExtraArgs + ") {\n";
  // An error inside the body ends the call with the text "Error : " and the message.
  t += "tryCatch({\n";
  t += "input.var.names <- c(";
  for (int i = 0; i < m_numInputs; ++i) {
    if (i != 0) t += ",";
    t += quoted_name(GetInputName(i));
  }
  t += ")\n";
  t += "output.var.names <- c(";
  for (int i = 0; i < m_numOutputs; ++i) {
    if (i != 0) t += ",";
    t += quoted_name(GetOutputName(i));
  }
  t += ")\n";
  const std::vector<std::string> statics = static_tokens();
  for (const std::string& s : statics)
    t += s + " <- get(\"" + GetJoinedName(".static.", s) + "\",envir=globalenv())\n";
  for (int i = 0; i < m_numInputs; ++i) {
    const std::string in = GetIndexedName(".in", i);
    t += GetInputName(i) + " <- get(\"" + in + "\",envir=globalenv())\n";
    t += "assign(\"" + in + "\",matrix(0.0),envir=globalenv())\n";
  }
  t += "for (tsx.name in output.var.names) {assign(tsx.name,0.0)}\n";
  t += "for (tsx.name in tsx.outvar.names) {assign(tsx.name,matrix(as.double(NA)),envir=globalenv())}\n";
  t += "if (tsx.capture) {\n";
  t += "  tsx.result <- paste(utils::capture.output({tsx.script.result <- {\n";
  t += m_scriptText;
  t += "\n}\n  print(tsx.script.result)}),collapse=\"\\n\")\n";
  t += "} else {\n";
  t += "  tsx.script.result <- {\n";
  t += m_scriptText;
  t += "\n}\n  tsx.result <- character(0)\n";
  t += "}\n";
  for (int i = 1; i <= m_numOutputs; ++i)
    t += "assign(tsx.outvar.names[" + std::to_string(i) + "], " + GetOutputName(i - 1) +
         ", envir=globalenv())\n";
  for (const std::string& s : statics)
    t += "assign(\"" + GetJoinedName(".static.", s) + "\", " + s + ", envir=globalenv())\n";
  t += "tsx.result\n";
  t += "}, error=function(tsx.e) paste(\"Error\", conditionMessage(tsx.e), sep=\" : \"))}\n";
  for (const std::string& s : statics) t += GetJoinedName(".static.", s) + " <- matrix(0.0)\n";
  for (int i = 0; i < m_numInputs; ++i) t += GetIndexedName(".in", i) + " <- matrix(0.0)\n";
  t += "invisible(character(0))}\n";
  return t;
}

std::string CQmintScriptFunction::BuildParseTest(const std::string& text) const {
  return "\n{tryCatch({parse(text=" + string_literal(text) +
         ", keep.source=FALSE); \"complete\"}, error=function(tsx.e) conditionMessage(tsx.e))}\n";
}

bool CQmintScriptFunction::ParseTest(const std::string& text, bool& complete,
                                     std::string* answer) {
  complete = false;
  std::string result;
  if (!Execute(BuildParseTest(text), &result)) return false;
  while (!result.empty() && std::isspace(static_cast<unsigned char>(result.back())))
    result.pop_back();
  complete = result == "complete";
  if (answer != nullptr) *answer = result;
  return true;
}

CQmintDataVar* CQmintScriptFunction::variable(const std::string& name) const {
  const auto it = m_vars.find(name);
  return it == m_vars.end() ? nullptr : it->second.get();
}

std::string CQmintScriptFunction::ChooseOutputVariable(int i) {
  for (int j = 0;; ++j) {
    const std::string name = j == 0 ? GetFullName(".out" + std::to_string(i))
                                    : GetFullName(".out" + std::to_string(i) + "." +
                                                  std::to_string(j));
    auto it = m_vars.find(name);
    if (it == m_vars.end()) {
      m_vars.emplace(name, std::make_unique<CQmintDataVar>(this, name));
      return name;
    }
    if (!it->second->IsInUse() || j >= kLastOutputSecondIndex) return name;
  }
}

bool CQmintScriptFunction::Call(CLWInPorts& inputs, CLWOutPorts& outputs, bool capture,
                                const std::string& arguments) {
  EnsureConnection();
  if (m_dirty) {
    if (!Execute(BuildDefinition())) return false;
    m_dirty = false;
    m_firstCall = true;
  }
  std::string text = "\n{";
  for (int32_t i = 0; i < inputs.GetSize(); ++i) {
    if (!inputs.IsConnected(i)) continue;
    CLWDataValue value;
    if (!inputs.Recv(i, value)) continue;
    const std::string name = GetIndexedName(".in", i);
    std::string from;
    if (GetQmintVarName(value, from)) {
      // The data stays in the program.
      value.Destroy();
      text += name + " <- " + from + "\n";
    } else {
      const bool written = PutMatrix(name, value);
      value.Destroy();
      if (!written) return false;
    }
  }
  text += GetFullName(".run") + "(" + (m_firstCall ? "first.call=T" : "first.call=F") +
          ",tsx.outvar.names=c(";
  m_firstCall = false;
  std::vector<std::string> chosen;
  for (int32_t i = 0; i < outputs.GetSize(); ++i) {
    chosen.push_back(ChooseOutputVariable(i));
    if (i != 0) text += ",";
    text += quoted_name(chosen.back());
  }
  text += ")";
  if (capture) text += ",tsx.capture=T";
  text += arguments;
  text += ")";
  text += "}\n";
  if (!Execute(text, &m_resultText)) return false;
  while (!m_resultText.empty() && std::isspace(static_cast<unsigned char>(m_resultText.back())))
    m_resultText.pop_back();
  if (m_resultText.rfind("[1] ", 0) == 0) m_resultText.erase(0, 4);
  // A body that failed set none of its outputs: their placeholders are not sent on as results.
  if (m_resultText.rfind("Error", 0) == 0) return true;
  for (int32_t i = 0; i < outputs.GetSize(); ++i) {
    if (!outputs.IsConnected(i)) continue;
    CLWDataValue value;
    if (m_vars.at(chosen[static_cast<size_t>(i)])->MakeValue(value)) outputs.Send(i, value);
  }
  return true;
}

bool CQmintScriptFunction::ConvertToMatrix(const std::string& from, const std::string& to) {
  const std::string convert = GetFullName(".val.to.mat");
  if (!m_valToMatDefined) {
    const std::string definition =
        "\n{" + convert + " <- function(from.var=NULL, to.var=NULL) {\n" +
        "if (is.null(from.var) || is.null(to.var)) {return(character(0))}\n" +
        "tryCatch({\n" +
        "val <- get(from.var, envir=globalenv())\n" +
        "val <- as.matrix(val)\n" +
        "storage.mode(val) <- \"double\"\n" +
        "assign(to.var, val, envir=globalenv())\n" +
        "character(0)}, error=function(tsx.e) {\n" +
        "assign(to.var, as.matrix(as.double(NA)), envir=globalenv())\n" +
        "paste(\"Error\", conditionMessage(tsx.e), sep=\" : \")})}\n" +
        "invisible(character(0))}\n";
    if (!Execute(definition)) return false;
    m_valToMatDefined = true;
  }
  std::string answer;
  if (!Execute("\n{" + convert + "(from.var=" + string_literal(from) +
                   ",to.var=" + string_literal(to) + ")}\n",
               &answer))
    return false;
  // A value the program cannot convert answers its error.
  return answer.rfind("Error", 0) != 0;
}

void CQmintScriptFunction::Serialize(CPropExchange& px) {
  int32_t format = 1;
  px.PX_Long("QmintFunctionFormat", format);
  std::string properties;
  if (!px.IsLoading()) {
    properties = "\n";
    for (int i = 0; i < 8; ++i) properties += "in" + std::to_string(i) + ": " + GetInputName(i) + "\n";
    for (int i = 0; i < 8; ++i)
      properties += "out" + std::to_string(i) + ": " + GetOutputName(i) + "\n";
    properties += "m_szExtraArgs: " + m_szExtraArgs + "\n";
    properties += "m_szStaticVars: " + m_szStaticVars + "\n";
  }
  px.PX_String("QmintScriptText", m_scriptText);
  px.PX_String("QmintResultText", m_resultText);
  px.PX_String("QmintFunctionProperties", properties);
  if (px.IsLoading()) {
    for (int i = 0; i < 8; ++i) {
      const std::string in = "in" + std::to_string(i), out = "out" + std::to_string(i);
      SetInputName(i, FindPropertyValue(properties, in, in));
      SetOutputName(i, FindPropertyValue(properties, out, out));
    }
    m_szExtraArgs = FindPropertyValue(properties, "m_szExtraArgs", "");
    m_szStaticVars = FindPropertyValue(properties, "m_szStaticVars", "");
    m_dirty = true;
  }
}

}  // namespace statslink
