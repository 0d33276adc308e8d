// What text regions and the document reach of the window system through their document: the
// font families with a cursor, colour names, memory contexts and line drawing on a context,
// and the worksheet's clipboard formats on the application host's clipboard.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "sheetcore/clipboard.h"
#include "sheetcore/colors.h"

class docDocument;
class dspGraphicsContext;
class dspIC;
class tsFont;
class TSRY_FILE;

class GUIService {
 public:
  explicit GUIService(docDocument* doc);
  ~GUIService();
  GUIService(const GUIService&) = delete;
  GUIService& operator=(const GUIService&) = delete;

  docDocument* get_doc() const { return doc_; }

  // ---- font families (1-based indices for callers)
  struct Family {
    std::string name;
    int pitch_and_family = 0;
    int charset = 0;
    std::vector<int> sizes;  // point sizes
  };
  // Fills the family list from the installed font faces.
  void load_families();
  int family_count() const { return static_cast<int>(families_.size()); }
  int get_curr_fmly(int index, std::string& name, int& pitch, int& charset);
  int get_frst_fmly(int& index, std::string& name, int& pitch, int& charset);
  int get_last_fmly(int& index, std::string& name, int& pitch, int& charset);
  int get_next_fmly(int& index, std::string& name, int& pitch, int& charset);
  int get_prev_fmly(int& index, std::string& name, int& pitch, int& charset);
  // The family of that name (case-insensitive), else the first of that character set, else
  // the first family; 0 for an empty list.
  int get_near_fmly(int& index, std::string& name, int& pitch, int& charset, const char* want_name,
                    int want_pitch, int want_charset);
  int get_curr_size(int family, int size_index, int& size);
  // ---- colours: 1-based ids into a table that starts with the 16 standard colours
  struct Rgb {
    uint8_t red = 255, green = 255, blue = 255;
    bool operator==(const Rgb&) const = default;
  };
  // The id of the first equal entry, else the colour appended (the table grows by 16 white
  // entries when full).
  int get_colrid(Rgb colour);
  int get_curr_colr(int id, Rgb& colour);
  int get_frst_colr(int& id, Rgb& colour);
  int get_last_colr(int& id, Rgb& colour);
  int get_next_colr(int& id, Rgb& colour);
  int get_prev_colr(int& id, Rgb& colour);
  // The local name of a standard colour (ids 1 to 16); 0 for other ids.
  int get_curr_colr_name(int id, std::string& name) const;
  int get_di_colrid() const { return 0; }
  // Back to the 16 standard colours.
  void reset_colours();
  int colour_count() const { return colour_count_; }
  size_t colour_capacity() const { return colours_.size(); }

  // The 32 tab positions of a run that starts at x, relative to it: the paragraph's stops
  // beyond x, then implicit stops every half tab unit.
  static std::vector<int> run_tab_stops(int start_x, const std::vector<int>& paragraph_stops, int tab_unit);
  // The same ids for the colour values of texts and styles.
  int get_colrid(const tsryRGBcolor& colour);
  int get_curr_colr(int id, tsryRGBcolor& colour);
  // The identifier (1-based) of the family equal to (name, kind, character set), appended
  // when there is none; names compare case-sensitively, a kind of 0 matches any kind.
  int get_fmlyid(const char* name, int kind, int charset);

  // The font of a family (1-based), point size and style, made with `ic` on first use and kept
  // by the service; null when it cannot be made. A sub- or superscript (`script`) is drawn at
  // four fifths of the size. Style values of 1 switch a style on (0 and -1 both mean off).
  tsFont* get_font(dspIC* ic, int family, int points, int bold, int italic, int underline, int strike = 0,
                   bool script = false);
  // A text measured in that font: its width, height, ascent and the position after each
  // character; a tab advances to the next of at most 32 tab stops. 1 when the font was made
  // and the text measured.
  struct TextExtents {
    int width = 0, height = 0, ascent = 0;
    std::vector<int> positions;
  };
  int display_get_extents(dspIC* ic, const char* text, int length, int family, int points, int bold, int italic,
                          int underline, const std::vector<int>& tabs, TextExtents& out);

  // Draws a run at x with its baseline at y (ascent above it) in a family's font and a colour
  // id; a tab advances to the next stop of the line (the paragraph's stops beyond x, then every
  // half tab unit). x advances by the drawn width. 0 for an unknown font or colour id.
  struct FontRequest {
    int family = 0, points = 0, bold = 0, italic = 0, underline = 0, strike = 0;
    bool script = false;
  };
  int display_draw_text(dspGraphicsContext* gc, const char* text, int count, const FontRequest& font, int colour_id,
                        int& x, int y, int ascent, const std::vector<int>& paragraph_stops, int tab_unit);
  // Measures a run that starts at x: its width (tabs to the run's stops, in chunks of at most
  // 1000 characters), height and ascent. A run of no characters is 0 wide. 0 for an unknown
  // font.
  int measure_tabbed_text(dspIC* ic, const char* text, int count, const FontRequest& font, int start_x, int& width,
                          int& height, int& ascent, const std::vector<int>& paragraph_stops, int tab_unit);

  // ---- display
  // Logical units per device unit of a context.
  int display_logperdev(dspGraphicsContext* gc, double& x, double& y) const;
  // A memory context compatible with `gc` from the screen context factory; null without one.
  dspGraphicsContext* display_create_memorycontext(dspGraphicsContext* gc, int width, int height);
  // Deletes a context made by display_create_memorycontext; 0 for one it did not make.
  int display_destroy_memorycontext(dspGraphicsContext* gc);
  // An exclusive-or line from (x1, y1) to (x2, y2); pen style, width and colour are the
  // context's (the xor of the background decides what shows).
  int display_xordraw_line(dspGraphicsContext* gc, int x1, int y1, int x2, int y2, int style, int width,
                           int colour);
  // A line in the context's background colour (erasing a line drawn before).
  int display_backdraw_line(dspGraphicsContext* gc, int x1, int y1, int x2, int y2);

  // ---- clipboard (keys are single bits; the worksheet's formats are registered at
  // construction: 1 text, 2 rich text, 4 bitmap, 8 metafile, 16 native, 32 regions, 128
  // regions with rich text)
  void add_clipboard_format(int key, const std::string& system_format);
  int clipboard_set_format(int key, const void* data, size_t size, int open_and_close);
  int clipboard_cache_contents();
  int clipboard_get_contents(uint32_t& bits);
  uint32_t clipboard_contains(uint32_t bits);
  // On success the clipboard stays open until the matching unlock.
  int clipboard_lock_format(int key, const uint8_t*& data, size_t& size);
  int clipboard_unlock_format(int key, const uint8_t* data, size_t size);
  // The data as a record file in memory (null on failure); the unlock frees it.
  TSRY_FILE* clipboard_lock_format(int key);
  int clipboard_unlock_format(int key, TSRY_FILE* file);

 private:
  const std::string* system_format(int key) const;
  int give_family(int position, int& index, std::string& name, int& pitch, int& charset);
  int give_colour(int position, int& id, Rgb& colour);
  void register_default_formats();

  docDocument* doc_;
  std::vector<Family> families_;
  int current_ = 0;
  std::vector<Rgb> colours_;
  int colour_count_ = 0;
  int current_colour_ = 0;
  std::vector<std::pair<int, std::string>> formats_;
  uint32_t cached_bits_ = 0;
  std::vector<dspGraphicsContext*> memory_contexts_;
  std::map<std::tuple<int, int, int, int, int, int>, std::unique_ptr<tsFont>> fonts_;
};
