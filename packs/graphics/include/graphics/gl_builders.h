// The gl* builders of graphics lists and IsGraphicsList: table entries of the graphics pack.
#pragma once

#include <cstdint>

#include "values/allocator.h"
#include "values/views.h"

// Optional graphics argument first (variable argument count).
#define GRAPHICS_VARIABLE_BUILDERS(X) \
  X(glBegin) X(glNewList) X(glNormal3) X(glNormal3v) X(glColor3) X(glColor3v) X(glColor4)   \
  X(glColor4v) X(glTranslate) X(glScale) X(glRotate) X(glPushMatrix) X(glEdgeFlag)           \
  X(glEnableClientState) X(glVertexPointer) X(glNormalPointer) X(glColorPointer)             \
  X(glEdgeFlagPointer) X(tsRotate3v) X(tsTranslate3v) X(glEnable) X(glDisable)
#define GRAPHICS_DECLARE_VARIABLE(name) Anyval* name##_entry(XfnCallContext* ctx, int32_t count, Anyval** args);
GRAPHICS_VARIABLE_BUILDERS(GRAPHICS_DECLARE_VARIABLE)
#undef GRAPHICS_DECLARE_VARIABLE

Anyval* glEnd_entry(XfnCallContext* ctx, Anyval* list);
Anyval* glEndList_entry(XfnCallContext* ctx, Anyval* list);
Anyval* glPopMatrix_entry(XfnCallContext* ctx, Anyval* list);
Anyval* glVertex3_entry(XfnCallContext* ctx, Anyval* list, Anyval* x, Anyval* y, Anyval* z);
Anyval* glVertex3v_entry(XfnCallContext* ctx, Anyval* list, Anyval* vector);
Anyval* glCallList_entry(XfnCallContext* ctx, Anyval* list, Anyval* name);
Anyval* glArrayElement_entry(XfnCallContext* ctx, Anyval* list, Anyval* index);
Anyval* glDisableClientState_entry(XfnCallContext* ctx, Anyval* list, Anyval* state);
Anyval* glDrawArrays_entry(XfnCallContext* ctx, Anyval* list, Anyval* mode, Anyval* first, Anyval* count);
Anyval* glDrawElements_entry(XfnCallContext* ctx, Anyval* list, Anyval* mode, Anyval* count, Anyval* indices);
Anyval* IsGraphicsList_entry(XfnCallContext* ctx, Anyval* x);
