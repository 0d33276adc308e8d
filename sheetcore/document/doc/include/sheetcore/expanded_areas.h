// The region list of a generation that holds no collapse bars: every collapsed area goes
// expanded in place, where the expand command would put its regions, and the open document
// is put back exactly as it was once the list is written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class docDocument;
class docRegion;
class Lock;

class RegionsExpandedForWriting {
 public:
  // Moves the regions of every collapsed area (nested ones too) to their expanded places,
  // the regions below a bar down by the height of what it keeps, and gives each area's
  // markers its bar's lock state. A place past 32 bits throws tsSerialException
  // WRITE_FAILED before anything moves.
  explicit RegionsExpandedForWriting(docDocument& doc);
  // Puts every region and marker back.
  ~RegionsExpandedForWriting();
  RegionsExpandedForWriting(const RegionsExpandedForWriting&) = delete;
  RegionsExpandedForWriting& operator=(const RegionsExpandedForWriting&) = delete;

  // The regions to write in reading order, bars replaced by what they keep, slaves left out.
  const std::vector<docRegion*>& regions() const { return regions_; }

 private:
  struct Moved {
    docRegion* region;
    int32_t dy;
  };
  struct MarkerState {
    bool locked = false;
    std::string password, time_stamp, name;
  };
  struct MarkerChange {
    Lock* marker;
    MarkerState expanded, kept;
  };
  static void put(Lock* marker, MarkerState& state);
  static MarkerState state_of(const Lock& marker);

  std::vector<docRegion*> regions_;
  std::vector<Moved> moved_;
  std::vector<MarkerChange> markers_;
};
