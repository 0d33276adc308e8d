// CLWOleControl: the base of a component control that a container hosts. Over the headless base
// (execution with ports and the step token, the property stream) it adds the control's identity
// and site (ILWObject), change notifications, the context menu and property pages, named
// properties and its face (drawing, size, mouse and verbs). A derived control describes its
// properties, menu, pages and drawing by overriding the hooks below.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "compbase/component_base.h"
#include "controlbase/property_page.h"
#include "lwfc/control_interfaces.h"

namespace ts::access {
class Gate;
}

// Registry roots a control asks its settings key for.
enum class LWRegistryRoot { local_machine, current_user, classes_root };

class CLWOleControl : public CLWComponentBase,
                      public ILWObject,
                      public ILWObject3,
                      public ILWContextMenu,
                      public ILWPropSheet,
                      public ILWProperties,
                      public ILWViewControl {
 public:
  // One identity for every interface: the headless base's.
  TS_IUNKNOWN_OF(CLWComponentBase)

  // ILWObject
  HRESULT SetContainerSite(ILWContainer* site) override;
  HRESULT GetContainerSite(ILWContainer** site) override;
  HRESULT GetStyle(int32_t* style) override;
  HRESULT GetIcon(uint32_t* icon) override;
  HRESULT GetName(char* buffer, uint32_t size) override;
  // ILWObject3
  HRESULT SetDocumentPath(const char* path) override;
  // ILWContextMenu
  HRESULT QueryContextMenu(LWMenu* menu, uint32_t index, uint32_t first, uint32_t last,
                           uint32_t flags) override;
  HRESULT InvokeCommand(const LWCommandInfo* info) override;
  // ILWPropSheet
  HRESULT AddPages(LWAddPageFn add, void* data) override;
  HRESULT ApplyPages() override;
  HRESULT ReleasePages() override;
  // ILWProperties
  HRESULT GetProperty(const char* name, std::string* value) override;
  HRESULT SetProperty(const char* name, const char* value) override;
  // ILWViewControl
  HRESULT Draw(ILWCanvas* canvas, const LWRect* bounds) override;
  HRESULT GetExtent(LWSize* size) override;
  HRESULT SetExtent(const LWSize* size) override;
  HRESULT OnWindowMessage(uint32_t message, uintptr_t wparam, int32_t x, int32_t y) override;
  HRESULT DoVerb(int32_t verb) override;
  HRESULT IsActive() override { return active_ ? S_OK : S_FALSE; }
  HRESULT GetCursor(int32_t x, int32_t y, int32_t* cursor) override;

  // For derived controls. Port counts and the style tell a sited container of the change.
  void SetNumInputs(int32_t count);
  void SetNumOutputs(int32_t count);
  void PortsChanged() { NotifyChanged(LWCHANGE_PORTS); }
  void SetLWObjectStyle(int32_t style);
  void NotifyChanged(uint32_t change);
  void RequestRun() { request_state(0); }
  void RequestPause() { request_state(1); }
  // "SOFTWARE\<key>" or "Software\<key>" with the container application's key; empty when
  // not sited, without an application, or for another root.
  std::string GetAppRegistryKey(LWRegistryRoot root) const;
  // The label the container gives this item; false when it gives none.
  bool GetComponentLabel(std::string& label) const;
  bool InTsryContainer() const { return container_is(CLSID_TsryContainer); }
  // The consent of the worksheet hosting the control (platform/access_site.h): asked before the
  // control runs a program or script or reaches a file; null: full access.
  ts::access::Gate* access_gate() const;
  bool InLinkweaverContainer() const { return container_is(CLSID_LinkweaverContainer); }
  // The worksheet generation being read or written; false when it had to be guessed from the
  // program's name.
  bool QueryVersion(uint32_t& version) const;
  const std::string& label() const { return label_; }
  void set_label(std::string label) { label_ = std::move(label); }
  void set_icon(uint32_t icon) { icon_ = icon; }
  // The context menu; its first popup's commands fill the command table (24 at most).
  void LoadContextMenu(LWMenu menu);
  const std::vector<uint32_t>& command_table() const { return commands_; }
  int32_t skip_bytes() const { return skip_bytes_; }
  void DeletePropPages();

  // The versioned base properties: "LWOleControl_Version" (1 below major version 9, else 10),
  // the style twice, the port counts and, from major version 9, "SkipBytes".
  void DoPropExchange(CPropExchange& px) override;
  // After the base's load, discards the skip bytes of generations from 30900.
  HRESULT Load(IStream* stream) override;

  // Resets the process-wide name counter (tests).
  static void reset_name_counter();

 protected:
  CLWOleControl();
  ~CLWOleControl() override;

  void* query_more(REFIID riid) override;
  // Steps only when at least one input is connected and every connected port of the first eight
  // of each kind is ready.
  bool OnExecStepEnabled() override;
  uint32_t exchange_version() const override { return 9u << 16; }

  // Derived controls' hooks.
  virtual void OnSetDocumentPath(const char* /*path*/) {}
  // The property pages (owned by the control from now on).
  virtual std::vector<std::unique_ptr<CLWPropertyPage>> ConstructPropPages() { return {}; }
  // Named properties: false for a name the control does not have. `refused` tells a set whose
  // value the property does not take.
  virtual bool get_property(const std::string& /*name*/, std::string& /*value*/) { return false; }
  virtual bool put_property(const std::string& /*name*/, const std::string& /*value*/, bool& /*refused*/) {
    return false;
  }
  // A command of the context menu by its id.
  virtual void OnCommand(uint32_t /*id*/) {}
  // Whether a command is offered enabled or checked now.
  virtual void OnUpdateCommand(LWMenuItem& /*item*/) {}
  // Draws the face; the default frames the rectangle and writes the label.
  virtual void OnDraw(ILWCanvas& canvas, const LWRect& bounds);
  // A mouse message while active; true when handled.
  virtual bool OnMouse(uint32_t /*message*/, int32_t /*x*/, int32_t /*y*/) { return false; }
  virtual bool OnKey(uint32_t /*message*/, uintptr_t /*key*/) { return false; }
  // The context menu asked for over the active control at (x, y), (-1, -1) from the keyboard;
  // true when the control answered it with a menu of its own (the container then shows none).
  virtual bool OnContextMenu(int32_t /*x*/, int32_t /*y*/) { return false; }
  // The pointer shape at (x, y) of the face; NONE leaves it to the container.
  virtual LWCursor OnSetCursor(int32_t /*x*/, int32_t /*y*/) { return LWCURSOR_NONE; }
  virtual void OnActiveChange(bool /*active*/) {}

  LWSize extent_{96, 64};

 private:
  void request_state(int32_t state);
  bool container_is(REFCLSID clsid) const;
  IUnknown* object_unknown() { return static_cast<ILWObject*>(this); }
  void merge_menu(const LWMenu& source, LWMenu& target, uint32_t index, uint32_t& next_id);

  ts::ComPtr<ILWContainer> site_;
  ts::ComPtr<ILWItemContainer> notify_;
  ts::ComPtr<ILWItemContainerExec> exec_;
  int32_t skip_bytes_ = 0;
  std::string label_;
  uint32_t icon_ = 0;
  LWMenu menu_;
  std::vector<uint32_t> commands_;
  std::vector<std::unique_ptr<CLWPropertyPage>> pages_;
  bool active_ = false;
};
