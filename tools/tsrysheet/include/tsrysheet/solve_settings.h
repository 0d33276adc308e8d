// The solver settings of a worksheet's solve blocks that an old generation cannot hold.
#pragma once

class docDocument;

namespace tsrysheet {

// The option word every solve block read from a generation 30600 worksheet gets (the fixed
// Levenberg-Marquardt method): that generation stores no solver settings.
inline constexpr unsigned kOldSolveOptions = 0x1004;

// The solve blocks (their Find, Minimize, Maximize or MinErr) whose solver settings differ
// from those a generation 30600 worksheet gives them back.
int solve_blocks_with_own_settings(docDocument& doc);

}  // namespace tsrysheet
