// Files of the default graph formats and a 3-D plot data list in every generation the writer
// offers: written into $TS_GRAPH_RECORD_SEEDS_DIR (the fuzz target's seed corpus) or a
// temporary folder, and each read back whole.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "graph_archive_fixture.h"
#include "graphs/default_graph_formats_io.h"
#include "graphs/graph_defaults.h"
#include "graphs/plot_data_records.h"
#include "sheetcore/class_catalogue.h"

namespace {

Bytes seed_file(uint16_t generation, bool filled) {
  DocGraphDefaults defaults;
  d2_graph_format* xy = defaults.get(0);
  std::unique_ptr<threeDgraphData> list;
  if (filled) {
    d2_graph_format* polar = defaults.get(1);
    for (int n = 0; n < kTraceCount; ++n) {
      trace2D& t = xy->get_trace(n);
      t.type = n % 8;
      t.symbol = n % 6;
      t.line_weight = n % 10;
      if (n % 3 == 0) t.name = "trace " + std::to_string(n);
    }
    xy->x_axis.set_label("x");
    xy->x_axis.grid_colour = 0x00FF00FF;
    polar->set_title("polar");
    polar->equal_scales = 1;
    list = threeDgraphData::with_default_records();
  }
  MemoryWriter w(generation);
  write_default_graph_formats(w.ar(), defaults);
  w.ar() << static_cast<const tsObject*>(list.get());
  return w.bytes();
}

TEST(GraphRecordSeeds, EveryGenerationReadsBack) {
  const char* env = std::getenv("TS_GRAPH_RECORD_SEEDS_DIR");
  const std::filesystem::path dir =
      env != nullptr ? std::filesystem::path(env)
                     : std::filesystem::temp_directory_path() /
                           ("graph_record_seeds_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  for (uint16_t g : kWriterGenerations) {
    for (bool filled : {false, true}) {
      const Bytes bytes = seed_file(g, filled);
      const auto path = dir / ((filled ? "filled_" : "fresh_") + std::to_string(g));
      std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                  static_cast<std::streamsize>(bytes.size()));
      std::ifstream in(path, std::ios::binary);
      const Bytes stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      MemoryReader r(stored);
      DocGraphDefaults read;
      read_default_graph_formats(r.ar(), read);
      const std::unique_ptr<graphData> list =
          read_owned_graph_record(r.ar(), &threeDgraphData::tsclassthreeDgraphData);
      EXPECT_NE(read.stored(0), nullptr) << path;
      EXPECT_EQ(read.stored(1) != nullptr, filled) << path;
      EXPECT_EQ(list != nullptr, filled) << path;
    }
  }
  if (env == nullptr) std::filesystem::remove_all(dir);
}

}  // namespace
