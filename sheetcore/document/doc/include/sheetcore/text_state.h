// The document's named text styles (index 0 is the Normal style, made on first use), the
// styles it keeps after deleting them, and the pending style: what the next text region
// takes. In a format, values of -1 (and an empty face) are unset.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sheetcore/archive.h"

class docDocument;
class TextStyle;

struct TextStyleFormat {
  std::string face;
  int points = -1;
  int bold = -1, italic = -1, underline = -1, position = -1;
  int alignment = -1, bullets = -1;
  int strike = -1;
  int further[3] = {-1, -1, -1};  // kept and given back; nothing reads them
  // Every unset value taken from `base`.
  void complete_from(const TextStyleFormat& base);
};

class TextState : public tsObject {
  TS_DECLARE_SERIAL(TextState)
 public:
  TextState();
  explicit TextState(docDocument* doc);
  ~TextState() override;
  TextState(const TextState&) = delete;
  TextState& operator=(const TextState&) = delete;
  // Takes the other's styles (the other keeps none).
  TextState& operator=(TextState&& other) noexcept;

  docDocument* document() const { return doc_; }
  // Binds the state and every style it holds to the document.
  void set_document(docDocument* doc);
  // 0 gives the Normal style, 1 to n the listed styles, anything else null.
  TextStyle* GetStyle(int index);
  // The style of that name and its index (-1 when none); the Normal style's name gives 0.
  TextStyle* GetStyle(const std::string& name, int* index);
  TextStyle* GetNormalStyle();
  void SetNormalStyle(TextStyle* style);
  int StyleCount() const { return static_cast<int>(styles_.size()) + 1; }
  // The state owns the style from now on.
  void AddStyle(TextStyle* style);
  // Takes the style out of the list; it lives on with the state.
  void DeleteStyle(TextStyle* style);

  // ---- the format bar's view
  int count() const { return StyleCount(); }
  const std::string& name(int index);
  // The style's effective values.
  TextStyleFormat format(int index);
  // -1 when there is no style of that name.
  int find(const std::string& name);
  // A style on the Normal style with the format's set values; answers its index.
  int add_style(std::string name, TextStyleFormat format);

  // ---- the pending style (names of at most 99 characters; size 0 and -1 are none)
  // Null arguments change nothing; so do an empty name, the font name "no_change", size 0,
  // bold, italic or underline 2, and alignment or bullet -1. The colour is not kept.
  void SetPendingStyle(const char* style_name, const char* font_name, const int* size, const int* colour,
                       const int* bold, const int* ital, const int* undr, const int* strk, const int* scrp,
                       const int further[3], const int* just, const int* bullet);
  // Buffers of at least 100 bytes; null outputs are skipped (the colour is never written).
  void GetPendingStyle(char* style_name, char* font_name, int* size, int* colour, int* bold, int* ital, int* undr,
                       int* strk, int* scrp, int further[3], int* just, int* bullet) const;
  void ClearPendingStyle();

  std::string pending_name;
  TextStyleFormat pending;

  void read(tsArchive& ar, uint16_t version) override;
  void write(tsArchive& ar, uint16_t version) const override;

 private:
  void clear();
  void keep_unowned(const std::vector<TextStyle*>& read_styles);

  docDocument* doc_ = nullptr;
  std::unique_ptr<TextStyle> normal_;
  std::vector<std::unique_ptr<TextStyle>> styles_;
  std::vector<std::unique_ptr<TextStyle>> kept_;
};
TS_SERIAL_READ_OPERATORS(TextState)
