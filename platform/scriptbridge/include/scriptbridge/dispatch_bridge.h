// Automation objects (IDispatch) as script objects of a QJSEngine: a member read is a property
// get (or, for a method, a function that calls it), an assignment a property put; values pass
// as VARIANTs (numbers, texts, booleans, objects, arrays of one or two dimensions) and a failed
// call becomes a script exception with the automation error's text.
#pragma once

#include <QJSEngine>
#include <QJSValue>
#include <QObject>
#include <QString>

#include <vector>

#include "platform/dispatch.h"
#include "platform/unknown.h"

namespace tsbridge {

class DispatchBridge final : public QObject {
  Q_OBJECT

 public:
  // The bridge lives as long as the engine's scripts use its objects.
  explicit DispatchBridge(QJSEngine& engine);
  ~DispatchBridge() override;

  // The script object of an automation object (the bridge keeps a reference to it).
  QJSValue wrap(IDispatch* object);

  // A VARIANT as a script value (objects wrapped); unsupported kinds become undefined.
  QJSValue to_script(const VARIANT& value);
  // A script value as a VARIANT; false, with the reason, for values that cannot pass.
  bool from_script(const QJSValue& value, ts::Variant& out, QString& problem);

  // The script side's calls (through the wrapper's traps).
  Q_INVOKABLE bool has(int id, const QString& name);
  // {value: V} for a property, {method: true} for a member to call, undefined when unknown.
  Q_INVOKABLE QJSValue get(int id, const QString& name);
  Q_INVOKABLE QJSValue call(int id, const QString& name, const QJSValue& arguments);
  Q_INVOKABLE void put(int id, const QString& name, const QJSValue& value);

  // The description of a failed Invoke (EXCEPINFO's, else the HRESULT's).
  static QString failure_text(HRESULT hr, const EXCEPINFO& info);

 private:
  IDispatch* object(int id) const;
  bool member_id(int id, const QString& name, DISPID& member) const;
  QJSValue raw_value(const VARIANT& value, int depth);
  bool raw_variant(const QJSValue& value, ts::Variant& out, QString& problem, int depth);
  QJSValue array_to_script(SAFEARRAY* array, VARTYPE element_type, int depth);
  QJSValue object_marker(IDispatch* object);
  void raise(const QString& text);

  QJSEngine& engine_;
  std::vector<ts::ComPtr<IDispatch>> objects_;
  QJSValue wrapper_;  // the script function that makes an object's proxy from its id
};

}  // namespace tsbridge
