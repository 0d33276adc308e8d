#include "dimension_exponents.h"
