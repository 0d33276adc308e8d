// A pull reader of RTF: each call gives the next run of text (or embedded region) with the
// character and paragraph properties in force, its colour, font and style tables read on the
// way into the target document's identifiers.
#pragma once

#include <string>
#include <utility>
#include <vector>

class CharacterStream;
class GUIService;
class docRegion;

// The properties of a group; "{" pushes a copy, "}" pops it.
struct RTFPropertyFrame {
  int colour = 0, font = 0, size = 0;
  int bold = -1, italic = -1, underline = -1, strike = -1, script = -1;
  int left = -1, first = -1, right = -1;  // pixels
  int alignment = -1;                     // 0 left, 1 right, 2 centre, 3 justified
  int link = -1;
};

// A style of the style sheet; unset values -1 (font, size and colour 0).
struct RTFStyleRecord {
  std::string name;
  int font = 0, size = 0, colour = 0;
  int bold = -1, italic = -1, underline = -1, strike = -1, script = -1;
  int left = -1, first = -1, right = -1, alignment = -1;
};

struct RTFRun {
  std::string text;
  docRegion* region = nullptr;  // the caller owns it
  int style = -1;  // selected since the last run: an index into the reader's styles()
  int count = 0;
  int paragraph_length = 0;  // non-zero when the run ends a paragraph
  RTFPropertyFrame props;
  std::vector<int> tabs;  // pixels
};

class RTFReader {
 public:
  static constexpr int kMaxDepth = 256;
  static constexpr int kMaxWord = 16;
  static constexpr int kMaxName = 31;
  // The pending change that only delivers the run before it (an embedded region).
  static constexpr int kNoChange = -100;

  // `gui` may be null: colours and fonts then map to 0.
  RTFReader(CharacterStream& in, GUIService* gui, int resolution = 96);
  ~RTFReader();
  RTFReader(const RTFReader&) = delete;
  RTFReader& operator=(const RTFReader&) = delete;

  // 1 with one run; 0 at the end of the input or on an error.
  int next_run(RTFRun& run);
  // One control word or symbol after its backslash; 0 at the end of the input.
  int read_control(int& id, int& value);
  // Reads to the end of the group it is in.
  void skip_group();

  // Nesting deeper than kMaxDepth stopped the reading.
  bool too_deep() const { return too_deep_; }
  const std::vector<RTFStyleRecord>& styles() const { return styles_; }

 private:
  using Map = std::vector<std::pair<int, int>>;
  static void add_pair(Map& map, int key, int value);
  static const int* look_up(const Map& map, int key);

  bool open_group();
  void close_group();
  RTFPropertyFrame& top() { return frames_.back(); }
  int twips_to_pixels(int twips) const;
  bool is_property(int id) const;
  // The character, indent and alignment keywords a group's frame and a style take alike;
  // false for any other keyword.
  template <class Properties>
  bool apply_shared(Properties& p, int id, int value) const;
  void apply_change(int id, int value);
  void append(char c);
  // One step of the main loop; false at the end or on an error.
  bool step();
  void deliver(RTFRun& run);
  void dispatch(int id, int value);
  void skip_bytes(int count);
  // Reads the group the reader stands in up to its closing brace: braces nest, control words
  // go to `control` (binary data, and with `skip_marked` groups marked to be skipped, are
  // passed over), other
  // characters to `text`. Ends early when the input ends or a control word cannot be read.
  template <class Control, class Text>
  void walk_group(Control control, Text text, bool skip_marked = true);
  // An object group in a record file: the archived region of its data, of the class its
  // object class names (equation or bitmap), becomes the pending region.
  void read_object_group();
  docRegion* read_object_data(int kind);
  void read_colour_table();
  void read_font_table();
  void read_style_sheet();
  // Face or style names: up to ";" (consumed, `ended` set) or a brace or backslash (left),
  // the first kMaxName characters kept.
  std::string read_name(int first, bool& ended);

  CharacterStream& in_;
  GUIService* gui_;
  std::vector<RTFStyleRecord> styles_;
  Map style_map_, colour_map_, font_map_;
  std::vector<RTFPropertyFrame> frames_;
  std::string text_;
  docRegion* region_ = nullptr;
  std::vector<int> tabs_;
  int resolution_;
  int depth_ = 0;
  int run_chars_ = 0;
  int paragraph_chars_ = 0;
  int default_font_ = -1;
  int pending_style_ = -1;
  bool change_pending_ = false;
  int change_id_ = 0, change_value_ = -1;
  bool brace_pending_ = false;
  char brace_ = 0;
  bool too_deep_ = false;
  bool failed_ = false;
};
