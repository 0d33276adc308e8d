// What the interface library collects from record-protocol user libraries while they load,
// and the submission of the whole registration to the protocol library's table.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "xfnabi/tessary_xfn.h"

namespace tsryuser {

class cTSRYPartialFunctionInfo {
 public:
  cTSRYPartialFunctionInfo(int32_t result_type, uint32_t count, const int32_t* types);
  virtual ~cTSRYPartialFunctionInfo() = default;
  uint8_t count = 0;
  std::vector<int32_t> types;
  int32_t result_type = 0;
};

class cTSRYFunctionInfo : public cTSRYPartialFunctionInfo {
 public:
  cTSRYFunctionInfo(const UserFunctionRecord& r, int32_t message_base);
  std::string name, parameters, description;
  bool has_parameters = false, has_description = false;
  UserFunctionPointer function = nullptr;
  int32_t message_base = 0;
  std::vector<std::unique_ptr<cTSRYPartialFunctionInfo>> argument_functions;
};

struct UserLibrary {
  const void* module = nullptr;  // load address of the library
  std::vector<std::unique_ptr<cTSRYFunctionInfo>> functions;
  std::vector<std::unique_ptr<std::string>> texts;  // null entries stay null
  std::vector<const char*> text_pointers;
  int32_t message_base = 0;
};

struct UserPackRegistration {
  void* module = nullptr;
  std::vector<std::unique_ptr<UserLibrary>> libraries;
  int32_t function_total = 0;
  int32_t message_total = 0;
  std::vector<const char*> messages;
};

// Library-wide state (tests reset it).
struct UserState {
  const UserHostTable* table = nullptr;
  std::unique_ptr<UserPackRegistration> registration;
  std::unique_ptr<UserLibrary> current;
};
UserState& user_state();
void reset_user_state();

// The current library for a module, started anew when another module was current.
UserLibrary* library_for(void* module);
// Appends or rejects the current library; 1 when appended.
int32_t commit_library(void* module);
// Builds the combined table and hands everything to the table; false on any refusal.
bool submit();

}  // namespace tsryuser
