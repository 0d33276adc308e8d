// Builds the precompiled header that every test program reuses (see CMakeLists.txt).
