// Gives the input and output tables the file format filter of the file components: their
// import, export and per-step writing read and write data files through it, and their file
// wizard is the file components' input or output wizard.
#pragma once

namespace dataio {

void connect_table_files();

}  // namespace dataio
