#include "controlbase/class_generations.h"

#include <cstring>
#include <iterator>

namespace {

struct ClassGeneration {
  CLSID clsid;
  const char* text;
  uint16_t first;
  uint16_t last;
  bool last_of_group;
};

// Grouped by component, oldest class first.
constexpr ClassGeneration kClassGenerations[] = {
    {ts::make_guid("1E011318-07E0-11D0-97E0-00A024CF05D1"), "{1E011318-07E0-11D0-97E0-00A024CF05D1}", 30600, 30600, false},
    {ts::make_guid("39CACD21-3061-11D2-BF66-00104B38A2A3"), "{39CACD21-3061-11D2-BF66-00104B38A2A3}", 30800, 31100, true},
    {ts::make_guid("1E011316-07E0-11D0-97E0-00A024CF05D1"), "{1E011316-07E0-11D0-97E0-00A024CF05D1}", 30600, 30600, false},
    {ts::make_guid("8D9FAF61-2E42-11D2-BF64-00104B38A2A3"), "{8D9FAF61-2E42-11D2-BF64-00104B38A2A3}", 30800, 31100, true},
};
constexpr int kGenerationCount = static_cast<int>(std::size(kClassGenerations));

bool same_class(const CLSID& a, const CLSID& b) { return std::memcmp(&a, &b, sizeof(CLSID)) == 0; }

uint16_t recorded_version(const ClassGeneration& entry, uint16_t version) {
  return version >= entry.first && version <= entry.last ? version : entry.first;
}

}  // namespace

CLSID component_class_in_generation(uint16_t version, const CLSID& clsid) {
  int found = -1;
  for (int i = kGenerationCount - 1; i >= 0 && found < 0; --i)
    if (same_class(kClassGenerations[i].clsid, clsid)) found = i;
  if (found < 0) return CLSID{};
  if (version == kClassGenerations[found].first) return clsid;
  int group_first = found;
  while (group_first > 0 && !kClassGenerations[group_first - 1].last_of_group) --group_first;
  int group_last = found;
  while (!kClassGenerations[group_last].last_of_group && group_last + 1 < kGenerationCount) ++group_last;
  if (version < kClassGenerations[group_first].first || version > kClassGenerations[group_last].last) return CLSID{};
  int in_force = group_first;
  for (int i = group_first; i <= group_last; ++i)
    if (kClassGenerations[i].first <= version) in_force = i;
  return kClassGenerations[in_force].clsid;
}

uint16_t component_object_version(const CLSID& clsid, uint16_t version) {
  for (const ClassGeneration& entry : kClassGenerations)
    if (same_class(entry.clsid, clsid)) return recorded_version(entry, version);
  return version > kNewestComponentGeneration ? kNewestComponentGeneration : version;
}

uint16_t component_object_version(const std::string& class_text, uint16_t version) {
  for (const ClassGeneration& entry : kClassGenerations)
    if (class_text == entry.text) return recorded_version(entry, version);
  return version > kNewestComponentGeneration ? kNewestComponentGeneration : version;
}
