// Pictures placed over a 3-D plot: worksheet regions (with their own data, so they can be dragged
// out again as regions), bitmaps and metafile pictures dropped or pasted onto the plot, kept in
// drawing order, hit-tested, moved with the plot's size, drawn over the scene and saved with it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace plot3d {

struct RgbaImage;

// The data of a drop or paste, by format name: the worksheet's region formats ("Equation
// Region", "Text Region", "Regions": a storage's bytes), "Object Descriptor" (52 bytes: the
// class identifier at 4, the object's size at 24 and the grab point at 32, pixels), and the
// standard pictures under the names below.
using AnnotationData = std::map<std::string, std::vector<uint8_t>>;
inline constexpr const char* kBitmapFormatName = "CF_BITMAP";  // a packed device-independent bitmap
inline constexpr const char* kDibFormatName = "CF_DIB";
// Map mode, width and height (HIMETRIC) as little-endian 32-bit words, then the metafile's bytes.
inline constexpr const char* kMetafileFormatName = "CF_METAFILEPICT";
inline constexpr const char* kObjectDescriptorName = "Object Descriptor";

// Clipboard format numbers: the standard ones, and the names the control registers (in its own
// table, from 0xC000, in the order "Tree Node", "Equation Region", "Text Region", "Rich Text
// Format", "Regions", "Object Descriptor", "Embed Source").
inline constexpr uint16_t kBitmapFormat = 2, kMetafileFormat = 3;
uint16_t annotation_format(const std::string& name);
// The name of a number; empty for one the control does not know.
std::string annotation_format_name(uint16_t format);

// Drop effects.
inline constexpr int32_t kDropNone = 0, kDropCopy = 1, kDropMove = 2, kDropLink = 4;
// Key flags of mouse messages.
inline constexpr uint32_t kAnnotationLeftButton = 0x1, kAnnotationShift = 0x4, kAnnotationControl = 0x8;

struct AnnotationRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  bool contains(int32_t x, int32_t y) const { return x >= left && x < right && y >= top && y < bottom; }
  friend bool operator==(const AnnotationRect&, const AnnotationRect&) = default;
};

// A picture: a packed bitmap (decoded to RGBA when made) or a metafile picture block (drawn as
// its frame: the plot has no metafile player).
struct AnnotationPicture {
  bool metafile = false;
  std::vector<uint8_t> bytes;
  int32_t width = 0, height = 0;  // pixels
  std::vector<uint8_t> rgba;      // bitmaps: width x height pixels, red, green, blue, alpha
};

struct Annotation {
  int32_t kind = 0;  // 0 picture, 1 embedded object (kept as its saved bytes)
  AnnotationPicture picture;
  std::vector<uint8_t> item;  // kind 1: the object's saved form
  AnnotationRect rect;        // control pixels at the control's current size
  std::vector<uint8_t> native;  // a dropped region's own data (empty for plain pictures)
  uint16_t format = 0;          // the native data's format, else 2 or 3 for plain pictures
  int32_t grab_x = 0, grab_y = 0;
};

// A packed device-independent bitmap (1, 4, 8, 24 or 32 bits, uncompressed) as RGBA; false for
// a block whose header, colour table or rows do not fit, or a bitmap larger than 16384 pixels a
// side or 2^26 pixels in all.
bool decode_dib(const std::vector<uint8_t>& block, AnnotationPicture& out);

class AnnotationList {
 public:
  const std::vector<Annotation>& items() const { return items_; }
  std::vector<Annotation>& items() { return items_; }
  bool empty() const { return items_.empty(); }

  // Whether the data can become an annotation: a metafile picture, a bitmap or a region format.
  static bool accepts(const AnnotationData& data);
  // The effect a drag over the plot is shown: none when not accepted; link with Ctrl and Shift,
  // copy with Ctrl, else move.
  static int32_t drag_effect(const AnnotationData& data, uint32_t keys);

  // The drop steps in order (region formats "Equation Region", "Text Region", "Regions" with
  // their picture, then a metafile picture, then a bitmap) at the drop point; true when an
  // annotation was added on top. A failed step changes nothing.
  bool drop(const AnnotationData& data, int32_t x, int32_t y);
  // The plain picture steps alone (paste static): 2 bitmap (or DIB), 3 metafile.
  bool drop_picture(const AnnotationData& data, uint16_t format, int32_t x, int32_t y);

  // The topmost annotation under the point, only for a press of the left button alone; -1 for
  // none.
  int hit(uint32_t keys, int32_t x, int32_t y) const;
  // The data an annotation carries when dragged out, pressed at (x, y): its picture, its region
  // data and a descriptor of its size and the grab point.
  AnnotationData drag_data(int index, int32_t x, int32_t y) const;
  // Removes annotation `index` (a drag that moved it out); false when there is none.
  bool remove(int index);
  // The control was sized from (old_cx, old_cy) to (cx, cy): each annotation moves so that its
  // grab point keeps its place relative to the size, keeping its own size. Nothing moves on the
  // first sizing (no previous size) or to an empty size.
  void resize(int32_t old_cx, int32_t old_cy, int32_t cx, int32_t cy);

  // Draws the annotations in list order over a picture of the control (control size cx x cy
  // pixels) drawn into `image`: each rectangle scaled into the image, bitmaps scaled into it,
  // metafile pictures and objects as a grey frame.
  void draw(RgbaImage& image, int32_t cx, int32_t cy) const;

  // The saved form: per annotation its kind (16 bits), format (16 bits), top, bottom, left,
  // right (32 bits each), for pictures a byte (1 metafile) and the picture's block, for other
  // kinds the object's block, then the native data's block (empty when none); each block a
  // 32-bit length and the bytes; little-endian.
  std::vector<uint8_t> save() const;
  // Reads `count` annotations of the saved form in place of the list; false (the list as it was)
  // when the bytes are short, hold too much or a bitmap is malformed.
  bool load(const uint8_t* data, size_t size, int32_t count);

 private:
  bool add_picture(const AnnotationData& data, int32_t x, int32_t y, bool metafile, Annotation& out) const;

  std::vector<Annotation> items_;
};

// MulDiv with rounding: a x b / c rounded half away from zero; -1 when c is 0.
int32_t annotation_mul_div(int32_t a, int32_t b, int32_t c);

}  // namespace plot3d
