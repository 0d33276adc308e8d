// The image viewer module's classes and their registration: the type library first, then every
// class with the markers by which containers list them. Results as the registration entry points
// give them: SELFREG_E_TYPELIB when the type library cannot be (un)registered, SELFREG_E_CLASS
// when a class cannot be.
#pragma once

#include <span>

#include "platform/com_server.h"

std::span<const ts::ClassEntry> imageview_classes();

// The type library's keys under HKEY_CLASSES_ROOT\TypeLib; true on success.
bool register_imageview_type_library();
bool unregister_imageview_type_library();

using ImageviewRegistryStep = bool (*)();

// `address`: any address inside the module (its file is registered).
HRESULT register_imageview_module(const void* address,
                                  ImageviewRegistryStep type_library = &register_imageview_type_library);
HRESULT unregister_imageview_module(ImageviewRegistryStep type_library = &unregister_imageview_type_library);
