// Loading an included worksheet while refusing cycles: the process-wide set of the texts of the
// worksheets being included at the moment.
#pragma once

#include <functional>
#include <string>

// Runs `read` for the worksheet named `text` unless that worksheet is already being included
// (directly or through other includes). Answers false on a cycle, when `read` answers false or
// when it throws; the name leaves the set in every case.
bool load_include_guarded(const std::string& text, const std::function<bool()>& read);
// Whether a worksheet is being included at the moment, and a reset for tests.
bool include_in_progress(const std::string& text);
void reset_includes_in_progress();
