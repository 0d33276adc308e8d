// Any bytes as an old 3-D plot: the first line is the format line in its 256-byte block (the
// first byte chooses the plain or the oldest upgrade), the rest the data record lines. The line
// is upgraded, sized and counted, the records read and written back. Must end without a crash,
// a hang or a write outside the block.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "graphs/plot3d_data_lines.h"
#include "graphs/plot3d_format_line.h"
#include "graphs/plot_data_records.h"
#include "records/record_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  reset_3d_plot_state();
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const size_t end = bytes.find('\n');
  const std::string first(bytes.substr(0, end));
  const std::string_view rest = end == std::string_view::npos ? "" : bytes.substr(end + 1);

  // The block alone, so a write past it is an overflow the sanitizer sees.
  auto* block = static_cast<char*>(std::malloc(kPlot3DLineSize));
  if (!block) return 0;
  std::memset(block, 0, kPlot3DLineSize);
  std::memcpy(block, first.data(), std::min(first.size(), kPlot3DLineSize - 1));
  if (data[0] & 1) upgrade_oldest_3d_plot_format(block, kPlot3DLineSize);
  const int n = upgrade_3d_plot_format(block, kPlot3DLineSize);
  if (std::strlen(block) >= kPlot3DLineSize) std::abort();

  const GridUnits grid{static_cast<int32_t>(data[0] >> 1), 7};
  int32_t width = 0, height = 0;
  if (read_3d_plot_size(block, kPlot3DLineSize, grid, width, height))
    set_3d_plot_format_size(block, kPlot3DLineSize, width, height, grid);

  RecordFilePtr file(new_memory_record_file());
  auto list = threeDgraphData::with_default_records();
  if (file && list) {
    attach_global_to_record_file(file.get(), rest);
    read_records(file.get(), *list, n);
    if (list->count() > kPlot3DRecordSlots) std::abort();
    update_3d_format_data_count(block, kPlot3DLineSize, list.get());
    RecordFilePtr out = begun_memory_record_file();
    if (out) write_3d_plot_data(out.get(), block, list.get());
  }
  std::free(block);
  reset_3d_plot_state();
  return 0;
}
