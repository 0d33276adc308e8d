#include "desktop/default_settings.h"

#include <array>
#include <string>

#include "desktop/profile_store.h"
#include "platform/registry.h"
#include "settings/app_profile.h"
#include "sheetcore/tessary_app.h"

namespace desk {
namespace {

// The longest value or key name and the largest value the copy takes; a longer one is left out.
constexpr DWORD kMaxName = 260;
constexpr DWORD kMaxData = 4096;

class KeyHandle {
 public:
  KeyHandle() = default;
  ~KeyHandle() {
    if (key_ != nullptr) RegCloseKey(key_);
  }
  KeyHandle(const KeyHandle&) = delete;
  KeyHandle& operator=(const KeyHandle&) = delete;
  HKEY* out() { return &key_; }
  HKEY get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

// The values of `source`, in enumeration order; false at the first write that fails.
bool copy_values(HKEY source, HKEY target) {
  std::array<char, kMaxName + 1> name{};
  std::array<BYTE, kMaxData> data{};
  for (DWORD index = 0;; ++index) {
    DWORD name_size = static_cast<DWORD>(name.size());
    DWORD data_size = static_cast<DWORD>(data.size());
    DWORD type = REG_NONE;
    const LONG status = RegEnumValueA(source, index, name.data(), &name_size, nullptr, &type, data.data(), &data_size);
    if (status == ERROR_NO_MORE_ITEMS) return true;
    if (status == ERROR_MORE_DATA) continue;  // beyond the limits: left out
    if (status != ERROR_SUCCESS) return false;
    if (RegSetValueExA(target, name.data(), 0, type, data.data(), data_size) != ERROR_SUCCESS) return false;
  }
}

bool copy_key(HKEY source_root, const std::string& source_path, HKEY target_root, const std::string& target_path,
              const char* target_class);

// The subkeys of `source`, each copied whole; false at the first that cannot be created.
bool copy_subkeys(HKEY source, HKEY target) {
  std::array<char, kMaxName + 1> name{};
  std::array<char, kMaxName + 1> key_class{};
  bool all = true;
  for (DWORD index = 0;; ++index) {
    DWORD name_size = static_cast<DWORD>(name.size());
    DWORD class_size = static_cast<DWORD>(key_class.size());
    const LONG status =
        RegEnumKeyExA(source, index, name.data(), &name_size, nullptr, key_class.data(), &class_size, nullptr);
    if (status == ERROR_NO_MORE_ITEMS) return all;
    if (status == ERROR_MORE_DATA) continue;
    if (status != ERROR_SUCCESS) return false;
    KeyHandle created;
    if (RegCreateKeyExA(target, name.data(), 0, key_class.data(), 0, KEY_ALL_ACCESS, nullptr, created.out(),
                        nullptr) != ERROR_SUCCESS)
      return false;
    all &= copy_key(source, name.data(), created.get(), {}, nullptr);
  }
}

// Copies the key at `source_path` into the one at `target_path` (empty: `target_root` itself):
// both its values and its subkeys are attempted; true when both were copied.
bool copy_key(HKEY source_root, const std::string& source_path, HKEY target_root, const std::string& target_path,
              const char* target_class) {
  KeyHandle source;
  if (RegOpenKeyExA(source_root, source_path.c_str(), 0, KEY_READ, source.out()) != ERROR_SUCCESS) return false;
  HKEY target = target_root;
  KeyHandle created;
  if (!target_path.empty()) {
    if (RegCreateKeyExA(target_root, target_path.c_str(), 0, const_cast<char*>(target_class), 0, KEY_WRITE,
                        nullptr, created.out(), nullptr) != ERROR_SUCCESS)
      return false;
    target = created.get();
  }
  const bool values = copy_values(source.get(), target);
  const bool subkeys = copy_subkeys(source.get(), target);
  return values && subkeys;
}

}  // namespace

bool copy_default_settings_on_first_run() {
  const std::string user_key = kAppProfileKey;
  const std::string mark = user_key + "\\Initialized";
  {
    KeyHandle initialized;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, mark.c_str(), 0, KEY_READ, initialized.out()) == ERROR_SUCCESS) return false;
  }
  const bool copied = copy_key(HKEY_LOCAL_MACHINE, "SOFTWARE\\Orvantis\\Tessary 11\\Default", HKEY_CURRENT_USER,
                               user_key, nullptr);
  KeyHandle created;
  RegCreateKeyExA(HKEY_CURRENT_USER, mark.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, created.out(), nullptr);
  return copied;
}

void apply_editor_preferences(const ProfileStore& profile) {
  CTessaryApp::set_smart_equal_signs(profile.read_int("Preferences", "SmartEqualSigns", 1) != 0);
  CTessaryApp::set_implied_multiply(profile.read_int("Preferences", "ImpliedMultiply", 0) != 0);
  CTessaryApp::instance().set_clear_display_bits_entry(
      profile.read_int("Preferences", "ClearOperatorDisplayAttributes", 0) != 0);
}

}  // namespace desk
