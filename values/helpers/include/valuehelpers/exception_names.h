// Message keys for processor exception codes.
#pragma once

#include <cstdint>

// The message key under which a built-in reports an exception code; never null.
const char* exception_message_key(uint32_t code);
