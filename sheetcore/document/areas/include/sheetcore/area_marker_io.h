// Reading and writing area markers in the legacy text format. Markers come in pairs: a start
// marker opens an area, and an end marker closes the innermost area still open, so areas nest.
#pragma once

#include <string>
#include <string_view>

class Lock;
class LockBoxList;

// Width of the marker icon and height of the bar, in document units.
inline constexpr int kAreaIconWidth = 16;

// Reads the marker's body record: its bar hangs from its top, where its align point stays; the
// area list gains or closes an area, and a locked record locks it with the record's password
// and stamp. Answers 1.
int read_area_marker(Lock& marker, LockBoxList& list, std::string_view record);
// The body record of a marker; a locked marker never writes its password.
std::string write_area_marker(const Lock& marker, const LockBoxList& list);
// Whether a start marker was read and its end marker is awaited; a reset (each body read
// starts with one, and tests).
bool area_marker_pending();
void reset_area_marker_pairing();
