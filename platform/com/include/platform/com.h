// The whole in-process COM stand-in.
#pragma once

#include "platform/bstr.h"
#include "platform/class_table.h"
#include "platform/com_object.h"
#include "platform/com_server.h"
#include "platform/com_types.h"
#include "platform/connection_point.h"
#include "platform/dispatch.h"
#include "platform/error_info.h"
#include "platform/guid.h"
#include "platform/hresult.h"
#include "platform/safearray.h"
#include "platform/stream.h"
#include "platform/task_memory.h"
#include "platform/unknown.h"
#include "platform/variant.h"
