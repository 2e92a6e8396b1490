// Pictures: texture kinds, decoding files, the colour key, masks, the binding record and the
// setters, drawn under Xvfb and read back from the offscreen frame.
#include "engine/KGraphicGL.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "DrawingFixture.h"
#include "TestSupport.h"
#include "core/Image.h"
#include "core/Tar.h"
#include "core/Writers.h"
#include "engine/KMiscTools.h"
#include "engine/KResource.h"
#include "engine/KResourceArchive.h"
#include "platform/ImageWrite.h"

namespace {

using drawing::Frame;
using drawing::Picture;
using drawing::Px;

// Adds nothing to the shared drawing fixture. It gives these tests a suite name of their own and
// serves as the base of PictureFiles, which puts a folder of fixture files on top.
class Pictures : public drawing::Drawing {};

// Every pixel of the w x h picture drawn 1:1 at (dx, dy), and a ring one pixel wide around
// it still showing the background.
void expectDrawnAt(const Frame& f, int dx, int dy, int w, int h, Px background) {
  // Both loops run from -1 up to and including the size, so a 4 x 4 picture is checked at 6 x 6
  // positions. The extra ring catches a draw that is one pixel too large or shifted by one.
  for (int y = -1; y <= h; ++y)
    for (int x = -1; x <= w; ++x) {
      const bool inside = x >= 0 && y >= 0 && x < w && y < h;
      const Px want = inside ? drawing::patternColour(x, y) : background;
      const int fx = dx + x, fy = dy + y;
      // Ring positions that fall off the frame have no pixel to read. For the 640 x 480 picture
      // drawn at the origin this skips the whole ring.
      if (fx < 0 || fy < 0 || fx >= f.w || fy >= f.h) continue;
      // A fatal assertion in a helper leaves the helper alone, so after a mismatch the calling
      // test goes on with its next case.
      ASSERT_EQ(f.at(fx, fy), want) << "at picture pixel (" << x << ", " << y << ")";
    }
}

TEST_F(Pictures, TextureKindFollowsTheSquarePowerOfTwoRule) {
  // The table pins both edges of the rule. 256 x 128 has powers of two but is not square, and 2 x
  // 2 is square yet still expected as a rectangle texture, so the smallest 2D size lies above 2
  // and is at most 4.
  struct Case {
    int w, h;
    bool twoD;
  } cases[] = {{2, 2, false}, {4, 4, true}, {256, 256, true}, {256, 128, false}, {640, 480, false}, {3, 5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    clear(background);
    Picture& pic = patterned(c.w, c.h);
    EXPECT_EQ(pic.target, uint32_t(c.twoD ? GL_TEXTURE_2D : GL_TEXTURE_RECTANGLE_ARB));
    // The texture has exactly the picture's size, with no padding to a power of two: 640 x 480
    // stays 640 x 480.
    EXPECT_EQ(pic.textureWidth, float(c.w));
    EXPECT_EQ(pic.textureHeight, float(c.h));
    EXPECT_EQ(pic.getWidth(), float(c.w));
    EXPECT_EQ(pic.getHeight(), float(c.h));
    // Small pictures are moved off the origin so that the ring on all four sides lies inside the
    // frame and is really compared. The frame-sized one has to start at 0, 0 to fit.
    const int dx = c.w >= 640 ? 0 : 20, dy = c.h >= 480 ? 0 : 30;
    pic.blitRect(0, 0, float(c.w), float(c.h), int16_t(dx), int16_t(dy), false, false);
    expectDrawnAt(Frame(), dx, dy, c.w, c.h, background);
  }
}

// Fixture files in a folder below the resources folder, named as the game names files.
class PictureFiles : public Pictures {
 protected:
  void SetUp() override {
    Pictures::SetUp();
    // The current path is read two lines further down, so the tools must be initialised before
    // that.
    KMiscTools::initMiscTools();
    dir.reset(testsupport::newResourceDir());
    // Cuts the current path and the separator after it from the folder's path: with "/res" and
    // "/res/tmp1" this leaves "tmp1". It relies on the folder lying below the current path.
    rel = dir->path().substr(std::strlen(KMiscTools::getCurrentPath()) + 1);
  }
  // The absolute path the game would pass for a name relative to the fixture folder.
  std::string gamePath(const std::string& name) const { return KMiscTools::makeFilePath((rel + "\\" + name).c_str()); }
  // Four quadrants of flat colours, so lossy JPEG still reads back close.
  static ag::Image quadrants(int w, int h, bool withAlpha) {
    ag::Image img(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Numbers the quadrants 0 top left, 1 top right, 2 bottom left, 3 bottom right. In a 32 x
        // 16 image, pixel (27, 3) gives 1 + 2 * 0 = 1, the green one.
        const int q = (x >= w / 2) + 2 * (y >= h / 2);
        const ag::RGBA8 cols[4] = {{220, 30, 30, 255}, {30, 200, 40, 255}, {40, 50, 210, 255}, {230, 220, 40, 128}};
        ag::RGBA8 c = cols[q];
        // Just the bottom right colour carries an alpha below 255, so without this switch the
        // image is fully opaque.
        if (!withAlpha) c.a = 255;
        img.set(x, y, c);
      }
    return img;
  }
  static ag::Bytes jpeg(const ag::Image& img) {
    std::vector<unsigned char> out;
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value. The row length passed is w * 4, four bytes per pixel with no gap between
    // rows.
    EXPECT_TRUE(plat::encodeImage(plat::ImageFormat::JPEG, img.px.data(), img.w, img.h, img.w * 4, out));
    return out;
  }
  // Held by pointer because the folder can be made only in SetUp, after the path tools are ready.
  // The fixture owns it for the length of one test.
  std::unique_ptr<testsupport::TempDir> dir;
  std::string rel;
};

// Compares the three colour channels one by one and leaves alpha out. A tolerance of 0 asks for an
// exact match, as the lossless formats do.
void expectNear(Px got, ag::RGBA8 want, int tolerance) {
  EXPECT_NEAR(got.r, want.r, tolerance);
  EXPECT_NEAR(got.g, want.g, tolerance);
  EXPECT_NEAR(got.b, want.b, tolerance);
}

TEST_F(PictureFiles, DecodesTheFourFormatsByName) {
  const ag::Image img = quadrants(32, 16, false);
  struct Case {
    const char* file;   // as written on disk
    const char* asked;  // as the game asks for it
    ag::Bytes bytes;
    // Largest difference allowed per colour channel. JPEG is lossy and gets 12.
    int tolerance;
  } cases[] = {
      {"pic.png", "pic.png", ag::encodePNG(img), 0},
      {"pic.tga", "pic.tga", ag::encodeTGA(img), 0},
      {"pic.bmp", "pic.bmp", ag::encodeBMP24(img), 0},
      {"pic.jpg", "pic.jpg", jpeg(img), 12},
      // Case differs between the name and the file; the decoder is chosen by the lower-cased name.
      {"Gfx/Upper.PNG", "gfx\\upper.png", ag::encodePNG(img), 0},
      {"shout.png", "SHOUT.PNG", ag::encodePNG(img), 0},
      {"shout.tga", "SHOUT.TGA", ag::encodeTGA(img), 0},
      // ".jpg" anywhere in the name means JPEG, whatever the name ends with.
      {"odd.jpg.png", "odd.jpg.png", jpeg(img), 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The cases draw the same image at the same place, so without this a picture that failed to
    // draw would pass on the pixels of the case before it.
    clear(background);
    dir->write(c.file, c.bytes);
    Picture pic;
    ASSERT_TRUE(pic.loadPicture(gamePath(c.asked).c_str(), true, true));
    EXPECT_EQ(pic.getWidth(), 32.f);
    EXPECT_EQ(pic.getHeight(), 16.f);
    pic.setTextureQuality(false);
    pic.blitRect(0, 0, 32, 16, 10, 10, false, false);
    Frame f;
    // Pixels well inside each quadrant (the JPEG's edges blur).
    expectNear(f.at(10 + 4, 10 + 4), img.get(4, 4), c.tolerance);
    // The picture is drawn at (10, 10), so frame pixel (37, 13) shows image pixel (27, 3).
    expectNear(f.at(10 + 27, 10 + 3), img.get(27, 3), c.tolerance);
    expectNear(f.at(10 + 4, 10 + 12), img.get(4, 12), c.tolerance);
    expectNear(f.at(10 + 28, 10 + 12), img.get(28, 12), c.tolerance);
  }
}

// The counterpart of the "odd.jpg.png" case above. The name picks the JPEG decoder, and when that
// fails on PNG data the content is not tried as a second choice.
TEST_F(PictureFiles, APngNamedJpgIsNotDecoded) {
  dir->write("fake.jpg.png", ag::encodePNG(quadrants(8, 8, false)));
  Picture pic;
  EXPECT_FALSE(pic.loadPicture(gamePath("fake.jpg.png").c_str(), true, true));
  EXPECT_EQ(pic.getWidth(), 0.f);
}

TEST_F(PictureFiles, AMissingOrBadFileGivesAnEmptyPictureThatDrawsNothing) {
  dir->write("empty.png", std::string());
  dir->write("junk.png", std::string("not a picture at all"));
  // Forty bytes hold the PNG signature (8) and the complete header chunk (25), then break off 7
  // bytes into the next chunk. The size can therefore be read, but the pixels cannot.
  dir->write("short.png", std::string(reinterpret_cast<const char*>(ag::encodePNG(quadrants(8, 8, false)).data()), 40));
  for (const char* name : {"missing.png", "empty.png", "junk.png", "short.png"}) {
    SCOPED_TRACE(name);
    Picture pic;
    // A picture that held a texture loses it too.
    std::vector<uint32_t> px = drawing::patternPixels(4, 4);
    ASSERT_TRUE(pic.make(px, 4, 4));
    EXPECT_FALSE(pic.loadPicture(gamePath(name).c_str(), true, true));
    EXPECT_EQ(pic.getWidth(), 0.f);
    EXPECT_EQ(pic.getHeight(), 0.f);
    // The four drawing calls go through different methods, and with an empty picture none of them
    // may change a pixel.
    pic.blitRect(0, 0, 4, 4, 0, 0, false, false);
    pic.blitAlphaRectFx(0, 0, 4, 4, 0, 0, 30, 2, 1, false, false, 0, 0);
    pic.stretchAlphaRect(0, 0, 4, 4, 0, 0, 100, 100, 1, 0, false, false);
    pic.blitTiledRect(0, 0, 100, 100, 2, 0);
    const Frame f;
    // Covers the 100 x 100 areas passed to the stretching and tiling calls, with ten pixels to
    // spare on the right and below.
    for (int y = 0; y < 110; ++y)
      for (int x = 0; x < 110; ++x) ASSERT_EQ(f.at(x, y), background);
  }
}

TEST_F(PictureFiles, ATgaFromAnArchiveEntryDecodes) {
  const ag::Image img = quadrants(16, 8, true);
  // The loader looks archive entries up in lower case, so the entry's folder must be lowered too,
  // in case the temporary folder's name has capitals. The cast keeps std::tolower within its
  // defined range for bytes above 127.
  std::string lowered = rel;
  for (char& ch : lowered) ch = char(std::tolower(static_cast<unsigned char>(ch)));
  ag::TarWriter tar;
  ASSERT_TRUE(tar.add(lowered + "/gfx/entry.tga", ag::encodeTGA(img)));
  const std::string archive = dir->write("pictures.dat", tar.finish());
  ASSERT_EQ(KResource::addArchive(archive.c_str()), uint32_t(K_RES_OK));
  // The archive just added sits at the end of the list, which is reached through the head's prev
  // link. It is fetched at once, before another one could be added behind it, and kept for the
  // clean-up below.
  KResource* added = static_cast<KResource*>(KResource::_lArchives.prev);

  Picture pic;
  // No such plain file exists; the name reaches the archive in lower case.
  EXPECT_TRUE(pic.loadPicture(gamePath("GFX\\Entry.tga").c_str(), true, true));
  EXPECT_EQ(pic.getWidth(), 16.f);
  pic.setTextureQuality(false);
  pic.blitRect(0, 0, 16, 8, 0, 0, false, false);
  const Frame f;
  expectNear(f.at(2, 2), img.get(2, 2), 0);
  expectNear(f.at(13, 2), img.get(13, 2), 0);
  expectNear(f.at(2, 6), img.get(2, 6), 0);

  // Unlinked before it is deleted, so the shared list does not keep a dangling pointer for later
  // tests. The checks above are EXPECT so that a failed one still gets here.
  KResource::_lArchives.remove(added);
  delete added;
}

TEST_F(PictureFiles, ColourKeyMakesMagentaTransparentOnlyWithAlpha) {
  ag::Image img(8, 8);
  // Both halves are written with alpha 255, so where the left half turns transparent, it is the
  // key that did it.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) img.set(x, y, x < 4 ? ag::RGBA8{255, 0, 255, 255} : ag::RGBA8{10, 20, 200, 255});
  const ag::Bytes png = ag::encodePNG(img, false);
  dir->write("keyed.png", png);
  dir->write("keyed.tga", ag::encodeTGA(img));
  for (const char* name : {"keyed.png", "keyed.tga"}) {
    for (bool alpha : {true, false}) {
      SCOPED_TRACE(testing::Message() << name << (alpha ? " with alpha" : " without alpha"));
      // A green that occurs in neither half of the picture, so a background pixel showing through
      // cannot be mistaken for a drawn one.
      background = {0, 90, 0};
      clear(background);
      Picture pic;
      // Set before loading, because the key is applied while the picture is built. The array test
      // at the end shows this on the caller's own words.
      pic.setColorKey(true, 255, 0, 255);
      ASSERT_TRUE(pic.loadPicture(gamePath(name).c_str(), true, alpha));
      pic.blitAlphaRect(0, 0, 8, 8, 0, 0, false, false);
      const Frame f;
      // With the alpha argument false the key has no effect, although it is switched on, and
      // magenta is drawn as an ordinary colour.
      EXPECT_EQ(f.at(1, 1), alpha ? background : (Px{255, 0, 255}));
      EXPECT_EQ(f.at(6, 6), (Px{10, 20, 200}));
    }
  }
}

TEST_F(PictureFiles, MaskGivesTheAlphaOnlyWhenItHasThePicturesSize) {
  // The 8 x 8 mask fits the picture, while the 4 x 2 one does not and has to be ignored.
  ag::Image picture(8, 8), sameSize(8, 8), otherSize(4, 2);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      picture.set(x, y, {200, 100, 50, 255});
      // The mask's blue byte is the alpha: the left half clear, the right half opaque.
      sameSize.set(x, y, {9, 9, uint8_t(x < 4 ? 0 : 255), 255});
    }
  dir->write("pic.png", ag::encodePNG(picture));
  dir->write("mask.png", ag::encodePNG(sameSize));
  dir->write("small.png", ag::encodePNG(otherSize));

  Picture masked;
  EXPECT_TRUE(masked.loadPictureWithMask(gamePath("pic.png").c_str(), gamePath("mask.png").c_str(), true));
  masked.blitAlphaRect(0, 0, 8, 8, 0, 0, false, false);
  Frame f;
  EXPECT_EQ(f.at(1, 1), background);
  EXPECT_EQ(f.at(6, 1), (Px{200, 100, 50}));

  clear(background);
  Picture unmasked;
  // A mask of the wrong size is no failure: the load succeeds and the picture keeps its own opaque
  // alpha.
  EXPECT_TRUE(unmasked.loadPictureWithMask(gamePath("pic.png").c_str(), gamePath("small.png").c_str(), true));
  unmasked.blitAlphaRect(0, 0, 8, 8, 0, 0, false, false);
  // A Frame is a snapshot taken when it is built, so the new drawing shows up only in a new one.
  f = Frame();
  EXPECT_EQ(f.at(1, 1), (Px{200, 100, 50}));

  Picture failed;
  // The mask exists here, but without the picture itself the load fails and leaves the object
  // empty.
  EXPECT_FALSE(failed.loadPictureWithMask(gamePath("nothing.png").c_str(), gamePath("mask.png").c_str(), true));
  EXPECT_EQ(failed.getWidth(), 0.f);
}

TEST_F(PictureFiles, LoadFromMemoryChoosesTheDecoderByTheNameAsGiven) {
  const ag::Image img = quadrants(8, 4, false);
  const ag::Bytes tga = ag::encodeTGA(img);
  Picture pic;
  EXPECT_TRUE(pic.loadPictureFromPtr("x.tga", tga.data(), uint32_t(tga.size()), true, true));
  EXPECT_EQ(pic.getWidth(), 8.f);
  // Not lower-cased: an upper-case ".TGA" leaves the content to decide, and TGA has no signature.
  EXPECT_FALSE(pic.loadPictureFromPtr("X.TGA", tga.data(), uint32_t(tga.size()), true, true));
  // The picture held an 8 x 4 texture from the load before. A failed load drops it instead of
  // keeping the old image.
  EXPECT_EQ(pic.getWidth(), 0.f);
  const ag::Bytes bmp = ag::encodeBMP24(img);
  // The name has no known extension, so the decoder is found from the content: a BMP starts with
  // its own signature, which a TGA lacks.
  EXPECT_TRUE(pic.loadPictureFromPtr("any name", bmp.data(), uint32_t(bmp.size()), false, false));
  EXPECT_FALSE(pic.loadPictureFromPtr("x.png", nullptr, 0, true, true));
}

TEST_F(PictureFiles, PicturesBeyondTheDriversLimitAreRefused) {
  GLint limit = 0;
  // Asked of the driver, so the test fits whatever machine it runs on. A picture of limit + 1 by 1
  // is not square and therefore falls under the rectangle texture limit.
  glGetIntegerv(GL_MAX_RECTANGLE_TEXTURE_SIZE_ARB, &limit);
  ASSERT_GT(limit, 0);
  dir->write("wide.png", ag::encodePNG(ag::Image(limit + 1, 1)));
  Picture pic;
  EXPECT_FALSE(pic.loadPicture(gamePath("wide.png").c_str(), true, true));
  EXPECT_EQ(pic.getWidth(), 0.f);
  std::vector<uint32_t> px(size_t(limit) + 1, 0x11223344u);
  EXPECT_FALSE(pic.makePictureFromArray(px.data(), limit + 1, 1, true, false));
  EXPECT_EQ(pic.getWidth(), 0.f);
  // The refused array comes back with its words unchanged.
  EXPECT_EQ(px[0], 0x11223344u);

  // A header that lies about its size is refused before decoding (the pixel count of this one
  // overflows 32 bits inside the TGA decoder).
  ag::Bytes liar = ag::encodeTGA(quadrants(8, 4, true));
  // Bytes 12 to 15 of a TGA header are width and height, low byte first. They become 0xFFFF =
  // 65535 and 0x8001 = 32769, whose product 2147516415 is just above the largest signed 32-bit
  // value, 2147483647.
  liar[12] = liar[13] = 0xFF;
  liar[14] = 0x01;
  liar[15] = 0x80;
  EXPECT_FALSE(pic.loadPictureFromPtr("shirt.tga", liar.data(), uint32_t(liar.size()), true, true));
  EXPECT_EQ(pic.getWidth(), 0.f);
}

TEST_F(PictureFiles, PlainFileReadersReadAndAlert) {
  // Collects the alerts as pairs of strings while it is in scope. The list grows over the whole
  // test, so the counts below are running totals.
  testsupport::MessageRecorder messages;
  dir->write("raw.bin", std::string("pihsDATA"));
  dir->write("zero.bin", std::string());
  Picture pic;
  size_t size = 0;
  // The file has eight bytes but four come back: the leading "pihs" is taken off and the reported
  // size is that of the rest.
  unsigned char* data = pic.LoadTGA(gamePath("raw.bin").c_str(), &size);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data), size), "DATA");
  // The reader hands over a buffer made with new[], and the caller has to free it.
  delete[] data;
  // A missing file returns null silently, whereas an existing file of zero length returns null and
  // raises an alert.
  EXPECT_EQ(pic.LoadTGA(gamePath("absent.bin").c_str()), nullptr);
  EXPECT_TRUE(messages.messages.empty());
  EXPECT_EQ(pic.LoadTGA(gamePath("zero.bin").c_str()), nullptr);
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].second, "file is 0 byte");

  // Decoding straight into the offscreen buffer: nothing becomes a texture.
  dir->write("direct.tga", ag::encodeTGA(quadrants(4, 4, false)));
  EXPECT_TRUE(pic.LoadQuicktimeBitmap(gamePath("direct.tga").c_str()));
  // Releases the decoded buffer, which the successful call leaves behind for the caller to drop.
  pic.QTDeleteBitmap();
  EXPECT_EQ(pic.getWidth(), 0.f);
  EXPECT_FALSE(pic.LoadQuicktimeBitmap(gamePath("raw.bin").c_str()));
  ASSERT_EQ(messages.messages.size(), 2u);
  EXPECT_EQ(messages.messages[1].second, "erreur");
  EXPECT_EQ(messages.messages[1].first, "Impossible to load graphic file : " + gamePath("raw.bin"));
}

// A rectangle texture left enabled would take precedence over the 2D texture bound after it.
TEST_F(Pictures, A2DPictureAfterARectangleOneDrawsItsOwnColour) {
  // By the size rule tested above, 3 x 5 becomes a rectangle texture and 4 x 4 a 2D one.
  std::vector<uint32_t> red = drawing::flatPixels(3, 5, {200, 0, 0});
  std::vector<uint32_t> green = drawing::flatPixels(4, 4, {0, 200, 0});
  Picture rect, square, later;
  ASSERT_TRUE(rect.make(red, 3, 5));
  ASSERT_TRUE(square.make(green, 4, 4));

  rect.blitRect(0, 0, 3, 5, 0, 0, false, false);
  square.blitRect(0, 0, 4, 4, 10, 0, false, false);
  // Built right after a rectangle draw, then drawn without another bind in between.
  rect.blitRect(0, 0, 3, 5, 20, 0, false, false);
  ASSERT_TRUE(later.make(green, 4, 4));
  later.blitRect(0, 0, 4, 4, 30, 0, false, false);
  // A capture into a 2D texture after a rectangle draw.
  rect.blitRect(0, 0, 3, 5, 40, 0, false, false);
  // Without rectangle support the capture has to go into a 2D texture. The setting is put back
  // right after the grab, since this fixture does not reset it on its own.
  window->setRectangleTexCap(false);
  Picture grabbed;
  ASSERT_TRUE(grabbed.grabBackBuffer(nullptr));
  window->setRectangleTexCap(true);
  EXPECT_EQ(grabbed.target, uint32_t(GL_TEXTURE_2D));
  // The source is given by its left, top, right and bottom edges, not by a size. Columns 10 to 13
  // of the capture hold the green square drawn earlier at x = 10.
  grabbed.blitRect(10, 0, 14, 4, 50, 0, false, false);

  const Frame f;
  EXPECT_EQ(f.at(1, 1), (Px{200, 0, 0}));
  EXPECT_EQ(f.at(11, 1), (Px{0, 200, 0}));
  EXPECT_EQ(f.at(31, 1), (Px{0, 200, 0}));
  EXPECT_EQ(f.at(51, 1), (Px{0, 200, 0}));
  // The last draw used a 2D texture, so that target must be on and the rectangle one off.
  GLboolean twoD = glIsEnabled(GL_TEXTURE_2D), rectangle = glIsEnabled(GL_TEXTURE_RECTANGLE_ARB);
  EXPECT_TRUE(twoD);
  EXPECT_FALSE(rectangle);
}

TEST_F(Pictures, TheBindingRecordNamesTheTextureReallyBound) {
  Picture& first = patterned(4, 4);
  Picture& second = patterned(8, 8);
  first.blitRect(0, 0, 4, 4, 0, 0, false, false);
  EXPECT_EQ(KGraphicGL::_oldBindedText, int32_t(first.textureName()));
  second.blitRect(0, 0, 8, 8, 10, 0, false, false);
  EXPECT_EQ(KGraphicGL::_oldBindedText, int32_t(second.textureName()));
  window->flipBackBuffer(false, false);
  // A flip resets the record to a value that is no texture's, different from the -1 left by
  // freeing. The next draw therefore has to bind again, even for the same picture.
  EXPECT_EQ(KGraphicGL::_oldBindedText, -37);
  clear(background);
  second.blitRect(0, 0, 8, 8, 10, 0, false, false);
  EXPECT_EQ(KGraphicGL::_oldBindedText, int32_t(second.textureName()));
  GLint bound = 0;
  // Asks OpenGL itself, because the record alone could agree with the picture while another
  // texture is bound.
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(GLuint(bound), second.textureName());

  // Freeing the bound picture forgets the record; freeing another leaves it.
  first.freePicture();
  EXPECT_EQ(KGraphicGL::_oldBindedText, int32_t(second.textureName()));
  second.freePicture();
  EXPECT_EQ(KGraphicGL::_oldBindedText, -1);
}

TEST_F(Pictures, SettersOnEmptyOrFreedPicturesOnlyRecord) {
  std::vector<uint32_t> px = drawing::patternPixels(4, 4);
  Picture shown, empty, freed;
  ASSERT_TRUE(shown.make(px, 4, 4));
  ASSERT_TRUE(freed.make(px, 4, 4));
  freed.freePicture();
  // Leaves this picture's texture bound, so a setter that wrote to the current binding by mistake
  // would change its filter from GL_NEAREST.
  shown.blitRect(0, 0, 4, 4, 0, 0, false, false);

  // Neither may touch the texture that is bound now (nor a deleted name).
  empty.setTextureQuality(true);
  empty.allowTextureWrap(true);
  freed.setTextureQuality(true);
  freed.allowTextureWrap(true);
  EXPECT_EQ(shown.magFilter(), GL_NEAREST);
  EXPECT_TRUE(empty.quality);
  EXPECT_TRUE(empty.wrap);

  // The recorded settings reach the next texture.
  ASSERT_TRUE(empty.makePictureFromArray(px.data(), 4, 4, true, false));
  EXPECT_EQ(empty.magFilter(), GL_LINEAR);
  GLint wrapS = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
  EXPECT_EQ(wrapS, GL_CLAMP);  // array pictures clamp until asked again
  empty.allowTextureWrap(true);
  // The query reads whatever texture is bound, so the picture must be selected first.
  empty.selectTexture();
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
  EXPECT_EQ(wrapS, GL_REPEAT);

  // A rectangle texture keeps clamping (repeat on it is an OpenGL error, caught in TearDown).
  Picture& rect = patterned(6, 3);
  rect.allowTextureWrap(true);
  // The wish is still recorded, though the texture does not take it on.
  EXPECT_TRUE(rect.wrap);
}

TEST_F(Pictures, QualityIsPerPicture) {
  Picture& a = patterned(4, 4);
  Picture& b = patterned(4, 4);
  a.setTextureQuality(true);
  EXPECT_EQ(a.magFilter(), GL_LINEAR);
  // Two pictures of equal size have separate textures, so smoothing one must leave the other
  // alone.
  EXPECT_EQ(b.magFilter(), GL_NEAREST);
}

TEST_F(Pictures, BlitColourIsClampedAndTurnsTintingOn) {
  Picture pic;
  EXPECT_FALSE(pic.tintOn);
  // 2 is cut to 1 and -1 is raised to 0, while values already between 0 and 1 pass through
  // unchanged.
  pic.setBlitColor(2, -1, 0.5f, 1);
  EXPECT_TRUE(pic.tintOn);
  EXPECT_EQ(pic.blitColor[0], 1.f);
  EXPECT_EQ(pic.blitColor[1], 0.f);
  EXPECT_EQ(pic.blitColor[2], 0.5f);
  EXPECT_EQ(pic.blitColor[3], 1.f);
}

TEST_F(Pictures, ArrayPicturesKeepTheirSizeWhenMadeAgain) {
  std::vector<uint32_t> a = drawing::patternPixels(64, 32), b = drawing::patternPixels(16, 16);
  Picture pic;
  ASSERT_TRUE(pic.makePictureFromArray(a.data(), 64, 32, true, false));
  EXPECT_EQ(pic.getWidth(), 64.f);
  // Going from 64 x 32 to 16 x 16 changes the texture kind as well as the size, so nothing of the
  // first texture may carry over.
  ASSERT_TRUE(pic.makePictureFromArray(b.data(), 16, 16, false, false));
  EXPECT_EQ(pic.getWidth(), 16.f);
  EXPECT_EQ(pic.getHeight(), 16.f);
  EXPECT_EQ(pic.target, uint32_t(GL_TEXTURE_2D));
  // The picture keeps the caller's pointer instead of a copy, so the array must stay alive for as
  // long as it may be polled again.
  EXPECT_EQ(pic.array, b.data());
  // Refusals change nothing.
  EXPECT_FALSE(pic.makePictureFromArray(nullptr, 4, 4, true, false));
  EXPECT_FALSE(pic.makePictureFromArray(a.data(), 0, 4, true, false));
  // Unlike a failed file load, a null array or a zero width is turned down before the present
  // texture is touched.
  EXPECT_EQ(pic.getWidth(), 16.f);
}

TEST_F(Pictures, ColourKeyZeroesArrayWordsInPlace) {
  // The first two words differ just in the top byte and both match, so alpha plays no part in the
  // comparison. The third has green 1 instead of 0 and must survive, which shows that the match is
  // exact. Matching words become 0 as a whole, alpha included.
  std::vector<uint32_t> px = {0xFFFF00FFu, 0x00FF00FFu, 0xFFFF01FFu, 0xFF123456u};
  Picture pic;
  pic.setColorKey(true, 255, 0, 255);
  ASSERT_TRUE(pic.makePictureFromArray(px.data(), 2, 2, true, false));
  EXPECT_EQ(px[0], 0u);
  EXPECT_EQ(px[1], 0u);
  EXPECT_EQ(px[2], 0xFFFF01FFu);
  EXPECT_EQ(px[3], 0xFF123456u);
}

}  // namespace
