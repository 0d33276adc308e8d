// The developer automation object's tools for test scripts: one worksheet's test dump, a text
// replaced across the worksheets of a folder, and an open worksheet's test dump. They run the
// worksheet test harness program ("tsrytest", beside this program) so that an engine failure
// inside a worksheet under test ends the harness, never the program serving the bus.
#pragma once

#include <string>

class CTessaryDoc;

namespace tsauto {

// QuickTestFile: the test dump of the worksheet the argument names (its path up to ".tsd",
// then one separating character and the dump options). Never fails: what went wrong is a line
// of the text.
std::string quick_test_file(const std::string& argument);

// GlobalSearchandReplace: "PATH FIND REPLACE [KEYWORD]..." over PATH's folder. False with the
// reason when the command names neither a worksheet nor an e-book or the harness cannot run;
// worksheets that fail on the way are passed over.
bool global_search_and_replace(const std::string& command, std::string* problem);

// The test dump of an open worksheet, unsaved changes included, with the dump options. False
// with the reason when no copy can be written or the harness cannot run.
bool dump_open_worksheet(CTessaryDoc& doc, const std::string& options, std::string* dump, std::string* problem);

// HideWindow: the load test of the function packs, through a function manager class of its own
// identity; without that class registered (the program registers none) nothing happens.
void load_test_function_packs();

}  // namespace tsauto
