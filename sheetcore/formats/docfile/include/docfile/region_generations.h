// Which regions an older generation can hold. A region it cannot hold is saved as a picture of
// itself, and the save names it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class docRegion;

// Whether the region can be written as itself in the generation: 30600, 30800 and 30900 each
// lack the nodes later generations added; below 30600 (the text generations) every node but a
// component's has a text form, and whether a tree reads back alike is the text writer's own
// check. The text generations hold no locked area marker, neither they nor 30600 a collapse
// bar, and a text region holds only regions the generation can hold. Every other generation
// holds every region.
bool region_fits_generation(const docRegion& region, uint16_t generation);

// "math region at 16, 96": what the user sees of a region in a message.
std::string region_description(const docRegion& region);

// Tells the user which regions were saved as pictures (nothing when there are none).
void warn_regions_saved_as_pictures(const std::vector<std::string>& descriptions);
