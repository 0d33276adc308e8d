// CScriptItem: what a script sees of its component under "<name>Event": the members alert,
// errmsg, Recalculate, ClientWidth, ClientHeight and WindowEvents, also global. The item keeps
// the component's script text, its password and the object announced under its own name.
#pragma once

#include <QJSValue>
#include <QObject>
#include <QString>

#include <string>

#include "platform/com_object.h"
#include "tsscript/script_record.h"

namespace tsscript {

// What the item asks of the control that owns it.
class ScriptItemOwner {
 public:
  virtual ~ScriptItemOwner() = default;
  virtual void OnRecalculate() = 0;
  // The buddy's content extent in 0.01 mm; false without one.
  virtual bool BuddyExtent(int32_t& width, int32_t& height) = 0;
  virtual void ShowAlert(const std::string& text) = 0;
};

class CScriptItem final : public QObject {
  Q_OBJECT
  Q_PROPERTY(int ClientWidth READ ClientWidth)
  Q_PROPERTY(int ClientHeight READ ClientHeight)
  Q_PROPERTY(bool WindowEvents READ WindowEvents WRITE SetWindowEvents)

 public:
  explicit CScriptItem(ScriptItemOwner* owner) : owner_(owner) {}
  ~CScriptItem() override;

  int ClientWidth() const;
  int ClientHeight() const;
  bool WindowEvents() const { return window_events_; }
  void SetWindowEvents(bool on) { window_events_ = on; }
  Q_INVOKABLE void alert(const QJSValue& message);
  Q_INVOKABLE void errmsg(const QJSValue& message, const QJSValue& source);
  Q_INVOKABLE void Recalculate();

  ScriptItemOwner* owner() const { return owner_; }
  const std::string& name() const { return record_.name; }
  void set_name(std::string name) { record_.name = std::move(name); }
  const std::string& script() const { return record_.script; }
  void set_script(std::string text) { record_.script = std::move(text); }
  const std::string& password() const { return record_.password; }
  void set_password(std::string text) { record_.password = std::move(text); }
  bool scrambled() const { return record_.scrambled != 0; }
  ScriptItemRecord& record() { return record_; }

  void SetObject(IUnknown* object) { object_ = object; }
  IUnknown* object() const { return object_.Get(); }
  // The object answers automation.
  bool HasDispatch() const;
  // Appends "\r\n" and the script text.
  void AppendScript(std::string& text) const { text += "\r\n" + record_.script; }
  void Clear();
  // Scrambles (sets the flag) or unscrambles (clears it) the password and the script; nothing
  // without a password.
  void Encipher();
  void Decipher();
  // Loading releases the object first.
  bool Load(const ScriptItemRecord& record);

 private:
  ScriptItemOwner* owner_;
  ScriptItemRecord record_;
  ts::ComPtr<IUnknown> object_;
  bool window_events_ = false;
};

}  // namespace tsscript
