// The closed table of OpenGL entries that command nodes of graphics lists name by code.
// Element 0 of a command node holds the code; 1 marks an extent node and 0 is invalid.
#pragma once

#include <cstdint>

// X(code, name, word kinds): one letter a word: i integer/enumeration, f single-precision
// float bits, p pointer (a nested array).
#define GL_ENTRY_TABLE(X)              \
  X(2, glBegin, "i")                   \
  X(3, glEnd, "")                      \
  X(4, glNewList, "ii")                \
  X(5, glEndList, "")                  \
  X(6, glNormal3f, "fff")              \
  X(7, glColor4f, "ffff")              \
  X(8, glTranslatef, "fff")            \
  X(9, glScalef, "fff")                \
  X(10, glRotatef, "ffff")             \
  X(11, glPushMatrix, "")              \
  X(12, glPopMatrix, "")               \
  X(13, glEdgeFlag, "i")               \
  X(14, glEnable, "i")                 \
  X(15, glDisable, "i")                \
  X(16, glEnableClientState, "i")      \
  X(17, glDisableClientState, "i")     \
  X(18, glVertexPointer, "iiip")       \
  X(19, glNormalPointer, "iip")        \
  X(20, glColorPointer, "iiip")        \
  X(21, glEdgeFlagPointer, "ip")       \
  X(22, glVertex3f, "fff")             \
  X(23, glCallList, "i")               \
  X(24, glArrayElement, "i")           \
  X(25, glDrawArrays, "iii")           \
  X(26, glDrawElements, "iiip")

enum class GlEntry : int32_t {
  invalid = 0,
  extent = 1,
#define GL_ENTRY_ENUM(code, name, kinds) name = code,
  GL_ENTRY_TABLE(GL_ENTRY_ENUM)
#undef GL_ENTRY_ENUM
};

struct GlEntryInfo {
  GlEntry entry;
  const char* name;
  const char* kinds;  // one letter a word
  int words;
};

// The entry of a code; null for codes outside the table (0 and 1 included).
const GlEntryInfo* gl_entry_info(int64_t code);
const GlEntryInfo& gl_entry_info(GlEntry entry);

// OpenGL constants the builders and the replay use.
inline constexpr uint32_t kGlUnsignedInt = 5125;
inline constexpr uint32_t kGlFloat = 5126;
inline constexpr uint32_t kGlDouble = 5130;
inline constexpr uint32_t kGlVertexArray = 32884;
inline constexpr uint32_t kGlNormalArray = 32885;
inline constexpr uint32_t kGlColorArray = 32886;
inline constexpr uint32_t kGlEdgeFlagArray = 32889;
