#include "host_link.h"

namespace tsrydll {
namespace {

const TsHostCallbackTable* g_host = nullptr;
void* g_adapter = nullptr;

}  // namespace

const TsHostCallbackTable* host() { return g_host; }
void install_host(const TsHostCallbackTable* table) { g_host = table; }
void* adapter_module() { return g_adapter; }
void set_adapter_module(void* module) { g_adapter = module; }

ItsAllocator* engine_allocator() {
  return g_host ? static_cast<ItsAllocator*>(g_host->allocator()) : nullptr;
}

}  // namespace tsrydll
