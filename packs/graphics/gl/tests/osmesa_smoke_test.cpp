// The OpenGL backend in an off-screen Mesa context: lists built by the builders replay with
// no OpenGL error and draw pixels.
#include <GL/gl.h>
#include <GL/osmesa.h>
#include <gtest/gtest.h>

#include <vector>

#include "gcext/gc_containers.h"
#include "graphics/gl_builders.h"
#include "graphics/replay.h"
#include "graphics/shape_builders.h"
#include "graphics_gl/opengl_backend.h"
#include "testsupport/lambda_engine.h"
#include "testsupport/test_collector.h"
#include "testsupport/value_makers.h"

namespace {

class OsMesa : public ::testing::Test {
 protected:
  void SetUp() override {
    context_ = OSMesaCreateContextExt(OSMESA_RGBA, 16, 0, 0, nullptr);
    ASSERT_NE(context_, nullptr);
    pixels_.assign(64 * 64 * 4, 0);
    ASSERT_TRUE(OSMesaMakeCurrent(context_, pixels_.data(), GL_UNSIGNED_BYTE, 64, 64));
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  void TearDown() override {
    if (context_) OSMesaDestroyContext(context_);
  }
  Anyval* num(double x) { return ts::testing::num(gc_, x); }
  Anyval* var(Anyval* (*f)(XfnCallContext*, int32_t, Anyval**), ts::gc_vector<Anyval*> args) {
    return f(&ctx_, static_cast<int32_t>(args.size()), args.data());
  }
  int lit_pixels() const {
    int n = 0;
    for (size_t k = 0; k < pixels_.size(); k += 4) n += pixels_[k] != 0 || pixels_[k + 1] != 0 || pixels_[k + 2] != 0;
    return n;
  }

  OSMesaContext context_ = nullptr;
  std::vector<unsigned char> pixels_;
  ItsAllocator* gc_ = ts::testing::test_collector();
  ts::testing::LambdaEngine engine_{gc_};
  XfnCallContext ctx_{gc_, &engine_};
};

TEST_F(OsMesa, ImmediateAndArrayDrawingReplayWithoutErrors) {
  // A red triangle (worksheet (x, y, z) goes to OpenGL as (y, z, x)).
  Anyval* l = var(&glColor3_entry, {num(1), num(0), num(0)});
  l = var(&glBegin_entry, {l, num(GL_TRIANGLES)});
  l = glVertex3_entry(&ctx_, l, num(0), num(-0.5), num(-0.5));
  l = glVertex3_entry(&ctx_, l, num(0), num(0.5), num(-0.5));
  l = glVertex3_entry(&ctx_, l, num(0), num(0), num(0.5));
  l = glEnd_entry(&ctx_, l);
  // Arrays: four vertices as a 3 x 4 matrix, drawn by glDrawArrays and glDrawElements.
  Anyval* vertices = reinterpret_cast<Anyval*>(ts::testing::matrix_from_rows(
      gc_, 3, 4, {-0.9, -0.8, -0.8, -0.9, -0.9, -0.9, -0.8, -0.8, 0, 0, 0, 0}, {}));
  l = var(&glVertexPointer_entry, {l, vertices});
  l = var(&glEnableClientState_entry, {l, num(GL_VERTEX_ARRAY)});
  l = glDrawArrays_entry(&ctx_, l, num(GL_QUADS), num(0), num(4));
  Anyval* indices = reinterpret_cast<Anyval*>(ts::testing::matrix_from_rows(gc_, 3, 1, {0, 1, 2}, {}));
  l = glDrawElements_entry(&ctx_, l, num(GL_TRIANGLES), num(3), indices);
  l = glArrayElement_entry(&ctx_, var(&glBegin_entry, {l, num(GL_POINTS)}), num(3));
  l = glEnd_entry(&ctx_, l);
  l = glDisableClientState_entry(&ctx_, l, num(GL_VERTEX_ARRAY));
  l = var(&glPushMatrix_entry, {l});
  l = var(&glRotate_entry, {l, num(10), num(0), num(0), num(1)});
  l = var(&glScale_entry, {l, num(1), num(1), num(1)});
  l = var(&glTranslate_entry, {l, num(0), num(0), num(0)});
  l = glPopMatrix_entry(&ctx_, l);
  ASSERT_TRUE(ts::testing::is_kind(l, GraphicsList)) << ts::testing::error_of(l);

  OpenGlBackend backend;
  std::string reason;
  ASSERT_TRUE(replay_graphics_list(l, backend, &reason)) << reason;
  glFinish();
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  EXPECT_GT(lit_pixels(), 100);
}

// Packed float arrays (Lines, Points with colours) and tessellated polygons with edge flags.
TEST_F(OsMesa, ShapesReplayWithoutErrors) {
  auto rows = [&](int r, int c, const std::vector<double>& by_rows, const std::vector<double>& im = {}) {
    return reinterpret_cast<Anyval*>(ts::testing::matrix_from_rows(gc_, r, c, by_rows, im));
  };
  // Worksheet (x, y, z) reaches OpenGL unchanged for these shapes: rows are x, y, z.
  Anyval* l = var(&Lines_entry, {rows(3, 2, {-0.9, 0.9, -0.9, 0.9, 0, 0})});
  l = var(&Points_entry, {l, rows(6, 2, {0.5, 0.6, 0.5, 0.6, 0, 0, 1, 1, 0, 1, 0, 0})});
  l = var(&Polyline_entry, {l, rows(3, 3, {0, 0.2, 0.4, 0, 0.2, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 1, 1, 1})});
  // A square with a hole (z = 0 in the worksheet: OpenGL's plane y = 0, so lie it in x = 0).
  Anyval* square = rows(7, 4, {0, 0, 0, 0, -0.5, 0.5, 0.5, -0.5, -0.5, -0.5, 0.5, 0.5, 1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1,
                               1, 1, 1, 1, 1});
  l = var(&Polygon_entry, {l, square, num(100130)});
  ASSERT_TRUE(ts::testing::is_kind(l, GraphicsList)) << ts::testing::error_of(l);

  OpenGlBackend backend;
  std::string reason;
  ASSERT_TRUE(replay_graphics_list(l, backend, &reason)) << reason;
  glFinish();
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  EXPECT_GT(lit_pixels(), 100);
}

}  // namespace
