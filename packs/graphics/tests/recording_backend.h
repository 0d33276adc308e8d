// A backend that records replayed calls as texts: "glVertex3f(2, 3, 1)".
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "graphics/replay.h"

namespace graphics_test {

class RecordingBackend : public GlBackend {
 public:
  void call(const GlEntryInfo& entry, const GlWord* words) override {
    std::ostringstream out;
    out << entry.name << "(";
    for (int k = 0; k < entry.words; ++k) {
      if (k > 0) out << ", ";
      switch (entry.kinds[k]) {
        case 'f': out << gl_float(words[k].value); break;
        case 'p': out << "[" << words[k].array->data.dims[0] << "x" << words[k].array->data.dims[1] << "]"; break;
        default: out << words[k].value;
      }
    }
    out << ")";
    calls.push_back(out.str());
  }
  void extent(const double box[6]) override {
    std::ostringstream out;
    out << "extent(" << box[0] << ", " << box[1] << ", " << box[2] << ", " << box[3] << ", " << box[4] << ", "
        << box[5] << ")";
    calls.push_back(out.str());
  }
  void polyhedron(const char* text) override { calls.push_back(std::string("polyhedron(") + text + ")"); }
  std::vector<std::string> calls;
};

}  // namespace graphics_test
