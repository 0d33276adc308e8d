// The words of the solver's failures.
#include <cstring>
#include <iterator>

#include "polyhedra/uniform_polyhedron.h"

namespace polyhedra {

std::string polyhedron_error_text(const PolyhedronError& err) {
  static const char* const kWords[] = {
      "The polyhedron symbol is empty.",
      "A row number must follow \"#\".",
      "The polyhedron symbol holds a character that is not a digit.",
      "Row numbers of the polyhedron table start at 1.",
      "The polyhedron table has 80 rows.",
      "The polyhedron symbol has extra text at its end.",
      "A Wythoff symbol needs a bar \"|\".",
      "A Wythoff symbol needs three numbers and a bar.",
      "A Wythoff symbol has only one bar.",
      "The numbers of a Wythoff symbol must be above 1.",
      "A fraction of a Wythoff symbol has a zero denominator.",
      "A numerator of a Wythoff symbol is above 5.",
      "The polyhedron's density is not positive.",
      "The polyhedron's angles are out of range.",
      "The polyhedron has more vertices than can be built.",
      "The polyhedron has more faces than counted.",
  };
  const int slot = err.message - kEmptySymbol;
  const char* words = slot >= 0 && slot < static_cast<int>(std::size(kWords)) ? kWords[slot]
                                                                                 : std::strerror(-err.message);
  return std::string("Error: ") + words + " [" + err.file + ":" + std::to_string(err.line) + "]";
}

}  // namespace polyhedra
