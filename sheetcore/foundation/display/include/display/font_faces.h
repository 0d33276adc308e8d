// The installed font faces and the sizes of one face, as the font dialogs and the style rules
// see them. A face source fills them: fontconfig by default (Liberation Serif, Sans and Mono
// also listed as the faces they stand for; "Symbol" always there through the shared Symbol
// table), a fixed table in tests.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

inline constexpr int FACE_SIZE = 64;  // a face name field: 63 characters and the zero
inline constexpr int32_t FONT_ON_SCREEN = 1;
inline constexpr int32_t FONT_ON_PRINTER = 2;
inline constexpr int32_t SYMBOL_CHARSET = 2;

// Copies at most 63 characters of a face name into a face field.
void copy_face(char (&field)[FACE_SIZE], const char* name);

struct InstalledFace {
  char face[FACE_SIZE];
  int32_t charset;
  int32_t flags;
};

struct FaceSize {
  int32_t height;
  int32_t width;
  int32_t points;
  int32_t flags;
};

// Where faces and sizes come from.
class FontFaceSource {
 public:
  virtual ~FontFaceSource() = default;
  virtual void list_faces(const std::function<void(const char* face, int32_t charset, int32_t flags)>& add) = 0;
  // Point sizes of a face: scalable faces give the standard sizes.
  virtual void list_sizes(const char* face, const std::function<void(const FaceSize&)>& add) = 0;
};

// The fontconfig source.
std::unique_ptr<FontFaceSource> make_fontconfig_source();
// A fixed table: each face scalable (standard sizes) or with the listed point sizes.
struct FixedFace {
  std::string face;
  int32_t charset = 0;
  std::vector<int32_t> points;  // empty: scalable
};
std::unique_ptr<FontFaceSource> make_fixed_face_source(std::vector<FixedFace> faces);

// Installs the source the tables are filled from (null: fontconfig) and empties them.
void set_font_face_source(std::unique_ptr<FontFaceSource> source);
// Tests: fontconfig again, empty tables, the name tables to be loaded again.
void reset_font_tables();

// The standard sizes of scalable faces.
inline constexpr int32_t STANDARD_SIZES[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// Screen resolution (logical, fixed) and the font height of a point size.
inline constexpr int SCREEN_DPI = 96;
int points_to_font_height(int points);
int font_height_to_points(int height);

class font_face_list {
 public:
  static font_face_list& instance();
  // Empties the table and fills it from the source, sorted by name in byte order.
  void fill();
  int count() const { return static_cast<int>(m_faces.size()); }
  const char* first_face(int* cursor) const;
  const char* next_face(int* cursor) const;
  const char* face_at(int index) const;
  int32_t charset_at(int index) const;
  int32_t flags_at(int index) const;
  // Case-insensitive; -1 when the face is not installed.
  int find_face(const char* name) const;
  bool built() const { return m_built; }
  void clear();

 private:
  std::vector<InstalledFace> m_faces;
  bool m_built = false;
};

int32_t font_face_charset(const char* name);

class font_size_list {
 public:
  static font_size_list& instance();
  // Loads the sizes of a face (at most 21, sorted by point size) unless they are loaded.
  void load(const char* face);
  int32_t first_size(const char* face, int* cursor);
  int32_t next_size(int* cursor) const;
  // The entry of exactly that size, else the largest below (0 when the first is larger), -1
  // for an empty list.
  int find_size_index(int32_t points) const;
  int count() const { return static_cast<int>(m_sizes.size()); }
  const FaceSize& at(int i) const { return m_sizes[static_cast<size_t>(i)]; }
  // An empty list never leaves a style without sizes: the size asked for becomes the only one.
  void ensure_entry(int32_t points);
  void clear();

 private:
  std::vector<FaceSize> m_sizes;
  std::string m_face;
  bool m_loaded = false;
};

// The style names (19), default faces (19) and substitutes from the message texts.
void build_font_face_table();
const char* default_face(int font_id);
const char* style_name_text(int font_id);
// The replacement when the face is not installed and a substitute is (1), else the face (0).
int substitute_face_name(const char* face, char (&out)[FACE_SIZE]);
void free_font_substitutes();
// The user's substitutes from the profile (old face, replacement): they come before the
// built-in pairs from the next load of the name tables on. The settings rows call this.
void set_profile_font_substitutes(std::vector<std::pair<std::string, std::string>> pairs);

// Replacement faces for Greek text from the profile ("greek_on_printer", "greek_on_screen");
// each answers "" unless the face is installed for that device.
void set_greek_replacement_faces(const char* on_printer, const char* on_screen);
const char* greek_on_printer_face();
const char* greek_on_screen_face();

// The old-text face table: the index of a face after substitution, appended when new.
int old_text_font_index(const char* face);
