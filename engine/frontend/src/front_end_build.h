// Which front end this build is: the one for worksheets of engine version 9 (over the legacy
// core) or the current one. Lists take it as their default; tests may choose either.
#pragma once

#ifdef TS_LEGACY_FRONT_END
inline constexpr bool kLegacyFrontEnd = true;
#else
inline constexpr bool kLegacyFrontEnd = false;
#endif
