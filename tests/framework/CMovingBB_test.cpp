/*
 * Checks a picture that moves and fades over a number of frames, and a sequence that plays such
 * moves one after another. Each Update adds a step to the progress, and Draw turns the progress
 * into a position and an opacity, which the tests read from the recorded blits. The sequence keeps
 * its moves in m_steps and puts the running one into its child list, so the tree updates and draws
 * it. Setting m_index to 0 or calling Restart starts the sequence.
 */
#include "framework/CMovingBB.h"

#include <gtest/gtest.h>

#include "RecordingGraphic.h"
#include "framework/CBlitbuf.h"
#include "framework/CMovingBBAnim.h"

using testsupport::RecordingGraphic;
using testsupport::RecordingGraphics;

namespace {

struct Moving : ::testing::Test {
  Moving() {
    pictures.sizeOf["pic.png"] = {10, 10};
    picture.Load("pic.png");
    root.SetRoot();
  }
  // Some tests put objects from the stack into root, so the list is emptied without deleting them.
  ~Moving() override { root.m_children.Clear(false); }
  const RecordingGraphic::Blit& lastBlit() { return static_cast<RecordingGraphic*>(picture.m_graphic)->blits.back(); }
  size_t blitCount() { return static_cast<RecordingGraphic*>(picture.m_graphic)->blits.size(); }
  RecordingGraphics pictures;
  CBlitbuf picture;
  CGameObject root;
};

TEST_F(Moving, TicksToArriveFollowSinglePrecision) {
  // 1/40 and 1/80 added up in single precision are still just below 1 after 40 and 80 ticks, so
  // those moves need one tick more. A move of 0 frames arrives on its first tick.
  struct Case {
    int frames, ticks;
  } cases[] = {{10, 10}, {20, 20}, {40, 41}, {80, 81}, {0, 1}};
  for (const Case& c : cases) {
    CMovingBB m;
    m.SetData(&picture, 0, 0, 100, 0, c.frames, 1, 1);
    int ticks = 0;
    while (m.m_progress < 1 && ticks < 1000) {
      EXPECT_TRUE(m.Update());
      ++ticks;
    }
    EXPECT_EQ(ticks, c.ticks) << c.frames << " frames";
    float arrived = m.m_progress;
    m.Update();
    EXPECT_EQ(m.m_progress, arrived);  // it stays where it arrived
  }
  CMovingBB eighty;
  eighty.SetData(&picture, 0, 0, 0, 0, 80, 1, 1);
  for (int i = 0; i < 81; ++i) eighty.Update();
  EXPECT_NEAR(eighty.m_progress, 1.0125f, 1e-4f);  // not clamped
}

TEST_F(Moving, DrawsAlongThePathAndRampsTheOpacity) {
  CMovingBB m;
  m.SetData(&picture, 10, 20, 30, 60, 20, 1, 1);
  picture.m_blend = 0.3f;
  // Half of the 20 frames: x is 10 + 20 / 2 = 20 and y is 20 + 40 / 2 = 40.
  for (int i = 0; i < 10; ++i) m.Update();
  m.Draw();
  EXPECT_EQ(lastBlit().dx, 20);
  EXPECT_EQ(lastBlit().dy, 40);
  EXPECT_EQ(picture.m_blend, 0.3f);  // alpha 1 to 1 leaves the opacity alone

  CMovingBB fade;
  fade.SetData(&picture, 0, 0, 0, 0, 4, 0, 1);
  std::vector<float> blends;
  for (int i = 0; i < 4; ++i) {
    fade.Update();
    fade.Draw();
    blends.push_back(lastBlit().alpha);
  }
  // Quarters are exact in binary, so these values can be compared without a tolerance.
  EXPECT_EQ(blends, (std::vector<float>{0.25f, 0.5f, 0.75f, 1}));
  EXPECT_EQ(picture.m_blend, 1);  // the buffer keeps the last opacity

  // A move from right to left lands on the truncated position, toward zero.
  CMovingBB left;
  left.SetData(&picture, 5, 0, -5, 0, 4, 1, 1);
  left.Update();
  left.Update();
  left.Update();  // 5 * 0.25 - 5 * 0.75 = -2.5
  left.Draw();
  EXPECT_EQ(lastBlit().dx, -2);
}

TEST_F(Moving, WithoutAPictureNothingMovesOrDraws) {
  CMovingBB m;
  m.SetData(nullptr, 0, 0, 10, 10, 2, 0, 1);
  // Without a picture the progress stays at 0, so the move never arrives and never asks to be
  // removed.
  m.m_removewhendone = true;
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(m.Update());
  EXPECT_EQ(m.m_progress, 0);
  size_t before = blitCount();
  m.Draw();
  EXPECT_EQ(blitCount(), before);
}

TEST_F(Moving, RemovesItselfOnArrivalWhenAsked) {
  // Made with new because the tree deletes it on arrival. The pointer must not be used after the
  // third tick.
  auto* m = new CMovingBB;
  m->SetData(&picture, 0, 0, 10, 0, 3, 1, 1);
  m->m_removewhendone = true;
  root.AddObjectAtBack(m);
  EXPECT_EQ(root.GetGameObject("movingbb"), m);
  root.UpdateSubTree();
  root.UpdateSubTree();
  EXPECT_EQ(root.m_children.size(), 1u);
  root.UpdateSubTree();
  EXPECT_EQ(root.m_children.size(), 0u);
  EXPECT_EQ(root.GetGameObject("movingbb"), nullptr);
}

// Which step of the sequence runs in each tick, and how the fade-out ends.
TEST_F(Moving, FadeSequenceRunsItsStepsBackToBack) {
  CMovingBBAnim anim(3);
  anim.SetDefaultAnimFadePicture(&picture, 50, 60, 40, 80);
  root.AddObjectAtBack(&anim);
  root.UpdateSubTree();
  EXPECT_EQ(anim.m_current, nullptr);  // finished until started
  EXPECT_EQ(anim.m_children.size(), 0u);

  anim.m_index = 0;
  std::vector<int> stepOfTick;
  for (int tick = 0; tick < 200; ++tick) {
    root.UpdateSubTree();
    stepOfTick.push_back(int(anim.m_current - anim.m_steps.data()));
    ASSERT_EQ(anim.m_children.size(), 1u);
  }
  // The three steps take 41 + 81 + 41 = 163 ticks. Later ticks are left out of the count because
  // the last step stays current.
  auto count = [&](int step) { return std::count(stepOfTick.begin(), stepOfTick.begin() + 163, step); };
  EXPECT_EQ(count(0), 41);
  EXPECT_EQ(count(1), 81);
  EXPECT_EQ(count(2), 41);
  EXPECT_EQ(stepOfTick[41], 1);
  EXPECT_EQ(stepOfTick[122], 2);
  EXPECT_EQ(stepOfTick.back(), 2);  // the last step stays the only child
  EXPECT_EQ(anim.GetGameObject("movingbb"), &anim.m_steps[2]);

  root.DrawSubTree(false);
  // The fade-out ends at progress 41/40, and since that isn't clamped the opacity is 1 - 1.025 =
  // -0.025.
  EXPECT_LT(lastBlit().alpha, 0);
  EXPECT_EQ(lastBlit().dx, 50);
  EXPECT_EQ(lastBlit().dy, 60);
}

TEST_F(Moving, RestartingWhileAStepRunsStartsAgain) {
  CMovingBBAnim anim(3);
  anim.SetDefaultAnimFadePicture(&picture, 0, 0, 40, 80);
  root.AddObjectAtBack(&anim);
  anim.m_index = 0;
  for (int i = 0; i < 10; ++i) root.UpdateSubTree();

  // As the match does it: empty the children without deleting them, start from step 0.
  anim.m_children.Clear(false);
  anim.m_index = 0;
  root.UpdateSubTree();
  ASSERT_EQ(anim.m_children.size(), 1u);
  EXPECT_EQ(anim.m_current, &anim.m_steps[0]);
  // The step begins again from 0 and moves once in the same tick, instead of going on from its 10
  // earlier ticks.
  EXPECT_FLOAT_EQ(anim.m_steps[0].m_progress, 1.0f / 40);

  // 51 ticks since the start are past the 41 of step 0, so Restart has to come back from step 1.
  for (int i = 0; i < 50; ++i) root.UpdateSubTree();
  anim.Restart();
  root.UpdateSubTree();
  EXPECT_EQ(anim.m_current, &anim.m_steps[0]);
  EXPECT_EQ(anim.m_children.size(), 1u);

  // Setting the steps anew leaves no stale child behind.
  anim.SetDefaultAnimFadePicture(&picture, 0, 0, 2, 2);
  EXPECT_EQ(anim.m_children.size(), 0u);
  anim.m_index = 0;
  root.UpdateSubTree();
  EXPECT_EQ(anim.m_children.size(), 1u);
}

TEST_F(Moving, AnUnstartedSequenceStaysStill) {
  CMovingBBAnim five(5);
  EXPECT_EQ(five.m_index, 5);
  EXPECT_TRUE(five.Update());
  EXPECT_EQ(five.m_children.size(), 0u);
  EXPECT_EQ(five.m_current, nullptr);
  // A negative count is taken as 0, and index 0 then already means finished.
  CMovingBBAnim none(-2);
  EXPECT_EQ(none.m_index, 0);
  EXPECT_TRUE(none.Update());
  EXPECT_EQ(none.m_children.size(), 0u);
}

}  // namespace
