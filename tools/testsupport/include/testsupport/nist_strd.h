// Reader of the NIST StRD nonlinear least-squares files (folder/<name>.dat): both starting
// points, the certified parameters and residual sum of squares, and the data.
#pragma once

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace ts::testing {

struct NistSet {
  std::vector<double> start1, start2, certified;
  double rss = 0;
  std::vector<double> x, y;
};

inline NistSet read_nist_set(const std::string& folder, const std::string& name) {
  NistSet s;
  std::ifstream in(folder + "/" + name + ".dat");
  std::string line;
  bool data = false;
  while (std::getline(in, line)) {
    std::istringstream f(line);
    std::string first;
    f >> first;
    if (data) {
      double y = 0, x = 0;
      std::istringstream g(line);
      if (g >> y >> x) {
        s.y.push_back(y);
        s.x.push_back(x);
      }
    } else if (first.size() >= 2 && first[0] == 'b' && std::isdigit(static_cast<unsigned char>(first[1]))) {
      std::string eq;
      double a = 0, b = 0, c = 0;
      if (f >> eq >> a >> b >> c) {
        s.start1.push_back(a);
        s.start2.push_back(b);
        s.certified.push_back(c);
      }
    } else if (line.rfind("Residual Sum of Squares:", 0) == 0) {
      s.rss = std::strtod(line.substr(24).c_str(), nullptr);
    } else if (first == "Data:") {
      std::string second;
      data = (f >> second) && second == "y";
    }
  }
  return s;
}

}  // namespace ts::testing
