// CPropExchange: a component's named properties, exchanged in one function for saving and for
// loading, and their stored form.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

class CPropExchange {
 public:
  // Saving starts empty; loading exchanges out of `properties`.
  explicit CPropExchange(bool loading, uint32_t version = 0) : loading_(loading), version_(version) {}

  bool IsLoading() const { return loading_; }
  // The exchanging component's version (major in the upper half).
  uint32_t GetVersion() const { return version_; }
  void SetVersion(uint32_t version) { version_ = version; }

  // Saving appends the value; loading sets it from the first property of that name and
  // answers false (the value unchanged) when there is none or it does not parse.
  bool PX_String(const char* name, std::string& value);
  bool PX_Long(const char* name, int32_t& value);
  bool PX_Bool(const char* name, bool& value);

  const std::vector<std::pair<std::string, std::string>>& properties() const { return props_; }

  // version, count, then per property its name and value, each a 32-bit length and the bytes
  // (lengths little-endian).
  std::vector<uint8_t> Save() const;
  // A loading exchange over the stored form; false (and `out` unchanged) when the bytes are not
  // a whole stored form.
  static bool Load(std::span<const uint8_t> bytes, CPropExchange& out);

 private:
  const std::string* find(const char* name) const;
  bool loading_;
  uint32_t version_;
  std::vector<std::pair<std::string, std::string>> props_;
};
