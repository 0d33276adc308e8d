// The names of the base dimensions that results show when displayed by dimension.
#pragma once

inline constexpr int DIM_NAME_SIZE = 41;  // at most 40 characters and the terminating zero
inline constexpr int DIM_SLOTS = 9;

class dim_format {
 public:
  dim_format() { initialize_current_dimensions(); }

  // The default names: the texts of "MUNIT", "LUNIT", "TUNIT", "QUNIT", "XUNIT", "LMUNIT",
  // "SUNIT" in slots 0-6; slots 7 and 8 empty.
  void initialize_current_dimensions();
  // The slot's text; the empty text for an index outside the nine slots.
  const char* get_dimension_name(int index) const;
  // At most 40 characters of a non-empty text into slots 0-6; anything else is ignored.
  void set_dimension_name(int index, const char* text);
  // A name read from a worksheet file into one of the eight stored slots (0-7), at most 40
  // characters; an empty text or another index changes nothing.
  void set_stored_dimension_name(int index, const char* text);
  // The slot's text as the configuration file writes it (no translation for dimensions).
  const char* get_dimension_name_for_tsc(int index) const { return get_dimension_name(index); }

  // Five names in the layout of "dimenStrENG" (seven in that of "dimenSIStrENG").
  void set_dimension_names_cmd(const char* text);
  void set_si_dimension_names_cmd(const char* text);
  void get_current_dimension_names(char* buffer, int size) const;
  void get_current_si_dimension_names(char* buffer, int size) const;

  int get_display_dim() const { return display_dim; }
  void set_display_dim(int v) { display_dim = v; }

 private:
  void set_names_cmd(const char* key, const char* text, int count);
  void get_names(const char* key, int count, char* buffer, int size) const;

  char names[DIM_SLOTS][DIM_NAME_SIZE] = {};
  int display_dim = 0;
};

// Set by the configuration reader while it reads one command: empty trailing dimension names
// then take their defaults.
bool reading_configuration();
void set_reading_configuration(bool on);
