// The file components' class rows as a module of their own, for the tests.
#include "fileio/file_components.h"
#include "platform/com_server.h"

namespace {

const std::span<const ts::ClassEntry> kFileTestRows = fileio::file_component_rows();

}  // namespace

TS_COM_SERVER(kFileTestRows)
