// What the end-to-end window tests share: the example worksheets made from the example scripts
// with the reference lines `tsrysheet` prints for each, the damaged and hostile files of the
// worksheet readers' fuzz corpora, the lines of a document opened in the window, and a guard
// that answers any modal dialog a faulty path would leave blocking.
#pragma once

#include <QObject>

#include <functional>
#include <map>
#include <string>
#include <vector>

class CTessaryDoc;
class QTimer;

namespace e2e {

// A program of the build (tsrysheet, tsrycalc) and a folder of the sources.
std::string build_program(const std::string& name);
std::string source_path(const std::string& relative);

struct ProgramRun {
  std::string out, err;
  int status = -1;
};
ProgramRun run_program(const std::string& program, const std::vector<std::string>& args);

// A private folder for one test program, removed when the program ends.
const std::string& scratch_folder();

// An example script made into a worksheet by `tsrycalc --save`, and what `tsrysheet FILE`
// prints for that file.
struct ExampleSheet {
  std::string name;   // the script's name without ".req"
  std::string path;   // the worksheet
  std::string lines;  // tsrysheet's standard output
};
// Every example script that has a worksheet form, made once per program, by name.
const std::vector<ExampleSheet>& example_sheets();
const ExampleSheet& example_sheet(const std::string& name);
// The examples whose script has no worksheet form (refused by `tsrycalc --save`).
const std::vector<std::string>& examples_without_sheet();

// The lines tsrysheet prints for a calculated document (answers and errors, one region a line).
std::string document_lines(CTessaryDoc& doc);
// What tsrysheet prints for a file (its status must be 0).
std::string tsrysheet_lines(const std::string& path);

// A worksheet made by `tsrycalc --save` from a script's text.
std::string sheet_from_script(const std::string& name, const std::string& script);

// A file no worksheet reader may accept, and what it is.
struct HostileFile {
  std::string path;
  std::string what;
};
// The refused seeds of the worksheet readers' fuzz corpora, and damage made from an example
// worksheet (cut short, its header's sizes overwritten).
std::vector<HostileFile> hostile_files();

// Closes any modal dialog that opens while it lives (a test must never block on one) and counts
// them; each is rejected at once.
class ModalGuard : public QObject {
 public:
  ModalGuard();
  ~ModalGuard() override;
  int closed() const { return closed_; }

 private:
  QTimer* timer_;
  int closed_ = 0;
};

}  // namespace e2e
