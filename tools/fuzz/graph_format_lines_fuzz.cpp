// Any bytes as the 2-D graph format block of the legacy body: the first byte chooses the
// generation (oldest, middle, current), the rest are the records, read with and without a PLOT
// node and written back; the first record is also read as the oldest one-line descriptor.
// Must end without a crash, a hang or an out-of-bounds access.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "graphs/d2_graph_format.h"
#include "graphs/graph_defaults.h"
#include "graphs/graph_format_lines.h"
#include "records/record_file.h"
#include "records/record_io.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

constexpr unsigned kVersions[] = {302000000, 302100000, 304020000};

// PLOT(y side, x side) with BIND(upper, lower) two levels down each side.
tree* plot_with_limits() {
  tree* plot = buynode(nw::PLOT);
  for (int side = 0; side < 2; ++side) {
    tree* bind = buynode(nw::BIND);
    bind->hangLeft(buynullo());
    bind->hangRight(buynullo());
    tree* holder = buynode(nw::SEQUENCE);
    holder->hangLeft(bind);
    tree* axis = buynode(nw::SEQUENCE);
    axis->hangLeft(holder);
    if (side == 0) plot->hangLeft(axis);
    else plot->hangRight(axis);
  }
  return plot;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  set_legacy_body_version(kVersions[data[0] % 3]);
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  RecordFilePtr file(new_memory_record_file());
  if (!file) return 0;
  attach_global_to_record_file(file.get(), bytes);
  tree* plot = plot_with_limits();
  for (tree* node : {plot, static_cast<tree*>(nullptr)}) {
    file->position = 0;
    auto format = read_2d_graph_format(file.get(), node);
    if (!format) continue;
    RecordFilePtr out = begun_memory_record_file();
    if (!out || !write_2d_graph_format(out.get(), format.get(), node)) std::abort();
  }
  selltree(plot);

  DocGraphDefaults defaults;
  const std::string first(bytes.substr(0, bytes.find('\n')));
  if (!read_old_plot_descriptor(&defaults, first.c_str())) std::abort();
  reset_legacy_body_version();
  return 0;
}
