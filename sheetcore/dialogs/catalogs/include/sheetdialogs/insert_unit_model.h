// The Insert Unit dialog without widgets: the unit system of the followed worksheet, its
// dimensions and the units of the chosen one (described by the unit catalogue where it can),
// the unit at the cursor, the buttons' states and the insertion.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class docDocument;
class UnitCatalogue;
class units_class;

// The unit system a worksheet's engine uses (0 none, 1 MKS, 2 CGS, 3 US, 4 SI); 0 without one.
int32_t worksheet_unit_system(docDocument& doc);
// The message key of a unit system's caption.
const char* unit_system_caption_key(int32_t system);
// The engine's dimension number at a position of the dimension list and the way back, for the
// resource language given ("DE" and "FR" sort the list differently).
int dimension_of_position(int position, const std::string& language);
int position_of_dimension(int dimension, const std::string& language);

// What the selected unit is: its name, the catalogue's description (empty without one), the
// dimension it measures and that dimension's own unit in the worksheet's unit system.
struct UnitDetails {
  std::string name;
  std::string description;
  std::string dimension;
  std::string system_unit;
};

class InsertUnitModel {
 public:
  InsertUnitModel(units_class& units, const UnitCatalogue& catalogue, std::string resource_language = "EN");

  // Follows the worksheet (null: none): the caption, both lists, the unit at the cursor and
  // the buttons.
  void sync(docDocument* doc);

  int32_t shown_system() const { return shown_system_; }
  std::string caption() const;
  const std::vector<std::string>& dimensions() const { return dimensions_; }
  const std::vector<std::string>& units() const { return unit_texts_; }
  int dimension() const { return dimension_; }
  int unit() const { return unit_; }
  // Choosing a dimension lists its units and selects its default unit.
  void select_dimension(int position);
  void select_unit(int position) { unit_ = position; update_buttons(); }

  // The engine's number of the selected dimension and unit; -1 when none is selected.
  int selected_dimension_number() const;
  int selected_unit_number() const;
  // The selected unit's details; none while no unit is selected.
  std::optional<UnitDetails> selected_unit_details() const;

  bool lists_enabled() const { return lists_enabled_; }
  bool insert_enabled() const { return insert_enabled_; }
  bool ok_is_default() const { return ok_default_; }
  // "RepButton" when the cursor stands on a unit in an equation; "InsButton" otherwise.
  const char* insert_text_key() const { return insert_key_; }

  // Insert: puts the unit in (or replaces the one at the cursor); false when nothing went in.
  bool insert();
  bool inserted_once() const { return inserted_once_; }

 private:
  void show_system(int32_t system);
  void fill_dimensions();
  void fill_units(int dimension_number);
  void select_unit_number(int number);
  // The text a list shows for a unit named `local`.
  std::string unit_text(const std::string& local) const;
  // The local name of the selected unit; empty while none is selected.
  std::string selected_local_name() const;
  void update_buttons();

  units_class& system_;
  const UnitCatalogue& catalogue_;
  std::string language_;
  docDocument* doc_ = nullptr;
  int32_t shown_system_ = -1;
  std::vector<std::string> dimensions_;
  std::vector<std::string> unit_texts_;
  int dimension_ = -1;
  int unit_ = -1;
  int cursor_unit_ = 0;
  bool lists_enabled_ = false;
  bool insert_enabled_ = false;
  bool ok_default_ = false;
  const char* insert_key_ = "InsButton";
  bool inserted_once_ = false;
};
