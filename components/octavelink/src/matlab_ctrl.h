// CMatlabCtrl: a data-flow component whose step runs a script in the script program: its up to
// four inputs become variables, the script runs, the named outputs come back as matrices and
// the last figure as a picture. No program starts and no script runs until the user allows it
// (the setting "AllowScripts" of the component's settings, off by default). A worksheet hosts it
// as a box with its label; its property sheet names the variables of its ports, its menu adds and
// removes ports and opens the script in the editor the container site lends (so does its open
// verb, a double click).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "controlbase/ole_control.h"
#include "controlbase/png_picture.h"
#include "lwfc/component_class.h"
#include "lwfc/port_commands.h"

namespace octavelink {

class MatlabLink;

inline constexpr ComponentClass kMatlabClass{"BEE7A304-84EF-11D0-A695-00A024CF05D1", "Loomwork.Matlab.OCX"};

// The settings key and its values.
inline constexpr const char* SETTINGS_KEY = "SOFTWARE\\Orvantis\\Linkweaver";
inline constexpr const char* SETTINGS_SECTION = "MatlabComponent";

// The report texts of the component.
inline constexpr const char* TEXT_ERROR = "Error in the MATLAB component:";
inline constexpr const char* TEXT_NO_PROGRAM = "The script program cannot be started.";
inline constexpr const char* TEXT_NOT_CONNECTED = "The script program is not connected.";
inline constexpr const char* TEXT_NO_INPUT = "An input cannot be passed to the script program.";
inline constexpr const char* TEXT_MATLAB_ERROR = "MATLAB error";

// Why no script runs while the setting "AllowScripts" is off: names the setting and its key.
std::string no_consent_text();

// Context menu commands.
inline constexpr PortCommands kMatlabPorts{7718, 7719, 7720, 7721};
inline constexpr uint32_t kMatlabEditScript = 32768;
// Ports a side takes from the menu and the Inputs / Outputs members.
inline constexpr int32_t kMatlabPortLimit = 4;

struct IMatlab : IUnknown {
  static constexpr IID iid = ts::make_guid("BEE7A302-84EF-11D0-A695-00A024CF05D1");
};

class CMatlabCtrl final : public CLWOleControl, public IMatlab {
 public:
  CMatlabCtrl();

  TS_IUNKNOWN_OF(CLWOleControl)
  HRESULT GetClassID(CLSID* clsid) override;

  // Automation.
  int32_t GetInputs() const { return in_ports_.GetSize(); }
  void SetInputs(int32_t count);
  int32_t GetOutputs() const { return out_ports_.GetSize(); }
  void SetOutputs(int32_t count);
  bool SetScriptText(const std::string& text);
  bool SetInputName(int32_t index, const std::string& name);
  bool SetOutputName(int32_t index, const std::string& name);
  // The script in the container site's editor; false when the site lends none or the edit was
  // discarded. The editor's Apply sets the script at once.
  bool EditScript();
  // All eight names of one side back to "in<k>" or "out<k>".
  void ResetInputNames();
  void ResetOutputNames();

  void DoPropExchange(CPropExchange& px) override;
  void OnCommand(uint32_t id) override;
  void OnUpdateCommand(LWMenuItem& item) override;
  // The open verb edits the script.
  HRESULT DoVerb(int32_t verb) override;

  const std::string& script() const { return script_; }
  const std::string& input_name(int32_t i) const { return in_names_[static_cast<size_t>(i)]; }
  const std::string& output_name(int32_t i) const { return out_names_[static_cast<size_t>(i)]; }
  bool executing() const { return executing_; }
  bool error() const { return error_; }
  void set_error() { error_ = true; }
  // The last figure, a PNG picture; empty when none.
  const std::vector<uint8_t>& figure() const { return figure_; }
  // A new figure replaces the last one and is shown at the figure's size; bytes that are not a
  // picture leave the last one.
  void set_figure(std::vector<uint8_t> png);
  MatlabLink& link() { return *link_; }
  // "Error in the MATLAB component:" and `text`: a fatal error while executing, else a message.
  void ReportError(const std::string& text);

  // The settings.
  static bool scripts_allowed();
  static std::string program_path();

  CLWInPorts& inputs() { return in_ports_; }
  CLWOutPorts& outputs() { return out_ports_; }
  using CLWComponentBase::StepComplete;

 private:
  ~CMatlabCtrl() override;
  void* query_more(REFIID riid) override;
  void OnExecStart() override;
  void OnExecStop() override;
  bool OnExecStepEnabled() override;
  bool OnExecStep() override;
  // The figure over the control's rectangle; without one the box with the label.
  void OnDraw(ILWCanvas& canvas, const LWRect& bounds) override;
  // The stored form stays the headless component's.
  uint32_t exchange_version() const override { return CLWComponentBase::exchange_version(); }
  std::vector<std::unique_ptr<CLWPropertyPage>> ConstructPropPages() override;
  bool get_property(const std::string& name, std::string& value) override;
  bool put_property(const std::string& name, const std::string& value, bool& refused) override;

  bool executing_ = false;
  bool error_ = false;
  std::string script_;
  std::array<std::string, 8> in_names_;
  std::array<std::string, 8> out_names_;
  std::vector<uint8_t> figure_;
  LWPicture shown_;  // figure_ decoded for the face
  std::unique_ptr<MatlabLink> link_;
};

HRESULT create_matlab_ctrl(IUnknown* outer, REFIID riid, void** object);

}  // namespace octavelink
