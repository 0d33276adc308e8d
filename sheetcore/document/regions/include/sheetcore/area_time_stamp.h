// The time stamps written on locked areas.
#pragma once

#include <ctime>
#include <string>

// An area marker's stamp: "%a %b %d %X %Y" under the user's locale (from the environment,
// falling back to the classic one), without touching the process's locale.
std::string area_lock_stamp(std::time_t when);
// A collapse bar's stamp: the ctime form without its line break, e.g. "Wed Jun  3 21:49:08 1993".
std::string collapse_bar_stamp(std::time_t when);
