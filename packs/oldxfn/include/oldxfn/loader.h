// The loader pack's start-up, exposed for tests and tools: which user libraries the settings
// name, the state of each after loading, and a reset of all process-wide state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "values/records.h"

namespace oldxfn {

// A library file named in the settings: origin 0 through "XfnPath", 1 through "UserXfnPath".
struct NamedLibrary {
  std::string path;
  int origin;
};

// The libraries the two setting groups name, "XfnPath" first; values naming anything but a
// library file the others cannot write are reported on standard error and left out.
std::vector<NamedLibrary> named_libraries();

struct LibraryState {
  std::string path;
  int origin;
  bool tried;
  bool accepted;
  int kind;  // 0 refused (xfn_version alone), 1 InitDLL, 2 InitDLL + xfn_version, 3 registrar
};

// The state of every library of the last start-up, in list order.
std::vector<LibraryState> library_states();

// True when the protocol library opened at the last start-up.
bool adapter_open();

// The pack's table and its count (theXfn, numFuncs), and the hidden-argument lists
// (0 CWDLIST, 1 TOLLIST, 2 TOL_CWDLIST).
sXfnFuncInfo* pack_table();
uint32_t pack_count();
const sCons* hidden_list(int which);

// Runs the start-up (the module's constructor runs it once when the pack is loaded).
void start_up();

// Unloads every library, empties the pack table and forgets frames and tables (tests).
void reset_for_tests();

}  // namespace oldxfn
