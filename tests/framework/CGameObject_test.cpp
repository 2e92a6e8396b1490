/*
 * Checks the object tree: the order of updates, deletions and drawing in a walk, lookup by path,
 * and the child list with its names. Probe objects write each call into the fixture's log, and the
 * tests compare that log with the expected order. An object asks for its own removal by returning
 * false from Update, and the walk then deletes it. Deletion doesn't reach the children, so the
 * fixture frees what is left from the leaves up.
 */
#include "framework/CGameObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// Records every call into one shared log.
struct Probe : CGameObject {
  // With dieOnTick 0 the probe never asks to be removed, because the tick count is already 1 at
  // the first comparison.
  Probe(std::vector<std::string>& log, std::string name, int dieOnTick = 0) : log(log), dieOn(dieOnTick) {
    m_name = std::move(name);
  }
  ~Probe() override { log.push_back("delete " + m_name); }
  bool Update() override {
    log.push_back("update " + m_name);
    // Runs after the log entry and before the result is returned, so a test can change the tree in
    // the middle of a walk.
    if (onUpdate) onUpdate(*this);
    return ++ticks != dieOn;
  }
  void Draw() override { log.push_back("draw " + m_name); }
  void DrawAfterList() override { log.push_back("after " + m_name); }
  std::vector<std::string>& log;
  int dieOn, ticks = 0;
  std::function<void(Probe&)> onUpdate;
};

struct Tree : ::testing::Test {
  Tree() { root.SetRoot(); }
  Probe* add(CGameObject& parent, const std::string& name, int dieOn = 0) {
    auto* p = new Probe(log, name, dieOn);
    parent.AddObjectAtBack(p);
    return p;
  }
  // Deleting an object deletes no child: free the whole tree from the leaves up.
  static void freeTree(CGameObject& parent) {
    for (CGameObject* o : parent.m_children.items()) freeTree(*o);
    parent.m_children.Clear(true);
  }
  ~Tree() override { freeTree(root); }
  std::vector<std::string> log;
  CGameObject root;
};

TEST_F(Tree, DeletedOnFirstUpdateAfterItsChildrenRanOnceAndTheNextSiblingStillRuns) {
  Probe* a = add(root, "a", 1);
  Probe* child = add(*a, "a.child");
  add(root, "b");
  root.UpdateSubTree();
  EXPECT_EQ(log, (std::vector<std::string>{"update a", "update a.child", "delete a", "update b"}));
  EXPECT_EQ(root.GetGameObject("a"), nullptr);
  EXPECT_EQ(root.m_children.size(), 1u);
  delete child;  // a's destructor deletes no child
}

TEST_F(Tree, TwoNeighboursDeletedInOneWalkAndAChildAddedAtTheBackRunsInTheSameWalk) {
  Probe* first = add(root, "first", 1);
  add(root, "second", 1);
  // The walk sees the list as it changes: "late" joins behind "second" and still gets its update
  // in this tick, although both objects before it are deleted on the way.
  first->onUpdate = [this](Probe&) { add(root, "late"); };
  root.UpdateSubTree();
  EXPECT_EQ(
      log, (std::vector<std::string>{"update first", "delete first", "update second", "delete second", "update late"}));
  ASSERT_EQ(root.m_children.size(), 1u);
  EXPECT_EQ(root.m_children.items().front()->m_name, "late");
}

TEST_F(Tree, DisabledSubtreesAndPeriods) {
  Probe* off = add(root, "off");
  add(*off, "off.child");
  off->SetEnabled(false);
  Probe* slow = add(root, "slow");
  // The period holds back only the object's own Update. Its child still runs in all 9 ticks.
  slow->m_period = 3;
  add(*slow, "slow.child");

  for (int tick = 1; tick <= 9; ++tick) root.UpdateSubTree();
  int slowUpdates = 0, childUpdates = 0;
  for (const auto& l : log) {
    // Both names in the disabled subtree contain "off", so one search covers the parent and its
    // child.
    EXPECT_EQ(l.find("off"), std::string::npos) << l;
    slowUpdates += l == "update slow";
    childUpdates += l == "update slow.child";
  }
  EXPECT_EQ(slowUpdates, 3);  // ticks 3, 6 and 9
  EXPECT_EQ(childUpdates, 9);

  log.clear();
  // False leaves out disabled subtrees and true draws them too. DrawAfterList runs once the
  // object's children are done, so the calls nest like brackets.
  root.DrawSubTree(false);
  EXPECT_EQ(log, (std::vector<std::string>{"draw slow", "draw slow.child", "after slow.child", "after slow"}));
  log.clear();
  root.DrawSubTree(true);
  EXPECT_EQ(log.front(), "draw off");
  EXPECT_EQ(log[1], "draw off.child");
}

TEST_F(Tree, Paths) {
  Probe* game = add(root, "game");
  Probe* ball = add(*game, "ball");
  Probe* player = add(*game, "player");
  add(root, "x");
  struct Case {
    CGameObject* from;
    std::string path;
    CGameObject* expected;
  } cases[] = {
      {player, "", player},
      {player, "..", game},
      {player, "../ball", ball},
      {&root, "..", &root},
      {player, "/x", root.GetGameObject("x")},
      {player, "/game/ball", ball},
      {&root, "game//x", root.GetGameObject("x")},  // a doubled slash climbs to the root
      {player, "../missing", nullptr},
      {player, "../missing/ball", nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(c.from->GetGameObject(c.path), c.expected) << c.path;
  EXPECT_EQ(game->m_namelist.count("missing"), 0u);  // lookups add nothing
  CGameObject loose;
  EXPECT_EQ(loose.GetParent(), nullptr);
  // No root was set above this object, so a path from the root finds nothing.
  EXPECT_EQ(loose.GetGameObject("/x"), nullptr);
}

TEST_F(Tree, NamesTheLatestChildAndForgetsRemovedOnes) {
  Probe* game = add(root, "game");
  Probe* first = add(*game, "ball");
  Probe* second = add(*game, "ball");
  EXPECT_EQ(first->GetGameObject("../ball"), second);
  game->m_children.RemoveFromList(second, true);
  // The name belonged to the latest "ball". Removing that one drops the name, and the first "ball"
  // is not put back under it although it is still in the list.
  EXPECT_EQ(first->GetGameObject("../ball"), nullptr);
  game->AddObjectAtBack(first);
  game->m_children.RemoveFromList(first, false);  // two entries of one pointer both go
  EXPECT_FALSE(game->m_children.IsInList(first));
  game->AddObjectAtBack(first);
  EXPECT_EQ(game->GetGameObject("ball"), first);

  // Renaming after adding: the parent still finds it by the old name, and removal drops it.
  first->m_name = "renamed";
  EXPECT_EQ(game->GetGameObject("ball"), first);
  // Removal by name compares the current m_name, while lookup uses the name the child had when it
  // was added. The entry for "ball" must go along with the object, or it would point to deleted
  // memory.
  game->m_children.RemoveObjectsWithName("renamed", true);
  EXPECT_EQ(game->GetGameObject("ball"), nullptr);
  EXPECT_EQ(game->m_children.size(), 0u);
}

TEST_F(Tree, InsertionPlacesAndCopies) {
  Probe* a = add(root, "a");
  auto* first = new Probe(log, "first");
  auto* last = new Probe(log, "last");
  root.AddObjectAtIndex(first, 0);
  // Index 2 equals the list's size at this point, so the object goes to the end.
  root.AddObjectAtIndex(last, 2);
  auto* mid = new Probe(log, "mid");
  root.AddObjectBefore(mid, a);
  std::vector<std::string> order;
  for (CGameObject* o : root.m_children.items()) order.push_back(o->m_name);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "mid", "a", "last"}));

  // A copy's list belongs to the copy: removing from it leaves the original's names alone.
  CGameObject copy(root);
  // Both lists hold the same pointer. Passing true here would delete an object that root still
  // owns.
  copy.m_children.RemoveFromList(a, false);
  EXPECT_EQ(root.GetGameObject("a"), a);
  EXPECT_EQ(copy.GetGameObject("a"), nullptr);
}

TEST_F(Tree, ClearingDeletesAnObjectEnteredTwiceOnceAndAPeriodBelowOneRunsEveryTick) {
  Probe* twice = add(root, "twice");
  root.AddObjectAtBack(twice);
  twice->m_period = 0;
  root.UpdateSubTree();
  // Two entries mean two updates in one walk, and a period of 0 holds back neither.
  EXPECT_EQ(std::count(log.begin(), log.end(), "update twice"), 2);
  root.m_children.Clear(true);
  EXPECT_EQ(std::count(log.begin(), log.end(), "delete twice"), 1);
  EXPECT_EQ(root.GetGameObject("twice"), nullptr);
}

TEST(TreeDeathTest, AddBeforeAnObjectNotInTheList) {
  CGameObject parent, stranger;
  // The call ends the process, so the check runs it in a child process and looks at the exit code
  // there.
  EXPECT_EXIT(parent.AddObjectBefore(new CGameObject, &stranger), ::testing::ExitedWithCode(EXIT_FAILURE), "");
}

}  // namespace
