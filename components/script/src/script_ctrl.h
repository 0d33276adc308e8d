// CTSScriptCtrl: the "Scripted Object" component. Its behaviour is a JavaScript script that
// sees the step's inputs and outputs (data-flow execution) or the worksheet's values with
// their units (worksheet evaluation through ITsxComponent2), fired as the events Start, Exec,
// ExecEx and Stop of the object item. CTSUserComp is the same control made from an exported
// user-component file.
#pragma once

#include <QJSValue>

#include <functional>
#include <memory>
#include <string>

#include "compbase/data_value.h"
#include "controlbase/wizard.h"
#include "lwfc/port_commands.h"
#include "script_instance.h"
#include "script_item.h"
#include "platform/connection_point.h"
#include "values/engine_callback.h"

struct CTSMFile;

namespace tsscript {

class CDataArray;
class BuddyNotificationSink;

// Commands of the context menu.
inline constexpr PortCommands kScriptPorts{32769, 32770, 32771, 32772};
enum ScriptCommand : uint32_t { CMD_EDIT_SCRIPT = 32768, CMD_EXPORT = 32775 };

// What ExecEx receives as its environment argument.
inline constexpr double kScriptEnvironment = 3.1415926536;

struct ScriptWizardResult;
struct UserComponentFile;

class CTSScriptCtrl : public CLWBuddyControl, public ITsxComponent2, public ScriptItemOwner {
 public:
  CTSScriptCtrl();

  TS_IUNKNOWN_OF(CLWBuddyControl)
  HRESULT GetClassID(CLSID* clsid) override;

  // ITsxComponent2: inputs are pairs (value . unit).
  HRESULT Initialize(IUnknown*) override { return S_OK; }
  HRESULT Eval(XfnCallContext* ctx, int32_t n, sAnyval** inputs, sAnyval** result) override {
    return EvalScript(ctx, n, inputs, result);
  }
  HRESULT Activate(int32_t) override { return S_OK; }
  HRESULT EvalUnwrapped(XfnCallContext* ctx, int32_t n, sAnyval** inputs, sAnyval** result) override {
    return EvalScript(ctx, n, inputs, result);
  }

  void DoPropExchange(CPropExchange& px) override;

  // The script editor's apply: the new text is checked and the engine restarted.
  void ApplyScript(const std::string& text);
  int32_t inputs() const { return in_ports_.GetSize(); }
  int32_t outputs() const { return out_ports_.GetSize(); }
  void SetPorts(int32_t inputs, int32_t outputs);
  CScriptItem& object_item() { return *object_item_; }
  CScriptInstance& instance() { return *instance_; }
  bool stopped() const { return stopped_; }
  bool click_armed() const { return click_armed_; }
  int32_t recalculations() const { return recalculations_; }
  // The text of the last error reported.
  const std::string& last_report() const { return last_report_; }

  // Writes the component as a user-component file at `path` (name, port counts, engine,
  // script item with `password`, base state, an empty buddy image) and registers it; false with
  // `why` when the file cannot be written or registered.
  bool ExportComponent(const std::string& name, const std::string& path, const std::string& password,
                       std::string& why);

  // A new component set up by the wizard: ports, buddy, engine, object name and script.
  void ApplyWizard(const ScriptWizardResult& result);
  // The page's apply: a changed script restarts the engine.
  void ApplyPage();

  // The buddy's click: the object item's Click goes to the script unless the click opened the
  // context menu.
  void FireClick();
  // A message of the control's window, offered to the script's WindowMessage handler first
  // while the item's WindowEvents is set.
  HRESULT OnWindowMessage(uint32_t message, uintptr_t wparam, int32_t x, int32_t y) override;
  // The merged menu disarms the click that opened it.
  HRESULT QueryContextMenu(LWMenu* menu, uint32_t index, uint32_t first, uint32_t last, uint32_t flags) override;

  // Commands by id (the context menu's and the window layer's).
  void RunCommand(uint32_t id) { OnCommand(id); }
  bool CommandEnabled(uint32_t id);

 protected:
  ~CTSScriptCtrl() override;
  void* query_more(REFIID riid) override;
  void OnExecStart() override;
  void OnExecStop() override;
  bool OnExecStepEnabled() override;
  bool OnExecStep() override;
  uint32_t exchange_version() const override { return 0xA0000; }
  void OnCommand(uint32_t id) override;
  void OnUpdateCommand(LWMenuItem& item) override;
  // Connects the control to the buddy's notifications.
  void OnSetBuddyObject() override;
  // In-place activation starts the script, so that the buddy's clicks reach it.
  void OnActiveChange(bool active) override;
  // The script page: "Inputs", "Outputs" (0-4), "ObjectName" and "Script", applied together.
  std::vector<std::unique_ptr<CLWPropertyPage>> ConstructPropPages() override;
  bool get_property(const std::string& name, std::string& value) override;
  bool put_property(const std::string& name, const std::string& value, bool& refused) override;

  // ScriptItemOwner
  void OnRecalculate() override { ++recalculations_; }
  bool BuddyExtent(int32_t&, int32_t&) override { return false; }
  void ShowAlert(const std::string& text) override { ShowMessage(text); }

  virtual HRESULT EvalScript(XfnCallContext* ctx, int32_t n, sAnyval** inputs, sAnyval** result);
  virtual CLSID control_class() const;

  void ConnectScript();
  void DisconnectScript();
  // ExecEx, else Exec; false when the one that ran left a script error.
  bool FireExec(CDataArray& ins, CDataArray& outs);
  void report(const std::string& text);
  void unadvise_buddy();

  std::unique_ptr<CScriptItem> object_item_;
  std::unique_ptr<CScriptItem> worksheet_item_;
  std::unique_ptr<CScriptInstance> instance_;
  CLWDataFactory factory_;
  bool factory_ready_ = false;
  bool script_edited_ = false;
  bool stopped_ = false;
  bool click_armed_ = true;
  int32_t recalculations_ = 0;
  uint32_t loaded_version_ = 0;
  std::string last_report_;
  ts::ComPtr<BuddyNotificationSink> buddy_sink_;
  ts::ComPtr<IConnectionPoint> buddy_point_;
  uint32_t buddy_cookie_ = 0;
};

// The user component: a scripted control made from a user-component file. Its state adds the
// component's class id; its script and password are scrambled in stored state when protected.
class CTSUserComp final : public CTSScriptCtrl {
 public:
  GUID component_class{};
  void DoPropExchange(CPropExchange& px) override;
  // The full load from the file registered for `clsid`; false when there is none or it is
  // not a whole user-component file. `loaded` (when given) receives the file read.
  bool LoadFromClass(const GUID& clsid, std::string& why, UserComponentFile* loaded = nullptr);
  // A file's head made the component's: its class id, port counts (the style follows the
  // inputs unless `keep_style`), the buddy's class (new, no name) and the script engine. False,
  // changing nothing, for port counts out of range.
  bool ApplyHead(const CTSMFile& head, bool keep_style);
  // The protected commands ask for the password first (refused without a dialog).

 protected:
  CLSID control_class() const override;
  void OnCommand(uint32_t id) override;
};

class ScriptWizardModel;

// The scripted object's wizard: runs the window layer's wizard sheet and sets up the new
// control with what it recorded.
class CTSScriptWizard final : public CLWWizard {
 public:
  const ScriptWizardResult& result() const;

 protected:
  ~CTSScriptWizard() override;
  unsigned OnInvokeWizard(uintptr_t parent, CLSID* clsid) override;
  bool OnPreInitObject(ILWObject* object) override;

 private:
  std::unique_ptr<ScriptWizardResult> result_;
};

HRESULT create_script_wizard(IUnknown* outer, REFIID riid, void** object);
HRESULT create_script_ctrl(IUnknown* outer, REFIID riid, void** object);
HRESULT create_user_comp(IUnknown* outer, REFIID riid, void** object);

}  // namespace tsscript
