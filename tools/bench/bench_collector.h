// The collector of a benchmark program: created once from the collector module the program
// links, and kept for the life of the program. Ends the program when it cannot be created.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "collector/garbage_collector.h"
#include "platform/class_table.h"
#include "platform/unknown.h"
#include "values/allocator.h"

extern "C" HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** object);

inline ItsAllocator* bench_collector() {
  static ItsAllocator* gc = [] {
    ts::ComPtr<IClassFactory> factory;
    void* object = nullptr;
    if (DllGetClassObject(CLSID_GarbageCollector, IClassFactory::iid,
                          reinterpret_cast<void**>(&factory)) != S_OK ||
        factory->CreateInstance(nullptr, ItsAllocator::iid, &object) != S_OK) {
      std::fprintf(stderr, "cannot create the collector object\n");
      std::exit(1);
    }
    return static_cast<ItsAllocator*>(object);
  }();
  return gc;
}
