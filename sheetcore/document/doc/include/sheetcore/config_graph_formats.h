// The document's default graph formats in its configuration lines: the layer that keeps the
// defaults installs these; unset, PLOTFORMAT lines are skipped and none are written.
#pragma once

class docDocument;
class TSRY_FILE;

struct ConfigGraphFormats {
  // Reads the block that follows a PLOTFORMAT line.
  void (*read)(docDocument& doc, TSRY_FILE* file) = nullptr;
  // Writes a PLOTFORMAT line behind `prefix` and its block for each stored default; false
  // when a record could not be written.
  bool (*write)(docDocument& doc, TSRY_FILE* file, const char* prefix) = nullptr;
};
void set_config_graph_formats(const ConfigGraphFormats& access);
const ConfigGraphFormats& config_graph_formats();
