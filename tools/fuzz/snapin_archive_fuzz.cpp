// The typed archive of component state: any bytes read as a walk of values, texts and object
// references end in values or a SnapinArchiveError, never a crash or a runaway allocation.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "controlbase/snapin_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  SnapinStream in(std::vector<uint8_t>(data + 1, data + size));
  CSnapinArchive ar(in);
  std::vector<int32_t> objects;
  objects.reserve(64);
  try {
    // The first byte chooses the reading order, two bits a step.
    for (uint32_t code = data[0] | 0x100u; code > 1; code >>= 2) {
      switch (code & 3) {
        case 0: {
          SnapinRect r;
          ar.Read(r);
          break;
        }
        case 1: {
          std::string text;
          ar.Read(text);
          char cut[8];
          ar.Read(cut, sizeof cut);
          break;
        }
        case 2: {
          double d = 0;
          ar.Read(d);
          break;
        }
        default: {
          const void* object = nullptr;
          if (!ar.InMap(object) && objects.size() < objects.capacity()) {
            int32_t v = 0;
            ar.Read(v);
            objects.push_back(v);
            ar.AddMap(&objects.back());
          }
          break;
        }
      }
    }
  } catch (const SnapinArchiveError&) {
  }
  return 0;
}
