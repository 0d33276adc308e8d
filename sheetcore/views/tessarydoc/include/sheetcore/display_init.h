// The display values fixed once at start-up: the screen's logical resolution and the grid
// units (a twelfth of an inch: 8 at the platform's 96 dots per inch).
#pragma once

inline constexpr int kScreenLogicalDpi = 96;

// At the platform's logical resolution.
void dInit();
// At the given resolution. A second call changes nothing and reports a warning.
void dInit(int logpixels_x, int logpixels_y);
int screen_logpixels_x();
int screen_logpixels_y();
// Until dInit has run: the values at 96 dots per inch.
int horizontal_grid_unit();
int vertical_grid_unit();
bool display_initialised();
// Back to the state before dInit (tests).
void reset_display_init();
