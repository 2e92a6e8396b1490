// Meshes drawn through OpenGL in a window with a depth buffer (Xvfb and Mesa).
// Set PLONDER_MESH_SHOT=/path/mesh.png to keep a screenshot of a turning, textured cube.
#include <gtest/gtest.h>

#include <cstdlib>

#include "DrawingFixture.h"
#include "MeshFixtures.h"
#include "TestSupport.h"
#include "engine/K3D.h"

using drawing::Frame;
using drawing::Picture;
using drawing::Px;

namespace {

class Scene : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    window = new KWindowGL(true);
    window->setMaxFrameRate(0);
    opened = window->createGameWindow(640, 480, 32, true, "mesh test");
  }
  static void TearDownTestSuite() {
    delete window;
    window = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(opened) << plat::lastWindowError();
    window->setClearColor(0, 0, 0, 1);
    window->setWorldView(0, 0, 0, 1, true);
    KGraphicGL::nuv_glUnbindTexture();
    ASSERT_TRUE(cube.load(dir.write("cube.ase", meshfixture::keywordText(meshfixture::cube(0, 2))).c_str(), 1, false));
  }
  void TearDown() override { EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)); }

  static bool lit(Px p) { return p.r > 60 && p.r == p.g && p.g == p.b; }

  static KWindowGL* window;
  static bool opened;
  testsupport::TempDir dir;
  K3D cube;  // -1..1 on every axis
};
KWindowGL* Scene::window = nullptr;
bool Scene::opened = false;

TEST_F(Scene, PerspectiveMeshLandsAtItsPlaceAndLater2DBlitsLandRight) {
  GLint depthBits = 0;
  glGetIntegerv(GL_DEPTH_BITS, &depthBits);
  EXPECT_GE(depthBits, 16);

  K3D::initK3D(640, 480);
  K3D::beginScene(true, false);
  // The front face is 4 units away: 45 degrees show 2 x 4 x tan(22.5) = 3.31 units over 480
  // pixels, so the face covers 145 pixels on each side of the middle.
  cube.display(0, 0, -5, 0, 0, 0);
  cube.setShadeMode(EShadeMode(2));
  cube.display(0, 1.6f, -5, 0, 0, 0);  // draws nothing
  K3D::endScene();

  std::vector<uint32_t> red = drawing::flatPixels(8, 8, {255, 0, 0});
  Picture mark;
  ASSERT_TRUE(mark.make(red, 8, 8));
  mark.blitRect(0, 0, 8, 8, 600, 440, false, false);
  mark.blitRect(0, 0, 8, 8, 316, 236, false, false);  // over the mesh: no depth test any more

  Frame f;
  EXPECT_TRUE(lit(f.at(320 + 130, 240))) << f.at(450, 240);
  EXPECT_TRUE(lit(f.at(320, 240 - 130))) << f.at(320, 110);
  EXPECT_EQ(f.at(320 + 160, 240), Px{}) << "right of the face";
  EXPECT_EQ(f.at(320, 240 - 160), Px{}) << "above the face (mode 2 drew nothing)";
  EXPECT_EQ(f.at(320, 240), (Px{255, 0, 0}));
  EXPECT_EQ(f.at(603, 443), (Px{255, 0, 0}));
  EXPECT_EQ(f.at(599, 443), Px{});
  EXPECT_EQ(f.at(603, 448), Px{});
}

TEST_F(Scene, DepthTestKeepsTheNearerMesh) {
  std::vector<uint32_t> red = drawing::flatPixels(4, 4, {255, 0, 0});
  Picture texture;
  ASSERT_TRUE(texture.make(red, 4, 4));
  ASSERT_EQ(texture.target, GLenum(GL_TEXTURE_2D));
  K3D near;
  ASSERT_TRUE(near.load(dir.write("near.ase", meshfixture::keywordText(meshfixture::cube(0, 2))).c_str(), 1, false));
  near.setTexture(&texture);

  K3D::initK3D(640, 480);
  K3D::beginScene(true, false);
  near.display(0, 0, -5, 0, 0, 0);
  cube.scale(6, 6, 6);
  cube.display(0, 0, -20, 0, 0, 0);  // larger and behind: shows only around the near one
  K3D::endScene();

  Frame f;
  const Px middle = f.at(320, 240);
  EXPECT_GT(middle.r, 60) << middle;
  EXPECT_EQ(middle.g, 0) << middle;
  EXPECT_TRUE(lit(f.at(320 + 160, 240))) << f.at(480, 240);

  if (const char* shot = std::getenv("PLONDER_MESH_SHOT")) {
    window->setWorldView(0, 0, 0, 1, true);
    std::vector<uint32_t> pattern = drawing::patternPixels(64, 64);
    Picture patterned;
    ASSERT_TRUE(patterned.make(pattern, 64, 64));
    K3D turning;
    ASSERT_TRUE(turning.load(dir.write("t.ase", meshfixture::keywordText(meshfixture::cube(0, 2))).c_str(), 1, false));
    turning.setTexture(&patterned);
    K3D::initK3D(640, 480);
    K3D::beginScene(true, false);
    turning.display(-1.5f, 0, -6, 30, 40, 0);
    turning.setShadeMode(K_SHADE_GOURAUD);
    turning.display(1.5f, 0, -6, -20, 25, 10);
    K3D::endScene();
    patterned.blitRect(0, 0, 64, 64, 10, 10, false, false);
    EXPECT_TRUE(window->saveBackBuffer(shot, 3, 0, 0));
  }
}

TEST_F(Scene, WindowAlignedSceneUsesWindowPixelsAndRectanglePicturesDrawUntextured) {
  // A picture that is not a square power of two is a rectangle texture, which a mesh cannot
  // use: the mesh draws untextured, with no OpenGL error.
  std::vector<uint32_t> pixels = drawing::flatPixels(6, 3, {0, 0, 255});
  Picture rectangle;
  ASSERT_TRUE(rectangle.make(pixels, 6, 3));
  cube.setTexture(&rectangle);
  cube.scale(10, 10, 10);

  K3D::initK3D(640, 480);
  K3D::beginScene(true, true);
  cube.display(100, 50, 0, 0, 0, 0);
  K3D::endScene();

  Frame f;
  EXPECT_TRUE(lit(f.at(100, 50))) << f.at(100, 50);
  EXPECT_TRUE(lit(f.at(91, 41))) << f.at(91, 41);
  EXPECT_EQ(f.at(100, 62), Px{});
  EXPECT_EQ(f.at(112, 50), Px{});
}

}  // namespace
