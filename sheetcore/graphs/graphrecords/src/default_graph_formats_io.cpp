#include "graphs/default_graph_formats_io.h"

#include "graphs/graph_defaults.h"
#include "sheetcore/archive.h"

void write_default_graph_formats(tsArchive& ar, const DocGraphDefaults& defaults) {
  ar << static_cast<const tsObject*>(defaults.stored(0));
  ar << static_cast<const tsObject*>(defaults.stored(1));
}

void read_default_graph_formats(tsArchive& ar, DocGraphDefaults& defaults) {
  defaults.clear();
  for (int32_t kind : {0, 1}) {
    std::unique_ptr<graphData> read = read_owned_graph_record(ar, &d2_graph_format::tsclassd2_graph_format);
    defaults.put(kind, std::unique_ptr<d2_graph_format>(static_cast<d2_graph_format*>(read.release())));
  }
}
