// CLWComponentBase: the headless base of a data-flow component. It answers the container's
// ILWObjectExec (ports and their queues, the step token, the execution state), reports the end
// of a step and fatal errors to the container, exchanges the base properties and saves the
// component's properties through IPersistStream. Messages go to a sink of the host (standard
// error unless one is set).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "compbase/ports.h"
#include "compbase/prop_exchange.h"
#include "lwfc/exec_interfaces.h"
#include "lwfc/persist_stream.h"
#include "platform/com_object.h"

// How a container without windows hands a component its execution interface. The component
// does not own it: the container clears it (null) before it goes away.
struct ILWExecSite : IUnknown {
  static constexpr IID iid = ts::make_guid("6C1D2E7A-4F0B-4C5E-9A1E-3B7D0F2C8E41");

  virtual HRESULT SetExecContainer(ILWItemContainerExec* container) = 0;  // 3
};

using MessageSinkFn = std::function<void(const std::string&)>;

// A class that adds interfaces to a component answers IUnknown as its base `Base` does: one
// identity for every interface.
#define TS_IUNKNOWN_OF(Base)                                     \
  HRESULT QueryInterface(REFIID riid, void** object) override {  \
    return Base::QueryInterface(riid, object);                   \
  }                                                              \
  uint32_t AddRef() override { return Base::AddRef(); }          \
  uint32_t Release() override { return Base::Release(); }

class CLWComponentBase : public ts::ComObject<CLWComponentBase, ILWObjectExec, ILWExecSite, IPersistStream> {
 public:
  // The listed interfaces, then those of the derived component (query_more).
  HRESULT QueryInterface(REFIID riid, void** object) override;

  // ILWObjectExec
  HRESULT GetPortCounts(int32_t* inputs, int32_t* outputs) override;
  HRESULT SetState(int32_t state) override;
  HRESULT IsStepEnabled() override;
  HRESULT Step(uint32_t token) override;
  HRESULT SetInputQueue(int32_t index, ILWQueueInput* queue) override;
  HRESULT SetOutputQueue(int32_t index, ILWQueueOutput* queue) override;

  // ILWExecSite
  HRESULT SetExecContainer(ILWItemContainerExec* container) override;

  // IPersistStream: a 32-bit length, then the stored form of the exchanged properties.
  HRESULT IsDirty() override { return modified_ ? S_OK : S_FALSE; }
  HRESULT Load(IStream* stream) override;
  HRESULT Save(IStream* stream, int32_t clear_dirty) override;
  HRESULT GetSizeMax(ULARGE_INTEGER* size) override;

  void SetNumInputs(int32_t count) { in_ports_.SetSize(count); }
  void SetNumOutputs(int32_t count) { out_ports_.SetSize(count); }
  void SetLWObjectStyle(int32_t style) { style_ = style; }
  int32_t style() const { return style_; }
  void SetModifiedFlag(bool modified = true) { modified_ = modified; }

  // Tells the container that the step of the stored token is finished; clears the token.
  void StepComplete();
  // Reports `text` to the container as a fatal error, then asks it to stop.
  void FatalErrorMsg(const std::string& text);
  // A message about a step the component still completes: kept by a container that keeps step
  // messages (ILWStepMessage) with the step's results, else shown as a message box.
  void StepMessage(const std::string& text);
  void RequestStop();
  // True when the container reports this component paused, or there is no container.
  bool IsPaused();
  uint32_t step_token() const { return token_; }

  void set_message_sink(MessageSinkFn sink) { sink_ = std::move(sink); }
  // A message box of the component, headless.
  void ShowMessage(const std::string& text) const;

  // The component's properties, after the base's (call it first when overriding).
  virtual void DoPropExchange(CPropExchange& px);

 protected:
  // Deleted through its IUnknown at the last Release.
  friend ComObject;
  CLWComponentBase() noexcept = default;
  ~CLWComponentBase() override = default;

  // Further interfaces of the derived component.
  virtual void* query_more(REFIID) { return nullptr; }
  virtual void OnExecStart() {}
  virtual void OnExecStop() {}
  virtual bool OnExecStepEnabled() { return true; }
  // Runs one step; true when it was run (the component reports its end by StepComplete).
  virtual bool OnExecStep() = 0;
  // The exchanging component's version (major in the upper half).
  virtual uint32_t exchange_version() const { return 1u << 16; }
  // The properties every component stores first: `version`, the style (twice), the port counts
  // and, unless null, the skipped byte count. Loaded counts out of reason keep the ports'.
  void ExchangeBaseProperties(CPropExchange& px, int32_t version, int32_t* skip_bytes);

  CLWInPorts in_ports_;
  CLWOutPorts out_ports_;

 private:
  ILWItemContainerExec* container_ = nullptr;  // not owned
  uint32_t token_ = 0;
  int32_t state_ = 2;  // stopped
  int32_t style_ = 0;
  bool modified_ = false;
  MessageSinkFn sink_;
};
