// The makers of the test module's classes beside the scale control.
#pragma once

#include "platform/unknown.h"

HRESULT create_arith_control(IUnknown* outer, REFIID riid, void** object);
HRESULT create_scale_wizard(IUnknown* outer, REFIID riid, void** object);
HRESULT create_cancelled_wizard(IUnknown* outer, REFIID riid, void** object);
HRESULT create_refusing_wizard(IUnknown* outer, REFIID riid, void** object);
HRESULT create_buddy_scale(IUnknown* outer, REFIID riid, void** object);
HRESULT create_notebook(IUnknown* outer, REFIID riid, void** object);
