// The document's named text styles (style 0 is the normal style) and the pending style: what
// the next text region takes. Values of -1 (and an empty face) are unset.
#pragma once

#include <string>
#include <vector>

struct TextStyleFormat {
  std::string face;
  int points = -1;
  int bold = -1, italic = -1, underline = -1, position = -1;
  int alignment = -1, bullets = -1;
  // Every unset value taken from `base`.
  void complete_from(const TextStyleFormat& base);
};

class TextState {
 public:
  TextState();
  int count() const { return static_cast<int>(styles_.size()); }
  const std::string& name(int index) const { return styles_[static_cast<size_t>(index)].name; }
  const TextStyleFormat& format(int index) const { return styles_[static_cast<size_t>(index)].format; }
  // -1 when there is no style of that name.
  int find(const std::string& name) const;
  int add_style(std::string name, TextStyleFormat format);

  std::string pending_name;
  TextStyleFormat pending;

 private:
  struct Named {
    std::string name;
    TextStyleFormat format;
  };
  std::vector<Named> styles_;
};
