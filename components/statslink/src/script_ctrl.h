// CQmintScript: a data-flow component that runs the user's script in the statistics program.
// Up to 8 inputs arrive as variables of the user's names, up to 8 outputs are variables of the
// script sent downstream after the run (lazily, as program variables). The face shows the
// script, its label (a first line "#label:...") or the printed result of the last run.
#pragma once

#include <cstdint>
#include <string>

#include "lwfc/component_class.h"
#include "statistics_control.h"

namespace statslink {

inline constexpr ComponentClass kQmintScriptClass{"429C0265-86EF-11D1-9B87-00400516DA0A", "Loomwork.Qmint.OCX"};
inline constexpr IID DIID_DQmint = ts::make_guid("429C0263-86EF-11D1-9B87-00400516DA0A");

// Report texts.
inline constexpr const char* TEXT_SCRIPT_TYPE = "Q-MINT Script";
inline constexpr const char* TEXT_NO_PRODUCT =
    "No usable statistics program was found (%s): install R so that the program \"Rscript\" "
    "is on the PATH. The statistics components do no work until then.";
inline constexpr const char* TEXT_TRANSPORT = "The statistics program could not run the script.";
inline constexpr const char* TEXT_INCOMPLETE = "The script does not parse completely.";
inline constexpr const char* TEXT_SCRIPT_ERROR_FORMAT = "Error in %s (%s):\n  %s";

class CQmintScript final : public CStatisticsControl {
 public:
  CQmintScript();

  // Count setters: 0 to 8, other values ignored.
  void SetInputCount(int32_t n);
  void SetOutputCount(int32_t n);
  // The script function's text, the input count set again, the control modified.
  void SetScript(const std::string& text);

  bool show_result() const { return m_showResult != 0; }
  // The text the face shows.
  std::string FaceText() const;
  static std::string FaceTextFor(bool show_result, const std::string& script,
                                 const std::string& result);

  // Pending counts of the script page (see the pages).
  int m_pendingCounts = 0;
  int m_pendingInputs = 0;
  int m_pendingOutputs = 0;

  void DoPropExchange(CPropExchange& px) override;
  void OnCommand(uint32_t id) override;
  void OnUpdateCommand(LWMenuItem& item) override;
  // The message box of a script error; true when execution is to stop.
  bool ReportScriptError(const std::string& message, bool ask) { return ReportError(message, ask); }

 protected:
  ~CQmintScript() override = default;
  void OnExecStart() override;
  bool OnExecStep() override;
  std::string NoProductMessage() const override;
  int32_t port_limit() const override { return kScriptPortLimit; }
  void OnDraw(ILWCanvas& canvas, const LWRect& bounds) override;
  std::vector<std::unique_ptr<CLWPropertyPage>> ConstructPropPages() override;
  // "ScriptText", "Inputs", "Outputs", "StaticVariables", "InputName0".."InputName7",
  // "OutputName0".."OutputName7", "ShowResult".
  bool get_property(const std::string& name, std::string& value) override;
  bool put_property(const std::string& name, const std::string& value, bool& refused) override;

 private:
  int m_showResult = 0;
};

HRESULT create_qmint_script(IUnknown* outer, REFIID riid, void** object);

}  // namespace statslink
