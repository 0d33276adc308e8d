#include "script_item.h"

#include <QJSEngine>

#include "platform/dispatch.h"
#include "tsscript/scramble.h"

namespace tsscript {

CScriptItem::~CScriptItem() = default;

int CScriptItem::ClientWidth() const {
  int32_t w = 0, h = 0;
  if (owner_ == nullptr || !owner_->BuddyExtent(w, h)) return 0;
  return static_cast<int>(static_cast<int64_t>(w) * 96 / 2540);
}

int CScriptItem::ClientHeight() const {
  int32_t w = 0, h = 0;
  if (owner_ == nullptr || !owner_->BuddyExtent(w, h)) return 0;
  return static_cast<int>(static_cast<int64_t>(h) * 96 / 2540);
}

void CScriptItem::alert(const QJSValue& message) {
  if (message.isNull() || message.isUndefined() || owner_ == nullptr) return;
  owner_->ShowAlert(message.toString().toStdString());
}

void CScriptItem::errmsg(const QJSValue& message, const QJSValue& source) {
  QJSEngine* engine = qjsEngine(this);
  if (engine == nullptr) return;
  QJSValue error = engine->newErrorObject(QJSValue::GenericError, message.toString());
  error.setProperty(QStringLiteral("name"),
                    source.isString() ? source.toString() : QStringLiteral("Script Error"));
  engine->throwError(error);
}

void CScriptItem::Recalculate() {
  if (owner_ != nullptr) owner_->OnRecalculate();
}

bool CScriptItem::HasDispatch() const {
  if (!object_) return false;
  ts::ComPtr<IDispatch> d;
  return SUCCEEDED(object_->QueryInterface(IDispatch::iid, reinterpret_cast<void**>(&d))) && d;
}

void CScriptItem::Clear() {
  record_.name.clear();
  record_.script.clear();
  object_.Reset();
}

void CScriptItem::Encipher() {
  if (record_.password.empty()) return;
  const size_t p = record_.password.size();
  ScrambleString(record_.password, kScrambleKeyCap);
  ScrambleString(record_.script, p);
  record_.scrambled = 1;
}

void CScriptItem::Decipher() {
  if (record_.password.empty()) return;
  ScrambleString(record_.password, kScrambleKeyCap);
  ScrambleString(record_.script, record_.password.size());
  record_.scrambled = 0;
}

bool CScriptItem::Load(const ScriptItemRecord& record) {
  object_.Reset();
  record_ = record;
  return true;
}

}  // namespace tsscript
