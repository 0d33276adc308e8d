// The solver's advanced options as five pairs of radio buttons over bits of the first options
// word (every other bit and the second word pass through unchanged), and the solver report's
// text as a file holds it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace solverdlg {

// One pair: the button that sets the switch and the one that clears it.
struct OptionPair {
  int on_button;
  int off_button;
  int shift;
  uint32_t mask;       // the field, before shifting
  bool on_when_one;    // shown on only when the field is 1 (else when it is not 0)
};

// The pairs, in the dialog's order.
const std::array<OptionPair, 5>& option_pairs();

class SolverOptions {
 public:
  SolverOptions(uint32_t first, uint32_t second) : first(first), second(second) {}
  // Whether a button shows checked; false for a button of no pair.
  bool checked(int button) const;
  // A button clicked: its pair's field takes the button's value.
  void click(int button);

  uint32_t first;
  uint32_t second;
};

// The report as a text file holds it: every line feed after a carriage return.
std::string report_file_text(const char* report);
// Writes the report to a file (replaced when it exists); false with the problem when it fails.
bool save_report(const std::string& path, const char* report, std::string& problem);

}  // namespace solverdlg
