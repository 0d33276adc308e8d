// The document body's two default graph formats: a reference to the X-Y default, then one to
// the polar default (null when none is stored).
#pragma once

class tsArchive;
class DocGraphDefaults;

void write_default_graph_formats(tsArchive& ar, const DocGraphDefaults& defaults);
// Releases the stored defaults, then reads both references into their slots. A format the
// file names twice is refused (tsSerialException 2).
void read_default_graph_formats(tsArchive& ar, DocGraphDefaults& defaults);
