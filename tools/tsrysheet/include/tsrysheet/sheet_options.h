// The command line:
//   tsrysheet FILE [--engine 9|10] [--print] [--pdf OUT.pdf] [--png DIR] [--html OUT.htm]
//             [--save OUT.tsd [--generation N]] [--paper NAME] [--orientation portrait|landscape]
//             [--trace] [--digits N] [--all-digits] [--wire] [--error-keys] [--from-script [--typed] [--requests]] [--tol X] [--ctol X] [--origin N]
//             [--reduce-units] [--timeout SECONDS]
//   tsrysheet --help
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tsrysheet {

// Exit statuses of the program.
inline constexpr int EXIT_DONE = 0;         // regions in error are printed results
inline constexpr int EXIT_INPUT = 2;        // usage, a file that cannot be opened or written
inline constexpr int EXIT_ENGINE = 3;       // the engine cannot start
inline constexpr int EXIT_TIMEOUT = 4;      // --timeout ran out (as tsrycalc's)
inline constexpr int EXIT_INTERRUPTED = 130;  // Ctrl-C

struct SheetCommand {
  std::string file;
  std::optional<int> engine;       // --engine
  bool print = false;              // --print (also when no other output is asked)
  std::string pdf, png, html, save;
  std::optional<unsigned> save_type;  // --generation N (with --save): the save type writing N
  std::optional<short> paper;       // --paper NAME: the page model's paper code
  std::optional<bool> landscape;    // --orientation portrait|landscape
  bool trace = false;
  int digits = 0;
  bool all_digits = false;  // --all-digits: numbers in their shortest exact text
  bool wire = false;        // --wire: values in the request-script text form
  // --error-keys: the lines for programs: errors printed as their keys, numbers with all their
  // digits and values in the request-script text form (as --all-digits --wire)
  bool error_keys = false;
  bool from_script = false;        // FILE is a request script to build the worksheet from
  bool typed = false;              // --typed, or FILE ending .tsk: the script is of typed lines
  bool requests = false;           // --requests: print the typed script's request script only
  // --tol, --ctol, --origin: the worksheet's settings, in command-line order ("TOL", value)
  std::vector<std::pair<std::string, double>> settings;
  bool reduce_units = false;       // --reduce-units: the worksheet's setting reduce_units on
  // --timeout SECONDS: the calculation is interrupted after this long (a program that never
  // ends stops with a message instead of running on)
  std::optional<double> timeout;
  // --allow-files, --allow-network, --allow-programs: what a worksheet read from a file may
  // reach beyond its folder (ts::access::Grant bits)
  unsigned grants = 0;
  bool help = false;
  std::string problem;             // empty when the command line was understood
};

SheetCommand read_sheet_command(int argc, const char* const* argv);

// Whether the results are printed: --print, or no other output asked for.
bool prints(const SheetCommand& command);

std::string sheet_help_text();

// The option that gives a grant, for the refusals a worksheet's regions show.
std::string grant_option(unsigned grant);

// The binary generations --generation takes, newest first ("31100, 31005, ...").
std::string generation_list();

// The settings a binary generation cannot hold, of those a script or the tools set ("CTOL and
// reduce_units" for 30600); empty when it holds them all.
std::vector<std::string> settings_not_held(int generation);

}  // namespace tsrysheet
