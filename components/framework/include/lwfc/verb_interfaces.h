// The verbs an object offers the menus of its container: each verb's number (what DoVerb takes),
// its menu text and flags, and the object's short type name that the container's verb entry
// shows ("Notebook &Object").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/unknown.h"

struct LWVerbInfo {
  int32_t verb = 0;  // a container's menu lists the verbs from 0 on
  std::string name;  // menu text with its mnemonic, "&Edit"
  bool greyed = false;
  bool on_container_menu = true;
};

struct ILWVerbs : IUnknown {
  static constexpr IID iid = ts::make_guid("A22FC47C-86CE-44F3-8EA4-3056933782D6");

  // The object's verbs in its own order; E_POINTER for null.
  virtual HRESULT EnumVerbs(std::vector<LWVerbInfo>* verbs) = 0;
  // The short name of the object's type ("Notebook"); E_NOTIMPL when it has none.
  virtual HRESULT GetUserType(std::string* name) = 0;
};
