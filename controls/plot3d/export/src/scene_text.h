// Shared pieces of the scene text writers: tab indentation by blocks and the classic-locale
// number formatting of a stream for the length of one export.
#pragma once

#include <locale>
#include <ostream>
#include <string>

namespace plot3d::scene_text {

// Opening writes the indentation, then the text, then indents one tab further; closing goes back
// one tab and writes the indentation and "}\n".
struct Indent {
  std::string tabs;
  void open(std::ostream& os, const char* text) {
    os << tabs << text;
    tabs += '\t';
  }
  void close(std::ostream& os) {
    if (!tabs.empty()) tabs.pop_back();
    os << tabs << "}\n";
  }
  std::ostream& line(std::ostream& os) const { return os << tabs; }
};

// Default (%g-like, six significant digits) formatting in the classic locale until destroyed.
class ClassicNumbers {
 public:
  explicit ClassicNumbers(std::ostream& os)
      : os_(os), locale_(os.imbue(std::locale::classic())), flags_(os.flags()), precision_(os.precision()) {
    os.flags(std::ios_base::dec);
    os.precision(6);
  }
  ~ClassicNumbers() {
    os_.imbue(locale_);
    os_.flags(flags_);
    os_.precision(precision_);
  }
  ClassicNumbers(const ClassicNumbers&) = delete;
  ClassicNumbers& operator=(const ClassicNumbers&) = delete;

 private:
  std::ostream& os_;
  std::locale locale_;
  std::ios_base::fmtflags flags_;
  std::streamsize precision_;
};

inline bool good(const std::ostream& os) { return os.good(); }

}  // namespace plot3d::scene_text
