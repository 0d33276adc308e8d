// The local and canonical spellings of names live with the document's names.
#pragma once

#include "names/local_names.h"
