#pragma once
#include "values/allocator.h"
#include "values/views.h"
