// Locking and unlocking an area, protecting and unprotecting a worksheet. Each model keeps the
// typed password only while its dialog runs; `confirm` answers an empty text when the work is
// done (the dialog closes), else the message to show (the dialog stays open).
#pragma once

#include <string>

class docDocument;

namespace lockdlg {

// At most this many characters in an area password.
inline constexpr size_t kAreaPasswordLimit = 31;

// A password with its confirmation: the confirmation is offered only while the password is not
// empty, and emptied when the password is.
class PasswordPair {
 public:
  explicit PasswordPair(size_t limit = std::string::npos) : limit_(limit) {}
  void set_password(const std::string& text);
  void set_confirmation(const std::string& text);
  const std::string& password() const { return password_; }
  const std::string& confirmation() const { return confirmation_; }
  bool confirmation_enabled() const { return !password_.empty(); }
  bool matches() const { return password_ == confirmation_; }
  // Forgets both texts.
  void clear();

 private:
  size_t limit_;
  std::string password_;
  std::string confirmation_;
};

// The message of a password that does not unlock, and of a confirmation that differs.
std::string wrong_password_text();
std::string mismatch_text();

class LockDialog {
 public:
  explicit LockDialog(docDocument& doc);
  ~LockDialog() { pair.clear(); }
  std::string confirm();

  PasswordPair pair{kAreaPasswordLimit};
  bool collapse = false;
  bool show_time_stamp = false;
  bool collapse_enabled = true;

 private:
  docDocument& doc_;
};

class UnlockDialog {
 public:
  explicit UnlockDialog(docDocument& doc);
  ~UnlockDialog();
  void set_password(const std::string& text);
  const std::string& password() const { return password_; }
  std::string confirm();

  bool expand = false;
  bool expand_enabled = false;

 private:
  docDocument& doc_;
  std::string password_;
};

class ProtectDialog {
 public:
  explicit ProtectDialog(docDocument& doc) : doc_(doc) {}
  ~ProtectDialog() { pair.clear(); }
  std::string confirm();

  PasswordPair pair;
  int level = 2;  // radio index: protection level - 1

 private:
  docDocument& doc_;
};

class UnprotectDialog {
 public:
  explicit UnprotectDialog(docDocument& doc) : doc_(doc) {}
  ~UnprotectDialog();
  void set_password(const std::string& text) { password_ = text; }
  std::string confirm();

 private:
  docDocument& doc_;
  std::string password_;
};

}  // namespace lockdlg
