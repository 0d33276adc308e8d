// Uniform polyhedra built from Wythoff symbols: the symbol is read, analysed into face types
// and a vertex configuration, named, and the vertices and faces are constructed on the unit
// sphere. A symbol is a Wythoff symbol ("2 3|4", "|2 3 5"), or "#" / "*" with a row number of
// the catalogue of 80 uniform polyhedra.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace polyhedra {

using Point = std::array<double, 3>;

// Message identifiers of the solver's failures; 0 is a runtime failure (memory, domain).
enum PolyhedronMessage : int {
  kEmptySymbol = 57682,
  kNoRowDigit = 57683,
  kNotADigit = 57684,
  kZeroRow = 57685,
  kRowAbove80 = 57686,
  kExtraText = 57687,
  kNoBar = 57688,
  kTooFewSlots = 57689,
  kSecondBar = 57690,
  kNumberNotAbove1 = 57691,
  kZeroDenominator = 57692,
  kNumeratorAbove5 = 57693,
  kDensityNotPositive = 57694,
  kAngleOutOfRange = 57695,
  kTooManyVertices = 57696,
  kTooManyFaces = 57697,
};

struct PolyhedronError {
  int message = 0;
  int line = 0;
  const char* file = "";
};

struct UniformPolyhedron {
  int index = -1;             // catalogue row (0-based), -1 for a symbol given directly
  int face_type_count = 0;    // N
  int valency = 0;            // M: faces at each vertex
  int vertex_count = 0, edge_count = 0, face_count = 0;
  int density = 0;
  int euler_characteristic = 0;
  int group_order = 0;
  int symmetry_type = 2;      // 2 dihedral, 3 tetrahedral, 4 octahedral, 5 icosahedral
  bool hemi = false;
  bool one_sided = false;
  int even = -1;              // p q r| with an even denominator: the removed slot
  std::vector<int> faces_of_type;
  std::vector<int> configuration;   // face type at each position around a vertex
  std::vector<int> snub;
  std::vector<int> first_rotation;
  std::vector<int> face_type;
  std::vector<std::array<int, 2>> edges, dual_edges;
  std::vector<int> anti;
  std::vector<std::vector<int>> incidence;  // [position][vertex] -> face
  std::vector<std::vector<int>> adjacency;  // [position][vertex] -> vertex
  std::array<double, 4> p{};                // the symbol's slots, 0 at the bar
  double min_inradius = 0;
  double gon = 0;
  std::vector<double> sides;          // n[i]: polygon {n/d} of face type i
  std::vector<double> multiplicity;   // m[i]
  std::vector<double> angles;         // fundamental angles
  std::string symbol_text;
  std::string configuration_text;
  std::string name, dual_name;
  std::vector<Point> vertices;
  std::vector<Point> face_poles;
};

struct SolveOptions {
  bool coordinates = true;
  bool edge_lists = false;
  bool trace = false;
  bool names_only = false;
};

// The solved polyhedron, or null with err set.
std::unique_ptr<UniformPolyhedron> solve_uniform_polyhedron(const std::string& symbol, const SolveOptions& options,
                                                            PolyhedronError& err);

// The steps of the solve, in order; each false with err set.
bool parse_wythoff_symbol(const char* text, UniformPolyhedron& u, PolyhedronError& err);
bool analyse_wythoff_symbol(UniformPolyhedron& u, PolyhedronError& err);
bool decompose_wythoff_symbol(UniformPolyhedron& u, PolyhedronError& err);
bool name_uniform_polyhedron(UniformPolyhedron& u, PolyhedronError& err);
bool solve_fundamental_angles(UniformPolyhedron& u, bool trace, PolyhedronError& err);
bool apply_symbol_exceptions(UniformPolyhedron& u, PolyhedronError& err);
bool count_polyhedron_elements(UniformPolyhedron& u, PolyhedronError& err);
bool build_vertex_configuration(UniformPolyhedron& u, PolyhedronError& err);
bool generate_vertices(UniformPolyhedron& u, PolyhedronError& err);
bool generate_faces(UniformPolyhedron& u, PolyhedronError& err);
bool build_edge_lists(UniformPolyhedron& u, PolyhedronError& err);

// A catalogue name or dual name (ASCII case ignored), rows in order, each row's name before its
// dual name: 1 draws the row's polyhedron, -1 its dual (swapped when dual_requested); 0 when no
// row matches. symbol receives the row's Wythoff symbol.
int lookup_polyhedron_name(const char* text, bool dual_requested, std::string& symbol);

// The error as "Error: <words> [file:line]"; message 0 or below gives the system text of
// error number -message.
std::string polyhedron_error_text(const PolyhedronError& err);

struct Fraction {
  long numerator = 0, denominator = 1;
};
// The continued-fraction convergent of x; 1/0 for |x| above the 32-bit range.
Fraction rational_approximation(double x);
// "infinity", "n" or "n/d".
std::string fraction_text(double x);
// i mod j moved into 0..j-1 (below zero for negative j).
int positive_mod(int i, int j);

}  // namespace polyhedra
