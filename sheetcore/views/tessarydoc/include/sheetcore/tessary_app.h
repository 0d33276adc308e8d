// The application's side of worksheet documents without windows: the list of open worksheets,
// how the program runs (embedded, automated) and the recent-file list.
#pragma once

#include <string>
#include <vector>

class CTessaryDoc;

class CTessaryApp {
 public:
  static CTessaryApp& instance();
  // Empties the list and clears the run flags (tests).
  static void reset();

  // A document is listed once; null is ignored.
  void AddWorksheet(CTessaryDoc* document);
  void RemoveWorksheet(CTessaryDoc* document);
  const std::vector<CTessaryDoc*>& worksheets() const { return worksheets_; }
  // The listed document of that index (null when there is none); its window comes to the front
  // once documents have windows.
  CTessaryDoc* raise_zudaro_doc(int index) const;

  bool run_embedded() const { return embedded_; }
  void set_run_embedded(bool on) { embedded_ = on; }
  bool run_automated() const { return automated_; }
  void set_run_automated(bool on) { automated_ = on; }
  // Whether the main window is shown (boxes then come to the front instead of staying on top).
  bool main_window_visible() const { return main_visible_; }
  void set_main_window_visible(bool on) { main_visible_ = on; }

  // The equation editor's settings from the program's preferences: '=' typed after an undefined
  // name defines it (smart equal signs), and Ctrl+Shift+8 inserts an implied multiplication.
  static void set_smart_equal_signs(bool on);
  static bool smart_equal_signs();
  static void set_implied_multiply(bool on);
  static bool implied_multiply();

  // The colour (0xRRGGBB) of the regions a user adds to an e-book, kept in the settings.
  static long annotation_color();
  static void set_annotation_color(long rgb);

  // The developer's debugger flag: once set, the free-space context menu offers the Debugger.
  bool debugger() const { return debugger_; }
  void set_debugger(bool on) { debugger_ = on; }
  // Whether the free-space context menu offers Clear Custom Display Bits (a preference).
  bool clear_display_bits_entry() const { return clear_display_bits_; }
  void set_clear_display_bits_entry(bool on) { clear_display_bits_ = on; }

  void AddToRecentFileList(const std::string& path);
  const std::vector<std::string>& recent_files() const { return recent_; }

 private:
  std::vector<CTessaryDoc*> worksheets_;
  std::vector<std::string> recent_;
  bool embedded_ = false;
  bool automated_ = false;
  bool main_visible_ = false;
  bool debugger_ = false;
  bool clear_display_bits_ = false;
};
