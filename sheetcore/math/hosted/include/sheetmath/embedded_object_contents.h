// What the stored bytes of an embedded object tell about it, read from the compound file they
// hold: its kind (class identifier, user type, clipboard format and program identifier of the
// "\1CompObj" stream), its cached picture (the "\2OlePres000" presentation: a device-independent
// bitmap or a Windows metafile) and, for a packaged file or a picture object, the file it carries
// ("\1Ole10Native"). Every size is checked against the bytes; what cannot be read is left empty.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ts_dibitmap;
class ts_metafile;

struct EmbeddedObjectContents {
  // The compound file inside the stored bytes (empty when none was found).
  std::vector<uint8_t> storage;
  std::string class_id;          // "{XXXXXXXX-...}", empty for the null identifier
  std::string user_type;         // "Microsoft Word Document"
  std::string clipboard_format;  // the object's own format name
  std::string prog_id;           // "Word.Document.8"
  // A packaged file: its label (shown only; never used as a path) and bytes.
  std::string package_label;
  std::vector<uint8_t> native_data;  // the packaged file, or the native bytes of the object
  // The cached picture: a bitmap, or else a metafile with its size in HIMETRIC.
  std::unique_ptr<ts_dibitmap> bitmap;
  std::unique_ptr<ts_metafile> metafile;
  int32_t picture_width = 0, picture_height = 0;  // HIMETRIC, 0 when unknown

  EmbeddedObjectContents();
  ~EmbeddedObjectContents();
  EmbeddedObjectContents(EmbeddedObjectContents&&) noexcept;
  EmbeddedObjectContents& operator=(EmbeddedObjectContents&&) noexcept;
};

// Reads an embedded object's stored bytes (the framework item's data, which holds a compound
// file after its own fields, or a compound file alone).
EmbeddedObjectContents read_embedded_object(const uint8_t* bytes, size_t size);

// Largest stream read from an object (presentation, native data, type names).
inline constexpr size_t kEmbeddedStreamLimit = size_t{1} << 28;
