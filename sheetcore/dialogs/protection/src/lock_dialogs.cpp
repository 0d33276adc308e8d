#include "sheetdialogs/lock_dialogs.h"

#include "resources/language_resources.h"
#include "sheetcore/area_password.h"
#include "sheetcore/document.h"
#include "sheetcore/lock_box_list.h"
#include "sheetcore/region_kinds.h"

namespace lockdlg {

namespace lock_dialogs {
// Overwrites a password before its memory goes back.
void wipe(std::string& text) {
  for (char& c : text) *const_cast<volatile char*>(&c) = 0;
  text.clear();
}
std::string resource_text(unsigned id) {
  const char* text = load_string_resource(id);
  return text != nullptr ? text : "";
}
void discard_undo(docDocument& doc) {
  if (doc.framework() != nullptr) doc.framework()->undo_manager().DiscardAll();
}
}  // namespace lock_dialogs

void PasswordPair::set_password(const std::string& text) {
  lock_dialogs::wipe(password_);
  password_ = text.substr(0, limit_);
  if (password_.empty()) lock_dialogs::wipe(confirmation_);
}

void PasswordPair::set_confirmation(const std::string& text) {
  lock_dialogs::wipe(confirmation_);
  if (confirmation_enabled()) confirmation_ = text.substr(0, limit_);
}

void PasswordPair::clear() {
  lock_dialogs::wipe(password_);
  lock_dialogs::wipe(confirmation_);
}

std::string wrong_password_text() { return lock_dialogs::resource_text(1000); }
std::string mismatch_text() { return lock_dialogs::resource_text(1001); }

LockDialog::LockDialog(docDocument& doc) : doc_(doc) {
  const LockBox* area = doc.locked_areas().find_for_point(doc.cursor_delta());
  if (area == nullptr) return;
  if (area->collapsed != 0 && area->bar != nullptr) {
    show_time_stamp = area->bar->getShowTimeStamp();
    collapse_enabled = false;
  } else if (area->start != nullptr) {
    collapse = false;
    show_time_stamp = area->start->getShowTimeStamp();
  }
}

std::string LockDialog::confirm() {
  if (!pair.matches()) return mismatch_text();
  std::string password = pair.password();
  doc_.lock_cmd(password, show_time_stamp ? 1 : 0);
  lock_dialogs::wipe(password);
  if (collapse && collapse_enabled) doc_.tsCOLLAPSE_LOCKREGIONPAIR();
  doc_.document_changed(1);
  return {};
}

UnlockDialog::UnlockDialog(docDocument& doc) : doc_(doc) {
  const docRegion* current = doc.current_region();
  expand_enabled = current != nullptr && current->region_type() == RK_COLLAPSE_BAR;
}

UnlockDialog::~UnlockDialog() { lock_dialogs::wipe(password_); }

void UnlockDialog::set_password(const std::string& text) {
  lock_dialogs::wipe(password_);
  password_ = text.substr(0, kAreaPasswordLimit);
}

std::string UnlockDialog::confirm() {
  if (doc_.unlock_cmd(password_) == 0) return wrong_password_text();
  if (expand && expand_enabled) doc_.tsEXPAND_INCLUDE();
  doc_.document_changed(1);
  return {};
}

std::string ProtectDialog::confirm() {
  if (!pair.matches()) return mismatch_text();
  doc_.put_protected(level + 1);
  doc_.document_changed(1);
  doc_.go_into_limbo();
  lock_dialogs::discard_undo(doc_);
  if (!pair.password().empty()) doc_.set_protect_password(scramble_area_password(pair.password()));
  return {};
}

UnprotectDialog::~UnprotectDialog() { lock_dialogs::wipe(password_); }

std::string UnprotectDialog::confirm() {
  if (scramble_area_password(password_) != doc_.get_protect_password()) return wrong_password_text();
  doc_.put_protected(0);
  doc_.document_changed(1);
  doc_.set_protect_password({});
  return {};
}

}  // namespace lockdlg
