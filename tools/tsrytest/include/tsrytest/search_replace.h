// Search and replace over the worksheets of a folder: one command names a worksheet (standing
// for every worksheet of its folder) or an e-book (its content folder), the text to find, its
// replacement and the keywords "SearchTextRgns", "SearchMathRgns", "CaseSensitive",
// "WholeWords" and "DrillDown" (every subfolder too). Each worksheet is replaced in and saved
// under its own name.
#pragma once

#include <string>
#include <vector>

class docDocument;

namespace tsrytest {

struct ReplaceCommand {
  std::string path;     // the first word
  std::string find;     // the second word
  std::string replace;  // the third word, taken only when a blank follows it
  bool search_text = false;
  bool search_math = false;
  bool case_sensitive = false;
  bool whole_words = false;
  bool drill_down = false;
};

// The message shown for a command that names neither a worksheet nor an e-book.
inline constexpr const char* kInvalidReplaceCommand = "Invalid File Choosen. You must choose an hbk or tsd file.";

// Whether the command names a worksheet or an e-book (".tsd" or ".hbk" anywhere in it).
bool names_worksheet_or_book(const std::string& command);
ReplaceCommand parse_replace_command(const std::string& command);

// The folder a command's path stands for ("" for the working folder) and the name of the one
// file it names when it has no folder part (else "": every worksheet of the folder).
void replace_folder_of(const std::string& path, std::string& folder, std::string& single_file);

// Replaces every match in the worksheet; the number of replacements.
int replace_in_document(docDocument& doc, const ReplaceCommand& command);

// What became of one worksheet.
struct ReplaceOutcome {
  std::string file;
  int replacements = 0;
  std::string problem;  // "" when saved
};

// Runs the command over its folder (and subfolders with DrillDown): every worksheet opened,
// replaced in and saved. A worksheet that fails is passed over; a folder that cannot be listed
// is skipped.
std::vector<ReplaceOutcome> global_search_and_replace(const std::string& command);

}  // namespace tsrytest
