// Worksheets for the window benchmarks, made as a user would: request scripts generated here,
// turned into worksheet files by `tsrycalc --save` (the program beside the benchmark), in a
// temporary folder of the process.
#pragma once

#include <filesystem>
#include <string>

namespace tsbench {

// Regions of equations_script() that fill about 100 pages once calculated.
inline constexpr int kRegionsFor100Pages = 4000;

// `regions` calculated equations with units: definitions, evaluations of them, and every tenth
// a small matrix.
std::string equations_script(int regions);
// A chain of `regions` definitions and evaluations, each using the one before (with units).
std::string chain_script(int regions);
// The worksheet `name`.tsd made from `script`; empty (and `problem` says why) on failure.
std::filesystem::path sheet_from_script(const std::string& name, const std::string& script, std::string& problem);
// The folder the worksheets go to (made on first use, removed when the process ends).
std::filesystem::path sheet_folder();

}  // namespace tsbench
