// The import's progress and failure lines: debugging output only, on standard error while
// the developer-messages switch is on.
#pragma once

void html_debug(const char* format, ...) __attribute__((format(printf, 1, 2)));
