// The bytes the spreadsheet component reads back: the bridge's reply lines with their blocks of
// cells, and the stored range lists and archive of the component. Any bytes are read or refused,
// never a crash or a runaway allocation.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "spreadsheet/bridge_protocol.h"
#include "spreadsheet/excel_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  spreadsheet::BridgeReply reply;
  if (spreadsheet::parse_bridge_reply(text, reply) && reply.ok) {
    spreadsheet::SheetBlock block;
    if (spreadsheet::decode_block(reply.fields, 0, block)) {
      for (int r = 0; r < block.rows; ++r)
        for (int c = 0; c < block.columns; ++c) (void)spreadsheet::encode_cell(block.at(r, c));
    }
  }
  std::vector<std::string> list;
  spreadsheet::decode_string_list(text, list);
  spreadsheet::ExcelState state;
  bool older = false;
  spreadsheet::read_excel_archive1(std::span(data, size), state, older);
  return 0;
}
