// The settings the dialogs read and write: texts under (section, value) of the application
// profile. Integers are stored as decimal texts, as every reader of the profile expects.
#pragma once

#include <map>
#include <string>
#include <utility>

namespace desk {

class ProfileStore {
 public:
  virtual ~ProfileStore() = default;
  // The stored text; `fallback` when the value is missing.
  virtual std::string read(const std::string& section, const std::string& name,
                           const std::string& fallback) const = 0;
  // False when the write fails.
  virtual bool write(const std::string& section, const std::string& name, const std::string& value) = 0;

  // An integer: the stored decimal text (surrounding blanks allowed, clamped to the int range),
  // else `fallback` when the value is missing or is no number.
  int read_int(const std::string& section, const std::string& name, int fallback) const;
  bool write_int(const std::string& section, const std::string& name, int value);
};

// The application profile of the program (the current user's registry key of the program).
class AppProfileStore : public ProfileStore {
 public:
  std::string read(const std::string& section, const std::string& name,
                   const std::string& fallback) const override;
  bool write(const std::string& section, const std::string& name, const std::string& value) override;
};

// Values in memory, for tests and for scripted runs; `fail_writes` makes every write fail.
class MemoryProfileStore : public ProfileStore {
 public:
  std::string read(const std::string& section, const std::string& name,
                   const std::string& fallback) const override;
  bool write(const std::string& section, const std::string& name, const std::string& value) override;
  bool has(const std::string& section, const std::string& name) const;
  size_t write_count() const { return writes_; }
  void set_fail_writes(bool on) { fail_writes_ = on; }

 private:
  std::map<std::pair<std::string, std::string>, std::string> values_;
  size_t writes_ = 0;
  bool fail_writes_ = false;
};

}  // namespace desk
