// The head of a user-component file, shared with the scripted-component module.
#pragma once

#include "tsmfile/tsm_file.h"
