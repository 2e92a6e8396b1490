/*
 * Checks how picture buffers load, place and share their pictures, and how a store keeps them by
 * name. A recording graphic stands in for the real one, so a test loads a picture, changes the
 * buffer's settings, draws, and reads the arguments back from the last recorded blit. The later
 * tests follow ownership: a buffer that loaded its picture frees it, while one marked m_isref
 * borrows it and must leave it alone. The store builds on the same rule, giving out buffers that
 * others clone or share.
 */
#include "framework/CBlitbuf.h"

#include <gtest/gtest.h>

#include "RecordingGraphic.h"
#include "engine/KMiscTools.h"
#include "framework/CBBShared.h"

using testsupport::RecordingGraphic;
using testsupport::RecordingGraphics;

namespace {

// Sizes are registered by bare file name and before any load. A name that is not listed here acts
// as a missing file and loads as 0 by 0.
struct Blitbufs : ::testing::Test {
  Blitbufs() {
    pictures.sizeOf["pic.png"] = {100, 50};
    pictures.sizeOf["menu.png"] = {640, 480};
  }
  // The cast is unchecked: it holds as long as the pictures come from the recording factory. A
  // buffer without a picture gives null.
  static RecordingGraphic* recorded(const CBlitbuf& b) { return static_cast<RecordingGraphic*>(b.m_graphic); }
  // Needs at least one draw before it, since back() on an empty list is undefined. The result
  // refers into the recording, so a test that draws again should copy it or ask anew.
  static const RecordingGraphic::Blit& lastBlit(const CBlitbuf& b) { return recorded(b)->blits.back(); }
  RecordingGraphics pictures;
};

TEST_F(Blitbufs, LoadKeysOutMagentaAndTakesTheWholePicture) {
  CBlitbuf b;
  EXPECT_TRUE(b.Load("data\\gfx\\pic.png"));
  RecordingGraphic* g = recorded(b);
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(g->colorKeyOn);
  EXPECT_EQ(std::vector<int>(g->colorKey, g->colorKey + 3), (std::vector<int>{255, 0, 255}));
  EXPECT_TRUE(g->hiQuality);
  EXPECT_TRUE(g->hasAlpha);
  ASSERT_EQ(g->loads.size(), 1u);
  const std::string& path = g->loads[0];
  // The last 17 characters are exactly "/data/gfx/pic.png": the path to load has forward slashes
  // and a folder in front, while m_filename keeps the name as the caller gave it.
  EXPECT_EQ(path.substr(path.size() - 17), "/data/gfx/pic.png");
  EXPECT_EQ(b.m_filename, "data\\gfx\\pic.png");
  EXPECT_EQ(b.m_width, 100);
  EXPECT_EQ(b.m_height, 50);
  EXPECT_FALSE(b.m_isref);

  // A missing file still succeeds, with an empty rectangle.
  CBlitbuf missing;
  EXPECT_TRUE(missing.Load("data\\gfx\\nothere.png"));
  EXPECT_EQ(missing.m_width, 0);
  EXPECT_EQ(missing.m_height, 0);

  // Without a picture nothing is drawn and nothing breaks.
  CBlitbuf empty;
  empty.Draw(1, 2);
  empty.DrawExactCoordinates(1, 2);
  empty.Draw(1, 2, 3, 4, 5, 6);
}

TEST_F(Blitbufs, DrawPositions) {
  struct Case {
    float zoom;
    bool fromCenter;
    // With fromCenter the position passes through unchanged. Without it the corner stays put while
    // the picture grows, so half the size is taken off and half the zoomed size added: at zoom
    // 0.5, x is 10 - 50 + 25 = -15. Results are then limited to 16 bits: -70000 - 50 + 100 =
    // -69950 becomes INT16_MIN.
    int x, y, dx, dy;
  } cases[] = {
      // clang-format off
      {1, true, 10, 10, 10, 10},  {1, false, 10, 10, 10, 10},     {2, true, 10, 10, 10, 10},
      {2, false, 10, 10, 60, 35},  // 10 - 50 + 100, 10 - 25 + 50
      {0.5f, false, 10, 10, -15, -2},  // -2.5 drops its fraction toward zero
      {2, false, -70000, 40000, INT16_MIN, INT16_MAX},  // far off stays far off
      // clang-format on
  };
  CBlitbuf b;
  b.Load("pic.png");
  for (const Case& c : cases) {
    b.m_zoom = c.zoom;
    b.m_scalefromcenter = c.fromCenter;
    b.Draw(c.x, c.y);
    const auto& blit = lastBlit(b);
    EXPECT_EQ(blit.dx, c.dx) << c.zoom << " " << c.fromCenter << " " << c.x;
    EXPECT_EQ(blit.dy, c.dy) << c.zoom << " " << c.fromCenter << " " << c.y;
    EXPECT_EQ(blit.zoom, c.zoom);
  }
}

TEST_F(Blitbufs, DrawPassesTheRectangleAndSettings) {
  CBlitbuf b;
  b.Load("pic.png");
  // Takes x, y, width and height, while the blit records two corners: 10 + 20 = 30 and 5 + 30 =
  // 35.
  b.CutOffSubBlitbuf(10, 5, 20, 30);
  b.m_angle = 45;
  b.m_blend = 0.5f;
  b.m_flipx = true;
  b.m_centerx = 3;
  b.m_centery = -4;
  b.m_alphamode = 0;
  b.Draw(7, 8);
  // A copy, not a reference, because the variable is filled again after the second draw.
  auto blit = lastBlit(b);
  EXPECT_EQ(std::vector<float>({blit.x1, blit.y1, blit.x2, blit.y2}), std::vector<float>({10, 5, 30, 35}));
  EXPECT_EQ(blit.angle, 45);
  EXPECT_EQ(blit.alpha, 0.5f);
  EXPECT_TRUE(blit.flipX);
  EXPECT_FALSE(blit.flipY);
  EXPECT_EQ(blit.cx, 3);
  EXPECT_EQ(blit.cy, -4);
  EXPECT_FALSE(blit.alphaMode);

  // The explicit-rectangle draw has no flips and no centre offset.
  b.m_alphamode = 1;
  // Target (1, 2), source corner (4, 6), size 8 by 10, so the far corner is (12, 16). The flip and
  // centre set above are still on the buffer, which shows that this draw ignores them, while the
  // alpha mode does carry over.
  b.Draw(1, 2, 4, 6, 8, 10);
  blit = lastBlit(b);
  EXPECT_EQ(std::vector<float>({blit.x1, blit.y1, blit.x2, blit.y2}), std::vector<float>({4, 6, 12, 16}));
  EXPECT_EQ(blit.dx, 1);
  EXPECT_FALSE(blit.flipX);
  EXPECT_EQ(blit.cx, 0);
  EXPECT_TRUE(blit.alphaMode);
}

TEST_F(Blitbufs, CentredAndExactDraws) {
  CBlitbuf b;
  b.Load("menu.png");
  // Half of the spare room on each side: (800 - 640) / 2 = 80 and (600 - 480) / 2 = 60.
  b.DrawCentered(0, 0, 800, 600);
  EXPECT_EQ(lastBlit(b).dx, 80);
  EXPECT_EQ(lastBlit(b).dy, 60);
  // An odd width leaves 159 spare pixels, and half of that drops its fraction to give 79. The
  // centring goes by the cut rectangle, not the picture's own size.
  b.CutOffSubBlitbuf(0, 0, 641, 480);
  b.DrawCentered(0, 0, 800, 600);
  EXPECT_EQ(lastBlit(b).dx, 79);
  EXPECT_EQ(lastBlit(b).dy, 60);
  // The second argument is the left edge of the area: 10 + 79 = 89.
  b.DrawCenteredX(33, 10, 800);  // y comes first
  EXPECT_EQ(lastBlit(b).dx, 89);
  EXPECT_EQ(lastBlit(b).dy, 33);
  int x, y;
  b.GetCenteredCoords(x, y, 800, 600);
  EXPECT_EQ(x, 79);
  EXPECT_EQ(y, 60);

  // A 640x480 background at zoom 1.25 covers an 800x600 screen from its corner.
  b.CutOffSubBlitbuf(0, 0, 640, 480);
  b.m_zoom = 1.25f;
  // The corner is kept at (0, 0), so the blit moves by half the growth: -320 + 400 = 80 and -240 +
  // 300 = 60. The flag checked below still reads true, so corner placing lasts for this one call.
  b.DrawExactCoordinates(0, 0);
  EXPECT_EQ(lastBlit(b).dx, 80);
  EXPECT_EQ(lastBlit(b).dy, 60);
  EXPECT_TRUE(b.m_scalefromcenter);
}

TEST_F(Blitbufs, TheTintIsAStateOfTheSharedPicture) {
  CBBShared store;
  CBlitbuf* stored = store.LoadFile("pic.png");
  CBlitbuf red, plain;
  stored->CloneRef(red);
  stored->CloneRef(plain);
  plain.Draw(0, 0);
  EXPECT_FALSE(lastBlit(plain).tinted);
  red.SetBlitColor(1, 0, 0, 1);
  red.Draw(0, 0);
  // plain sets no colour of its own, yet draws in red's: the tint sits on the picture both share
  // and stays there after red has drawn.
  plain.Draw(0, 0);
  const auto& later = lastBlit(plain);
  EXPECT_TRUE(later.tinted);
  EXPECT_EQ(std::vector<float>(later.tint, later.tint + 4), (std::vector<float>{1, 0, 0, 1}));
}

TEST_F(Blitbufs, StoreLoadsEachFileOnceAndOwnsWhatItHolds) {
  CBBShared store;
  // Starts as true so that the false below proves LoadFile wrote the result. It is set again
  // before the second call, which is answered from the store without a load.
  bool failed = true;
  CBlitbuf* first = store.LoadFile("pic.png", &failed);
  EXPECT_FALSE(failed);
  failed = true;
  EXPECT_EQ(store.LoadFile("pic.png", &failed), first);
  EXPECT_FALSE(failed);
  EXPECT_EQ(pictures.loadCount(), 1);
  EXPECT_TRUE(store.ExistBlitbuf("pic.png"));
  EXPECT_EQ(store.GetBlitbuf("other"), nullptr);
  EXPECT_FALSE(store.ExistBlitbuf("other"));

  // A missing file is stored too and is not a failure.
  EXPECT_NE(store.LoadFile("gone.png", &failed), nullptr);
  EXPECT_FALSE(failed);
  EXPECT_FALSE(store.m_lastloadfailed);

  // Kept to ask whether the old picture is still alive; it must not be followed once the entry is
  // replaced.
  KGraphic* old = first->m_graphic;
  // Loads another file under an existing name, which frees the old picture. The entry is looked up
  // again afterwards rather than reached through first.
  ASSERT_NE(store.LoadBlitbuf("pic.png", "menu.png"), nullptr);
  EXPECT_FALSE(pictures.isAlive(old));
  EXPECT_EQ(store.GetBlitbuf("pic.png")->m_width, 640);

  store.CloneBlitbuf("copy", store.GetBlitbuf("pic.png"));
  CBlitbuf* copy = store.GetBlitbuf("copy");
  ASSERT_NE(copy, nullptr);
  // The clone has a picture of its own, so replacing or freeing one entry leaves the other intact.
  EXPECT_NE(copy->m_graphic, store.GetBlitbuf("pic.png")->m_graphic);
  EXPECT_FALSE(copy->m_isref);
  EXPECT_EQ(copy->m_width, 640);
}

// Callers name a file by its game name or by its full path, in any case: one entry, one load.
TEST_F(Blitbufs, StoreKeysAFileByOneName) {
  CBBShared store;
  CBlitbuf* byName = store.LoadFile("data\\gfx\\shadow.tga");
  ASSERT_NE(byName, nullptr);
  for (const std::string& other :
       {std::string(KMiscTools::makeFilePath("data\\gfx\\shadow.tga")), std::string("data/gfx/Shadow.TGA")}) {
    SCOPED_TRACE(other);
    // The same pointer must come back for the full path and for the spelling with other slashes
    // and capitals.
    EXPECT_EQ(store.LoadFile(other), byName);
    EXPECT_TRUE(store.ExistBlitbuf(other));
  }
  EXPECT_EQ(store.m_blitbufs.size(), 1u);
  EXPECT_EQ(pictures.loadCount(), 1);
  // Key takes off the folder that makeFilePath puts in front, and a plain name such as "team1"
  // passes through unchanged.
  EXPECT_EQ(CBBShared::Key(KMiscTools::makeFilePath("data\\gfx\\ball.tga")), "data\\gfx\\ball.tga");
  EXPECT_EQ(CBBShared::Key("team1"), "team1");
}

TEST_F(Blitbufs, AStoreWithoutPicturesReportsTheFailure) {
  // Replaces the recording factory, so no picture object can be made at all. Unlike a missing
  // file, this counts as a failure and leaves no entry behind.
  KNUV::setGraphicFactory([]() -> KGraphic* { return nullptr; });
  CBBShared store;
  bool failed = false;
  EXPECT_EQ(store.LoadFile("pic.png", &failed), nullptr);
  EXPECT_TRUE(failed);
  EXPECT_TRUE(store.m_lastloadfailed);
  EXPECT_FALSE(store.ExistBlitbuf("pic.png"));
}

TEST_F(Blitbufs, OnlyTheLoaderFreesThePicture) {
  // On the heap, so that the test decides when the owner dies.
  auto* owner = new CBlitbuf;
  owner->Load("pic.png");
  KGraphic* g = owner->m_graphic;
  {
    CBlitbuf copy(*owner);  // copies share, never own
    EXPECT_TRUE(copy.m_isref);
    CBlitbuf assigned;
    assigned.Load("menu.png");
    KGraphic* replaced = assigned.m_graphic;
    // assigned owned a picture, which must be freed here or it would leak; from now on it borrows
    // the owner's.
    assigned = *owner;
    EXPECT_FALSE(pictures.isAlive(replaced));
    EXPECT_TRUE(assigned.m_isref);
    EXPECT_EQ(assigned.m_width, 100);
  }
  // Both borrowers have been destroyed at the end of the block, and the picture must have survived
  // them.
  EXPECT_TRUE(pictures.isAlive(g));

  // Sharing into a buffer that owned a picture frees that picture first.
  CBlitbuf sharer;
  sharer.Load("menu.png");
  KGraphic* own = sharer.m_graphic;
  // Changed after the load, to show that sharing hands over the current settings along with the
  // picture.
  owner->m_zoom = 2;
  owner->CloneRef(sharer);
  EXPECT_FALSE(pictures.isAlive(own));
  EXPECT_EQ(sharer.m_graphic, g);
  EXPECT_EQ(sharer.m_zoom, 2);
  EXPECT_EQ(sharer.m_filename, "pic.png");

  // Assigning a sharing copy back to the owner keeps it the owner.
  *owner = sharer;
  EXPECT_FALSE(owner->m_isref);
  delete owner;
  EXPECT_FALSE(pictures.isAlive(g));
  sharer.m_graphic = nullptr;  // it would point at the freed picture; it never frees it anyway
}

TEST_F(Blitbufs, CloneLoadsItsOwnCopyAndKeepsItsAlphaMode) {
  CBlitbuf source;
  source.Load("pic.png");
  source.CutOffSubBlitbuf(1, 2, 3, 4);
  source.SetBlitColor(0.5f, 0.25f, 1, 1);
  source.m_blend = 0.75f;
  source.m_scalefromcenter = false;
  source.m_alphamode = 0;
  CBlitbuf target;
  source.Clone(target);
  EXPECT_NE(target.m_graphic, source.m_graphic);
  EXPECT_FALSE(target.m_isref);
  // The source has 0, so the alpha mode is the one setting checked here that Clone does not carry
  // over.
  EXPECT_EQ(target.m_alphamode, 1);
  EXPECT_EQ(target.m_srcx, 1);
  // A fresh load would give the full 100 by 50, so the cut rectangle must still be in force after
  // the clone's own load.
  EXPECT_EQ(target.m_height, 4);
  EXPECT_TRUE(target.m_useblitcolor);
  EXPECT_EQ(target.m_blitcolor[1], 0.25f);
  EXPECT_EQ(target.m_blend, 0.75f);
  EXPECT_FALSE(target.m_scalefromcenter);

  CBlitbuf vars;
  // Copies the settings alone: the rectangle arrives, but the target still has no picture to draw.
  source.CopyVars(vars);
  EXPECT_EQ(vars.m_graphic, nullptr);
  EXPECT_EQ(vars.m_width, 3);
}

}  // namespace
