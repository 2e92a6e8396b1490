// The mesh loaders and the model building, without OpenGL.
#include "engine/K3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

#include "MeshFixtures.h"
#include "RecordingGraphic.h"
#include "TestSupport.h"
#include "engine/KBatch.h"
#include "engine/KNUV.h"

using meshfixture::Mesh;
using testsupport::MessageRecorder;
using testsupport::TempDir;

namespace {

// Starts inside out, with the low side at 1e9 and the high side at -1e9, so the first vertex
// replaces both sides on each axis. Without vertices it stays inverted and matches no expected
// box.
struct Box {
  float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
};
Box boxOf(const K3D& m) {
  Box b;
  for (const sMeshVertex& v : m.vertices) {
    const float p[3] = {v.x, v.y, v.z};
    for (int k = 0; k < 3; ++k) {
      b.lo[k] = std::min(b.lo[k], p[k]);
      b.hi[k] = std::max(b.hi[k], p[k]);
    }
  }
  return b;
}

// Compares with an absolute tolerance of 1e-5, which suits the single-digit coordinates used here.
// The label matters because a failure is reported at a line inside this helper, not at the
// caller's.
void expectVec(float x, float y, float z, float ex, float ey, float ez, const char* what) {
  EXPECT_NEAR(x, ex, 1e-5f) << what;
  EXPECT_NEAR(y, ey, 1e-5f) << what;
  EXPECT_NEAR(z, ez, 1e-5f) << what;
}

// Two faces sharing the edge from corner 0 to corner 1: normals (0, 0, 1) and (0, 1, 0).
Mesh twoFaces() {
  // Face 0 gives (1, 0, 0) x (0, 1, 0) = (0, 0, 1), and face 1 gives (0, 0, 1) x (1, 0, 0) = (0,
  // 1, 0). The corner order sets the sign: swapping two corners of a face turns its normal round
  // and breaks the expected means.
  Mesh m;
  m.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  m.faces = {{0, 1, 2}, {0, 3, 1}};
  return m;
}

// Writes model files into a temporary folder and collects the messages that the loaders raise. The
// helpers return the path by value, so c_str() on the result holds just until the end of the load
// call it is written in. Writing again under the same name replaces the earlier model, so a test
// that needs two files at once must give them different names.
struct Meshes : ::testing::Test {
  TempDir dir;
  MessageRecorder alerts;
  std::string keyword(const Mesh& m, const std::string& name = "model.ase") {
    return dir.write(name, meshfixture::keywordText(m));
  }
  std::string line(const Mesh& m, const std::string& eol = "\r") {
    return dir.write("model.txt", meshfixture::lineText(m, eol));
  }
};

TEST_F(Meshes, CubesAreCentredOnTheBoxThatHoldsTheOrigin) {
  struct Case {
    float lo, side, expectLo, expectHi;
  } cases[] = {{0, 2, -1, 1}, {1, 2, -0.5f, 1.5f}, {-4, 2, -2, 0}};
  for (const Case& c : cases) {
    // Format 0 is the keyword text read by load, format 1 the line text read by loadMk. Both must
    // put the same cube in the same place.
    for (int format = 0; format < 2; ++format) {
      K3D m;
      const Mesh cube = meshfixture::cube(c.lo, c.side);
      ASSERT_TRUE(format == 0 ? m.load(keyword(cube).c_str(), 1, false) : m.loadMk(line(cube).c_str(), 1, false));
      EXPECT_EQ(m.vertexCount, 8);
      EXPECT_EQ(m.faceCount, 12);
      const Box b = boxOf(m);
      for (int k = 0; k < 3; ++k) {
        EXPECT_FLOAT_EQ(b.lo[k], c.expectLo) << "format " << format << " cube from " << c.lo;
        EXPECT_FLOAT_EQ(b.hi[k], c.expectHi) << "format " << format << " cube from " << c.lo;
      }
    }
  }
  EXPECT_TRUE(alerts.messages.empty());
}

TEST_F(Meshes, KeywordFormatReadsValuesAfterTheIndexAndTurnsVUpsideDown) {
  K3D m;
  Mesh cube = meshfixture::cube(0, 2);
  // Scale 3 turns the cube 0..2 into 0..6, whose middle is 3. Vertex 1 becomes (6, 0, 0) and then
  // (6 - 3, 0 - 3, 0 - 3).
  ASSERT_TRUE(m.load(keyword(cube).c_str(), 3, false));
  // Vertex 1 is (2, 0, 0) scaled by 3 and centred: not the index taken as x.
  expectVec(m.vertices[1].x, m.vertices[1].y, m.vertices[1].z, 3, -3, -3, "vertex 1");
  EXPECT_EQ(m.faces[11].a, 3u);
  EXPECT_EQ(m.faces[11].b, 7u);
  EXPECT_EQ(m.faces[11].c, 5u);
  EXPECT_FLOAT_EQ(m.faces[0].corner[0].u, 0.5f);
  EXPECT_FLOAT_EQ(m.faces[0].corner[0].v, 0.75f);  // 1 - 0.25
  EXPECT_FLOAT_EQ(m.faces[0].corner[1].v, 1);
  EXPECT_FLOAT_EQ(m.faces[0].corner[2].v, 0);
  EXPECT_EQ(m.faces[0].corner[0].reserved[0], 0);

  // A texture-face count that differs from the face count is reported, and loading goes on.
  cube.uvFaces.pop_back();
  // Eleven texture faces are left for twelve faces. Face 10 still gets v = 1 - 0.25, while face 11
  // has no entry and keeps 0, not the 1 that flipping a missing 0 would give.
  K3D short_;
  EXPECT_TRUE(short_.load(keyword(cube).c_str(), 1, false));
  ASSERT_EQ(alerts.messages.size(), 1u);
  EXPECT_EQ(alerts.messages[0].second, "Texture mapping count doesn't match polygon count");
  EXPECT_FLOAT_EQ(short_.faces[10].corner[0].v, 0.75f);
  EXPECT_FLOAT_EQ(short_.faces[11].corner[0].v, 0);
}

// A model with a single face gets its face normal but leaves the vertex normals at zero. The rule
// goes by the number of faces and not by sharing: in the two-face model, corner 2 belongs to one
// face and still receives that face's normal.
TEST_F(Meshes, OneFaceHasNoVertexNormalsAndTwoFacesGiveTheMean) {
  for (int format = 0; format < 2; ++format) {
    Mesh one = twoFaces();
    one.faces.pop_back();
    K3D single;
    ASSERT_TRUE(format == 0 ? single.load(keyword(one).c_str(), 1, false) : single.loadMk(line(one).c_str(), 1, false));
    expectVec(single.faces[0].nx, single.faces[0].ny, single.faces[0].nz, 0, 0, 1, "face normal");
    for (const sMeshVertex& v : single.vertices) expectVec(v.nx, v.ny, v.nz, 0, 0, 0, "no vertex normal");

    K3D two;
    ASSERT_TRUE(format == 0 ? two.load(keyword(twoFaces()).c_str(), 1, false)
                            : two.loadMk(line(twoFaces()).c_str(), 1, false));
    expectVec(two.faces[1].nx, two.faces[1].ny, two.faces[1].nz, 0, 1, 0, "second face");
    // The mean is not brought back to length 1: (0, 0, 1) and (0, 1, 0) add up to (0, 1, 1), and
    // half of that is (0, 0.5, 0.5), about 0.71 long.
    expectVec(two.vertices[0].nx, two.vertices[0].ny, two.vertices[0].nz, 0, 0.5f, 0.5f, "shared corner 0");
    expectVec(two.vertices[1].nx, two.vertices[1].ny, two.vertices[1].nz, 0, 0.5f, 0.5f, "shared corner 1");
    expectVec(two.vertices[2].nx, two.vertices[2].ny, two.vertices[2].nz, 0, 0, 1, "corner of the first face");
    expectVec(two.vertices[3].nx, two.vertices[3].ny, two.vertices[3].nz, 0, 1, 0, "corner of the second face");
    // The first argument is the vertex and the second the face. Vertex 3 is a corner of face 1 but
    // not of face 0, and face 5 does not exist, which must answer false.
    EXPECT_TRUE(two.isTouching(3, 1));
    EXPECT_FALSE(two.isTouching(3, 0));
    EXPECT_FALSE(two.isTouching(0, 5));
  }
}

TEST_F(Meshes, LineFormatTakesCarriageReturnsWithOrWithoutLineFeeds) {
  for (const char* eol : {"\r", "\r\n"}) {
    K3D m;
    // The trace shows the second character of the line end: 0, the string's terminator, for a lone
    // carriage return, and 10 when a line feed follows.
    ASSERT_TRUE(m.loadMk(line(meshfixture::cube(0, 2), eol).c_str(), 2, false)) << "line end " << int(eol[1]);
    EXPECT_EQ(m.vertexCount, 8);
    EXPECT_EQ(m.faceCount, 12);
    // Corner 7 is (2, 2, 2), scaled by 2 and centred; the digits "8" in the preamble are
    // not taken for the count's line.
    expectVec(m.vertices[7].x, m.vertices[7].y, m.vertices[7].z, 2, 2, 2, "corner 7");
    EXPECT_EQ(m.faces[3].a, 5u);
    EXPECT_EQ(m.faces[3].c, 6u);
    EXPECT_EQ(m.faces[3].corner[1].u, 0);
  }
}

// The size follows from the layout: 4 bytes of tag, 260 of texture name and two 4-byte counts make
// the 272-byte header, then come 24 bytes for each vertex and 96 for each face. For the cube that
// is 272 + 192 + 1152 = 1616 bytes.
TEST_F(Meshes, OwnFormatRoundTripsByteForByte) {
  K3D m;
  ASSERT_TRUE(m.load(keyword(meshfixture::cube(1, 2)).c_str(), 1, false));
  std::strcpy(m.textureName, "crate.png");
  const std::string first = dir.file("first.k3d"), second = dir.file("second.k3d");
  ASSERT_TRUE(m.saveK3D(first.c_str()));
  const std::string bytes = testsupport::readFile(first);
  ASSERT_EQ(bytes.size(), 272u + 8 * 24 + 12 * 96);
  EXPECT_EQ(bytes.substr(0, 4), " d3k");
  // The name starts right after the tag and is read up to its terminating zero, so the rest of the
  // 260-byte field plays no part in this comparison.
  EXPECT_EQ(std::string(bytes.c_str() + 4), "crate.png");

  K3D back;
  ASSERT_TRUE(back.loadK3D(first.c_str(), false));
  EXPECT_EQ(back.vertexCount, 8);
  EXPECT_EQ(back.faceCount, 12);
  EXPECT_STREQ(back.textureName, "crate.png");
  // Compares raw memory, so the normals and texture coordinates must come back bit for bit too,
  // not just within a tolerance.
  EXPECT_EQ(std::memcmp(back.vertices.data(), m.vertices.data(), 8 * sizeof(sMeshVertex)), 0);
  EXPECT_EQ(std::memcmp(back.faces.data(), m.faces.data(), 12 * sizeof(sMeshFace)), 0);
  ASSERT_TRUE(back.saveK3D(second.c_str()));
  EXPECT_EQ(testsupport::readFile(second), bytes);

  // A model without data is not written, and a folder that does not exist makes the save return
  // false.
  K3D empty;
  EXPECT_FALSE(empty.saveK3D(dir.file("empty.k3d").c_str()));
  EXPECT_FALSE(m.saveK3D(dir.file("no/such/folder/m.k3d").c_str()));
}

TEST_F(Meshes, DamagedOwnFormatFilesAreRefused) {
  K3D m;
  ASSERT_TRUE(m.load(keyword(meshfixture::cube(0, 2)).c_str(), 1, false));
  const std::string good = dir.file("good.k3d");
  ASSERT_TRUE(m.saveK3D(good.c_str()));
  const std::string bytes = testsupport::readFile(good);

  // The faces start at 272 + 8 * 24 = 464, face 5 at 464 + 480 = 944, and its corner b 4 bytes
  // later. Vertices are numbered 0 to 7, so 8 is the smallest index that must be refused.
  std::string badIndex = bytes;
  badIndex[272 + 8 * 24 + 96 * 5 + 4] = 8;  // face 5's corner b names vertex 8 of 8
  // The vertex count sits at offset 264, lowest byte first. Setting its top byte makes it
  // 0x10000008. At 24 bytes each, that many vertices take more than 6.4 billion bytes, which does
  // not fit in 32 bits, so a size check done in 32-bit arithmetic would be working with a wrapped
  // number.
  std::string hugeCount = bytes;
  hugeCount[264 + 3] = 0x10;  // 268 million vertices in a file of 1.6 kB
  std::string noName(bytes);
  std::memset(&noName[4], 'A', 260);  // a name without its terminating zero
  const struct Case {
    const char* what;
    std::string bytes;
    bool ok;
  } cases[] = {
      {"empty", "", false},
      {"header only", bytes.substr(0, 272), false},
      {"short of the last face", bytes.substr(0, bytes.size() - 1), false},
      {"short header", bytes.substr(0, 100), false},
      {"face index past the vertices", badIndex, false},
      {"vertex count beyond the file", hugeCount, false},
      {"garbage", std::string(2000, '\xA7'), false},
      {"name without its zero", noName, true},
  };
  for (const Case& c : cases) {
    K3D k;
    EXPECT_EQ(k.loadK3D(dir.write("case.k3d", c.bytes).c_str(), false), c.ok) << c.what;
    // A refused file must leave no faces behind, so that code which ignores the result has nothing
    // to walk through.
    if (!c.ok) {
      EXPECT_EQ(k.faceCount, 0) << c.what;
    }
  }
  // The 260 letters fill the whole field. Loading keeps 259 of them and ends the name with a zero,
  // otherwise strlen would run on into the memory behind it.
  K3D named;
  ASSERT_TRUE(named.loadK3D(dir.write("named.k3d", noName).c_str(), false));
  EXPECT_EQ(std::strlen(named.textureName), 259u);
  EXPECT_FALSE(named.loadK3D(dir.file("missing.k3d").c_str(), false));
}

TEST_F(Meshes, DamagedTextFilesAreRefusedWithAMessage) {
  const Mesh cube = meshfixture::cube(0, 2);
  const std::string ase = meshfixture::keywordText(cube);
  const std::string mk = meshfixture::lineText(cube, "\r");
  // Replaces the first match. If the fixture's text changes and the pattern is no longer found,
  // std::string::replace throws, so a case cannot quietly run on an undamaged file.
  auto replaced = [](std::string s, const std::string& from, const std::string& to) {
    return s.replace(s.find(from), from.size(), to);
  };
  const struct Case {
    const char* what;
    bool line;
    std::string text;
    std::string alert;
  } cases[] = {
      {"no vertex count", false, replaced(ase, "*MESH_NUMVERTEX", "*MESH_NUMVERTIX"), "No Vertices"},
      {"no face count", false, replaced(ase, "*MESH_NUMFACES 12", "*MESH_NUMFACES -"), "No faces in this asc"},
      {"no face list", false, replaced(ase, "*MESH_FACE_LIST", "*MESH_FACE_LOST"),
       "no faces node found! (*MESH_FACE_LIST)"},
      {"vertex count beyond the file", false, replaced(ase, "NUMVERTEX 8", "NUMVERTEX 99999999"), "Model file damaged"},
      {"truncated in the vertices", false, ase.substr(0, ase.find("*MESH_VERTEX    5")), "Model file damaged"},
      {"face index past the vertices", false, replaced(ase, "C:    5 AB", "C:    8 AB"), "Model file damaged"},
      {"negative face index", false, replaced(ase, "C:    5 AB", "C:    -1 AB"), "Model file damaged"},
      {"truncated in the faces", false, ase.substr(0, ase.find("*MESH_FACE    6")), "Model file damaged"},
      {"no mesh header", true, replaced(mk, "\"object\" 0 0", "\"thing\" 0 0"), "No Vertices"},
      {"truncated in the vertices", true, mk.substr(0, mk.find("0 2.0000 2.0000 2.0000")), "Model file damaged"},
      {"triangle index past the vertices", true, replaced(mk, "0 3 7 5 0", "0 3 70 5 0"), "Model file damaged"},
      {"vertex count beyond the file", true, replaced(mk, "0 0\r8\r", "0 0\r123456\r"), "Model file damaged"},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so that the last message belongs to this load and not to the one
    // before.
    alerts.messages.clear();
    K3D m;
    const std::string path = dir.write("bad.txt", c.text);
    const bool ok = c.line ? m.loadMk(path.c_str(), 1, false) : m.load(path.c_str(), 1, false);
    EXPECT_FALSE(ok) << c.what;
    EXPECT_EQ(m.faceCount, 0) << c.what;
    // Has to be an ASSERT, because back() on an empty list is undefined.
    ASSERT_FALSE(alerts.messages.empty()) << c.what;
    EXPECT_EQ(alerts.messages.back().second, c.alert) << c.what;
  }

  // Without a triangle count the line format keeps the vertices it read.
  K3D kept;
  // Cuts just behind the carriage return that ends the last vertex line, so the vertex section is
  // complete and the triangle count is the first thing missing.
  const std::string noTriangles = mk.substr(0, mk.find("\r12\r") + 1);
  EXPECT_FALSE(kept.loadMk(dir.write("kept.txt", noTriangles).c_str(), 1, false));
  EXPECT_EQ(kept.vertexCount, 8);
  EXPECT_EQ(kept.faceCount, 0);
  EXPECT_EQ(alerts.messages.back().second, "No faces in this asc");

  alerts.messages.clear();
  const std::string missing = dir.file("missing.ase");
  // Loading into the same model again drops the eight vertices kept above, even though the new
  // file is never opened.
  EXPECT_FALSE(kept.load(missing.c_str(), 1, false));
  EXPECT_EQ(kept.vertexCount, 0);
  ASSERT_EQ(alerts.messages.size(), 1u);
  EXPECT_EQ(alerts.messages[0], std::make_pair(missing, std::string("File not found")));
}

// Cuts each file at every fifth byte, starting from an empty one. A late cut may still load, so
// the test does not say which cuts succeed. It ties success to having faces, and requires the
// faces to name existing vertices.
TEST_F(Meshes, EveryTruncationOfEachFormatLoadsWholeOrNotAtAll) {
  Mesh cube = meshfixture::cube(0, 2);
  cube.bitmap = "crate.png";
  K3D whole;
  ASSERT_TRUE(whole.load(keyword(cube).c_str(), 1, false));
  const std::string own = dir.file("whole.k3d");
  ASSERT_TRUE(whole.saveK3D(own.c_str()));
  const std::string files[3] = {meshfixture::keywordText(cube), meshfixture::lineText(cube, "\r\n"),
                                testsupport::readFile(own)};
  for (int format = 0; format < 3; ++format) {
    const std::string& bytes = files[format];
    for (size_t cut = 0; cut < bytes.size(); cut += 5) {
      const std::string path = dir.write("cut", bytes.substr(0, cut));
      K3D m;
      const bool ok = format == 0   ? m.load(path.c_str(), 1, false)
                      : format == 1 ? m.loadMk(path.c_str(), 1, false)
                                    : m.loadK3D(path.c_str(), false);
      // A load that works has every face on existing vertices.
      EXPECT_EQ(ok, m.faceCount > 0) << "format " << format << " cut at " << cut;
      for (const sMeshFace& f : m.faces) {
        EXPECT_LT(f.a, uint32_t(m.vertexCount));
        EXPECT_LT(std::max(f.b, f.c), uint32_t(m.vertexCount));
      }
    }
  }
}

// The offsets count from the star at 0: "12" is at 5, "-3.5" at 8, the last "7" at 13, and the
// text ends at 14. The extractNext functions return the position just behind the value, which is
// where the next call starts. They return -1 when the value is not closed off before the end,
// since more digits might have followed.
TEST_F(Meshes, ScanningStopsAtTheEndOfTheText) {
  const char text[] = "*KEY 12 -3.5 7";
  const int32_t end = int32_t(std::strlen(text));
  EXPECT_EQ(K3D::findChunk("12", text, 0, end), 5);
  EXPECT_EQ(K3D::findChunk("7", text, 0, end), -1);  // a keyword ending at the end is not found
  // A start of -1 is what a failed search returns, so searches can be chained without a check in
  // between.
  EXPECT_EQ(K3D::findChunk("12", text, -1, end), -1);
  int32_t n = 0;
  float f = 0;
  EXPECT_EQ(K3D::extractNextLongValue(text, 4, end, &n), 7);
  EXPECT_EQ(n, 12);
  EXPECT_EQ(K3D::extractNextFloatValue(text, 7, end, &f), 12);
  EXPECT_FLOAT_EQ(f, -3.5f);
  EXPECT_EQ(K3D::extractNextLongValue(text, 12, end, &n), -1);  // the number runs into the end
  EXPECT_EQ(K3D::extractLongValue("*KEY", text, 0, end), 12);
  // Here -1 means that the keyword is missing, so a caller cannot tell it from a stored value of
  // -1.
  EXPECT_EQ(K3D::extractLongValue("*NONE", text, 0, end), -1);

  // A number of 300 digits is refused as a whole, not cut down to the digits that would fit.
  const std::string longNumber = "*KEY " + std::string(300, '1') + " x";
  EXPECT_EQ(K3D::extractNextLongValue(longNumber.c_str(), 0, int32_t(longNumber.size()), &n), -1);
  EXPECT_EQ(K3D::extractLongValue("*KEY", longNumber.c_str(), 0, int32_t(longNumber.size())), -1);

  // Room for seven characters and the terminating zero. A quote that is never closed must empty
  // the buffer, not leave the result of the call before.
  char name[8];
  const char bitmap[] = "x *BITMAP \"maps\\crate.png\" y";
  K3D::extractString(bitmap, 0, int32_t(std::strlen(bitmap)), name, sizeof name);
  EXPECT_STREQ(name, "maps\\cr");  // cut to the buffer
  const char open[] = "*BITMAP \"never closed";
  K3D::extractString(open, 0, int32_t(std::strlen(open)), name, sizeof name);
  EXPECT_STREQ(name, "");
}

// Only the file name of the stored path counts: "C:\\maps\\" is dropped and crate.png is looked
// for in the model's own folder.
TEST_F(Meshes, TextureIsLoadedBesideTheModelAndOwnedByIt) {
  testsupport::RecordingGraphics pictures;
  pictures.sizeOf["crate.png"] = {64, 64};
  Mesh cube = meshfixture::cube(0, 2);
  cube.bitmap = "C:\\maps\\crate.png";
  const std::string path = keyword(cube, "models/cube.ase");
  auto m = std::unique_ptr<K3D>(KNUV::createK3D());
  ASSERT_TRUE(m->load(path.c_str(), 1, true));
  ASSERT_EQ(pictures.allLoads.size(), 1u);
  EXPECT_EQ(pictures.allLoads[0], dir.path() + "/models/crate.png");
  // Kept as a bare address to ask the recorder about. The next load deletes the picture, so it
  // must not be dereferenced after that.
  KGraphic* owned = m->texture;
  ASSERT_TRUE(m->ownsTexture);

  // Without loadTexture no picture is made; a picture of the caller's is never deleted.
  ASSERT_TRUE(m->load(path.c_str(), 1, false));
  EXPECT_FALSE(pictures.isAlive(owned));
  EXPECT_EQ(pictures.allLoads.size(), 1u);
  KGraphic* mine = KNUV::createKGraphic();
  m->setTexture(mine);
  m->freeModel();
  m.reset();
  EXPECT_TRUE(pictures.isAlive(mine));
  delete mine;

  // A texture that cannot be loaded is reported; the model loads.
  cube.bitmap = "nothing.png";
  K3D missing;
  EXPECT_TRUE(missing.load(keyword(cube, "plain.ase").c_str(), 1, true));
  EXPECT_EQ(pictures.allLoads.back(), dir.path() + "/nothing.png");
  EXPECT_EQ(alerts.messages.back().second, "Could not load texture");
}

// A picture given with setTexture stays the caller's whatever a later load does, also when the
// load makes no texture of its own: the model never deletes it, and the caller's delete is the
// only one.
TEST_F(Meshes, TheCallersTextureOutlivesEveryLoadThatMakesNone) {
  testsupport::RecordingGraphics pictures;
  const Mesh cube = meshfixture::cube(0, 2);  // no "*BITMAP"
  const std::string lineModel = line(cube), keywordModel = keyword(cube);
  // 100 bytes are fewer than the 272-byte header, so this load fails before there is a name to
  // look at.
  const std::string missing = dir.path() + "/none.k3d", shortFile = dir.write("short.k3d", std::string(100, 'x'));
  struct Case {
    const char* what;
    std::function<bool(K3D&)> load;
    bool loads;
  };
  const Case cases[] = {
      {"line format (never a texture)", [&](K3D& m) { return m.loadMk(lineModel.c_str(), 1, true); }, true},
      {"keyword format without a bitmap", [&](K3D& m) { return m.load(keywordModel.c_str(), 1, true); }, true},
      {"own format, no file", [&](K3D& m) { return m.loadK3D(missing.c_str(), true); }, false},
      {"own format, short file", [&](K3D& m) { return m.loadK3D(shortFile.c_str(), true); }, false},
  };
  for (const Case& c : cases) {
    // A new picture for each case, since the one before has been deleted at the end of its pass.
    KGraphic* mine = KNUV::createKGraphic();
    auto m = std::unique_ptr<K3D>(KNUV::createK3D());
    m->setTexture(mine);
    EXPECT_EQ(c.load(*m), c.loads) << c.what;
    EXPECT_EQ(m->texture, mine) << c.what << ": the model goes on using the caller's picture";
    EXPECT_FALSE(m->ownsTexture) << c.what;
    m.reset();
    EXPECT_TRUE(pictures.isAlive(mine)) << c.what << ": the model deleted the caller's picture";
    // Deletes only a picture that still lives, so a failed expectation does not turn into a second
    // delete.
    if (pictures.isAlive(mine)) delete mine;
  }
  EXPECT_EQ(pictures.loadCount(), 0);
}

// Follows calls through the batch to the picture behind it. The recorder makes createKGraphic
// return recording pictures, which is what the static_cast relies on.
TEST(Batch, ForwardsEachBlitToItsPicture) {
  testsupport::RecordingGraphics pictures;
  auto batch = std::unique_ptr<KBatch>(KNUV::createKBatch());
  auto* p = static_cast<testsupport::RecordingGraphic*>(KNUV::createKGraphic());
  for (int size : {0, -5, 1000}) EXPECT_TRUE(batch->allocateBuffer(size));
  batch->blitAlphaRect(0, 0, 16, 16, 1, 1);  // no picture yet: nothing
  batch->beginBatch(p);
  batch->blitAlphaRect(0, 0, 16, 16, 10.9f, 20.2f);
  batch->beginBatch(nullptr);  // keeps p
  // Positions become 16-bit integers: -7.8 is cut to -7, where rounding down would give -8, and
  // 1e9 is held at the limit 32767 and does not wrap round.
  batch->blitAlphaRect(1, 2, 3, 4, -7.8f, 1e9f);
  batch->blitAlphaRectFx(1, 2, 3, 4, 5, 6, 45, 2, 0.5f);
  batch->endBatch();
  // Two and not three: the blit made before beginBatch left no trace.
  ASSERT_EQ(p->alphaRects.size(), 2u);
  const auto& r = p->alphaRects[0];
  EXPECT_EQ(std::vector<float>({r.x1, r.y1, r.x2, r.y2}), std::vector<float>({0, 0, 16, 16}));
  EXPECT_EQ(r.dx, 10);
  EXPECT_EQ(r.dy, 20);
  EXPECT_FALSE(r.flipX || r.flipY);
  EXPECT_EQ(p->alphaRects[1].dx, -7);  // toward zero
  EXPECT_EQ(p->alphaRects[1].dy, 32767);
  ASSERT_EQ(p->blits.size(), 1u);
  const auto& fx = p->blits[0];
  EXPECT_EQ(fx.dx, 5);
  EXPECT_EQ(fx.angle, 45);
  EXPECT_EQ(fx.zoom, 2);
  EXPECT_EQ(fx.alpha, 0.5f);
  EXPECT_FALSE(fx.flipX || fx.flipY);
  EXPECT_EQ(fx.cx, 0);
  EXPECT_EQ(fx.cy, 0);
  batch.reset();
  EXPECT_TRUE(pictures.isAlive(p));  // the batch never deletes its picture
  delete p;
}

}  // namespace
