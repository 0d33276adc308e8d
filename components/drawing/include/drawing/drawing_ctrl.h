// CLWImagCtrl: the drawing component. Each input port drives one named variable or dimension of
// its buddy drawing, each output port reads one: a step writes the inputs (converted to SI
// units), updates the drawing, optionally zooms its window to the drawing, and sends the outputs
// as SI values with their dimensions. All talk with the drawing program goes through a
// DrawingConnector; this system has no drawing program, so the default connector reaches
// nothing and every step fails with the component's messages while the worksheet goes on.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controlbase/wizard.h"
#include "drawing/drawing_automation.h"
#include "lwfc/component_class.h"
#include "lwfc/port_commands.h"

namespace drawing {

inline constexpr ComponentClass kLWImagClass{"B17DDFA8-A569-11D2-907E-00104B69FF23", "LWIMAG.LWImagCtrl.1"};
// The drawing program's document class, the buddy the host is asked to make.
inline constexpr CLSID CLSID_DrawingDocument = ts::make_guid("7EFFBE60-44F5-11CE-83C5-08003601A74E");

// Context-menu commands.
inline constexpr PortCommands kDrawingPorts{32768, 32769, 32770, 32771};
inline constexpr uint32_t CMD_SAVE_DRAWING_AS = 32772;
inline constexpr uint32_t CMD_HELP = 83;

// In the data-flow application a component has at most this many inputs and outputs.
inline constexpr int32_t MAX_DATAFLOW_PORTS = 4;

struct ILWImag : IUnknown {
  static constexpr IID iid = ts::make_guid("B17DDFA6-A569-11D2-907E-00104B69FF23");
};

// The save dialog of the window layer: given the filter, the chosen path and the 1-based index
// of the filter chosen; nullopt when cancelled.
struct SaveChoice {
  std::string path;
  int filter_index = 1;
};
using SaveDialogFn = std::function<std::optional<SaveChoice>(const std::string& filter)>;

class CLWImagCtrl final : public CLWBuddyControl, public ILWImag {
 public:
  CLWImagCtrl();

  TS_IUNKNOWN_OF(CLWBuddyControl)
  HRESULT GetClassID(CLSID* clsid) override;

  // Port counts; the relationship lists are left as they are.
  virtual void SetInputCount(int32_t n);
  virtual void SetOutputCount(int32_t n);
  void SetPortCounts(int32_t inputs, int32_t outputs);
  void SetRelationships(std::vector<std::string> inputs, std::vector<std::string> outputs);
  // Re-reads the names of the drawing's variables and of its active sheet's dimensions.
  bool ReadDrawingNames();

  int32_t input_count() const { return in_ports_.GetSize(); }
  int32_t output_count() const { return out_ports_.GetSize(); }
  const std::vector<std::string>& input_names() const { return input_names_; }
  const std::vector<std::string>& output_names() const { return output_names_; }
  const std::vector<std::string>& variable_names() const { return variable_names_; }
  const std::vector<std::string>& dimension_names() const { return dimension_names_; }
  bool zoom_to_fit() const { return zoom_to_fit_; }
  void set_zoom_to_fit(bool on) { zoom_to_fit_ = on; }
  int32_t edition() const { return edition_; }

  // Another way to the drawing program (tests, or a program that provides one).
  void set_connector(std::shared_ptr<DrawingConnector> connector) { connector_ = std::move(connector); }
  void set_save_dialog(SaveDialogFn dialog) { save_dialog_ = std::move(dialog); }

  // Shows a help page through the host's help, when the container offers it.
  void DoHelp(const std::string& page);

  // The context-menu commands by id, and whether each is enabled now.
  void RunCommand(uint32_t id);
  bool CommandEnabled(uint32_t id);

  void DoPropExchange(CPropExchange& px) override;

  CLWInPorts& inputs() { return in_ports_; }
  CLWOutPorts& outputs() { return out_ports_; }
  using CLWBuddyControl::buddy;

 private:
  ~CLWImagCtrl() override;
  void* query_more(REFIID riid) override;
  uint32_t exchange_version() const override { return 1u << 16; }
  // The most ports a side may have: MAX_DATAFLOW_PORTS in the data-flow application.
  int32_t port_limit();
  std::vector<std::unique_ptr<CLWPropertyPage>> ConstructPropPages() override;
  bool get_property(const std::string& name, std::string& value) override;
  bool put_property(const std::string& name, const std::string& value, bool& refused) override;
  void OnCommand(uint32_t id) override { RunCommand(id); }
  void OnUpdateCommand(LWMenuItem& item) override;
  void OnDraw(ILWCanvas& canvas, const LWRect& bounds) override;
  void OnExecStart() override;
  bool OnExecStepEnabled() override;
  bool OnExecStep() override;

  std::unique_ptr<DrawingDocument> connect();
  bool write_inputs(DrawingDocument& document);
  bool update_view(DrawingDocument& document);
  bool read_outputs(DrawingDocument& document);
  bool is_drawing_variable(const std::string& name);
  // A failed step's report, once; answers false.
  bool fail(const std::string& text);
  void save_drawing_as();

  bool zoom_to_fit_ = false;
  std::vector<std::string> output_names_;
  std::vector<std::string> input_names_;
  std::vector<std::string> variable_names_;
  std::vector<std::string> dimension_names_;
  std::string reserved_;
  int32_t edition_ = 2;
  CLWDataFactory factory_;
  std::shared_ptr<DrawingConnector> connector_;
  SaveDialogFn save_dialog_;
};

HRESULT create_drawing_ctrl(IUnknown* outer, REFIID riid, void** object);

// The edition of the installed drawing program from the registry's keys (2 without any).
int32_t DetectEdition();

// The save dialog's filter for an edition, and the path to save: an extension chosen by the
// filter index when the path has none; nullopt (the refusal in `refused`) for a format the
// edition cannot write.
std::string save_filter(int32_t edition);
std::optional<std::string> save_path(const std::string& chosen, int filter_index, int32_t edition,
                                     std::string& refused);

}  // namespace drawing
