// The insertion wizard's model: the registered components a container may insert, by display
// name, and the choice the user finishes with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/guid.h"

// Which marker lists a component: the worksheet's or the data-flow application's.
enum class ComponentHost { worksheet, dataflow };

struct ComponentChoice {
  std::string display;  // the display name (message text of the marker's key)
  std::string prog_id;
  uint32_t version = 7;
  bool has_wizard = false;
};

// Classes under HKEY_CLASSES_ROOT\CLSID with the host's marker, a ProgID and a server, at most
// `max_version`; one entry per display name (the highest version's), sorted by display name.
std::vector<ComponentChoice> list_registered_components(ComponentHost host, uint32_t max_version);

class InsertComponentModel {
 public:
  InsertComponentModel(ComponentHost host, uint32_t max_version);

  const std::vector<ComponentChoice>& choices() const { return choices_; }
  // -1 when nothing is selected; the first entry is selected to begin with.
  int selected() const { return selected_; }
  void select(int index);
  // The Finish button reads "Next" for a component that brings its own wizard.
  bool selection_has_wizard() const;
  // Takes the selection as the result; false (nothing chosen) with an empty list.
  bool finish();
  const std::string& display_name() const { return display_; }
  const std::string& prog_id() const { return prog_id_; }
  const CLSID& clsid() const { return clsid_; }

 private:
  std::vector<ComponentChoice> choices_;
  int selected_ = -1;
  std::string display_;
  std::string prog_id_;
  CLSID clsid_{};
};
