/*
 * Checks the helpers of KMiscTools: the millisecond clock, path building, folder listing, message
 * boxes and launching. The clock tests swap the platform time source for a counter moved by hand,
 * which makes elapsed times exact. The path tests overwrite static fields and one shared result
 * buffer, so they save the fields first and put them back for the tests that follow. Folder
 * listing reports through a plain callback that keeps its results in globals.
 */
#include "engine/KMiscTools.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <set>
#include <string>

#include "TestSupport.h"
#include "platform/Clock.h"

namespace {

uint64_t g_fakeNow = 0;
uint64_t fakeClock() { return g_fakeNow; }

// The fake source is installed before initMiscTools, so the clock starts from 1000000 and the
// first reading is 0. TearDown passes nullptr, otherwise later tests would keep reading the frozen
// counter.
class FakeClock : public ::testing::Test {
 protected:
  void SetUp() override {
    g_fakeNow = 1000000;
    plat::setClockSource(fakeClock);
    KMiscTools::initMiscTools();
  }
  void TearDown() override { plat::setClockSource(nullptr); }
};

TEST_F(FakeClock, DeltasAddUpAndEqualReadingsChangeNothing) {
  EXPECT_EQ(KMiscTools::getMilliseconds(), 0u);
  g_fakeNow += 7;
  EXPECT_EQ(KMiscTools::getMilliseconds(), 7u);
  EXPECT_EQ(KMiscTools::getMilliseconds(), 7u);  // same reading
  g_fakeNow += 5;
  EXPECT_EQ(KMiscTools::getMilliseconds(), 12u);
  // _delta holds the last step, 12 - 7 = 5, not the running total.
  EXPECT_EQ(KMiscTools::_delta, 5u);
}

TEST_F(FakeClock, FreezeTimerDropsTheGap) {
  g_fakeNow += 10;
  EXPECT_EQ(KMiscTools::getMilliseconds(), 10u);
  g_fakeNow += 5000;  // time spent in the background
  // Takes the current reading as the new base without counting the gap, so the next result is 10 +
  // 3 = 13 and not 5013.
  KMiscTools::freezeTimer();
  g_fakeNow += 3;
  EXPECT_EQ(KMiscTools::getMilliseconds(), 13u);
}

TEST_F(FakeClock, InitRestartsTheClockButKeepsTheFirstPaths) {
  g_fakeNow += 50;
  EXPECT_EQ(KMiscTools::getMilliseconds(), 50u);
  char saved[kPathBytes];
  std::memcpy(saved, KMiscTools::currentFilePath, sizeof saved);
  // A marker that a second init would overwrite if it recorded the paths again; the saved copy
  // goes back at the end.
  std::strcpy(KMiscTools::currentFilePath, "/first/recorded");
  KMiscTools::initMiscTools();
  EXPECT_STREQ(KMiscTools::currentFilePath, "/first/recorded");
  EXPECT_EQ(KMiscTools::getMilliseconds(), 0u);
  std::memcpy(KMiscTools::currentFilePath, saved, sizeof saved);
}

TEST_F(FakeClock, GetCurrentPathNeverRestartsTheClock) {
  g_fakeNow += 40;
  EXPECT_EQ(KMiscTools::getMilliseconds(), 40u);
  KMiscTools::getCurrentPath();
  KMiscTools::makeFilePath("data\\flags.txt");
  // If one of the two path calls above had restarted the clock, the result would be 2 and not 42.
  g_fakeNow += 2;
  EXPECT_EQ(KMiscTools::getMilliseconds(), 42u);
}

TEST(MakeFilePath, Table) {
  char app[kPathBytes], file[kPathBytes];
  std::memcpy(app, KMiscTools::currentAppPath, kPathBytes);
  std::memcpy(file, KMiscTools::currentFilePath, kPathBytes);
  bool inPackage = KMiscTools::_inPackage;
  std::strcpy(KMiscTools::currentAppPath, "/Apps/Game");
  std::strcpy(KMiscTools::currentFilePath, "/Apps/Game");
  KMiscTools::setFileSource(true);

  // Long paths are whole up to the longest Linux allows, then cut.
  std::string longName(300, 'x'), tooLong(5000, 'y');
  // One leading backslash is dropped before the folder is put in front, so a second one survives
  // as an extra slash. A name that starts with '/' counts as absolute and gets no folder. An
  // overlong result is cut to kPathBytes - 1 characters, which leaves room for the terminator.
  struct Case {
    std::string name, expected;
  } cases[] = {
      {"data\\gfx\\ball.tga", "/Apps/Game/data/gfx/ball.tga"},
      {"\\data\\gfx\\ball.tga", "/Apps/Game/data/gfx/ball.tga"},
      {"\\\\data\\gfx\\ball.tga", "/Apps/Game//data/gfx/ball.tga"},
      {"/abs\\dir\\f.png", "/abs/dir/f.png"},
      {longName, "/Apps/Game/" + longName},
      {tooLong, ("/Apps/Game/" + tooLong).substr(0, kPathBytes - 1)},
  };
  for (const Case& c : cases) EXPECT_EQ(std::string(KMiscTools::makeFilePath(c.name.c_str())), c.expected) << c.name;

  KMiscTools::setFileSource(false);  // both sources name the executable's folder here
  EXPECT_STREQ(KMiscTools::makeFilePath("data\\x"), "/Apps/Game/data/x");
  EXPECT_STREQ(KMiscTools::makeFilePath("/abs"), "/abs");

  // One shared buffer: the first result now reads as the second.
  const char* first = KMiscTools::makeFilePath("a");
  KMiscTools::makeFilePath("b");
  EXPECT_STREQ(first, "/Apps/Game/b");

  std::memcpy(KMiscTools::currentAppPath, app, kPathBytes);
  std::memcpy(KMiscTools::currentFilePath, file, kPathBytes);
  KMiscTools::setFileSource(inPackage);
}

TEST(MiscTools, CleanPathAndByteOrder) {
  // The colon is treated as a separator as well, so "b:c" becomes "b/c".
  char p[] = "a\\b:c/d";
  KMiscTools::cleanPath(p);
  EXPECT_STREQ(p, "a/b/c/d");
  char empty[] = "";
  KMiscTools::cleanPath(empty);
  EXPECT_STREQ(empty, "");
  EXPECT_EQ(KMiscTools::flipLong(-123456), -123456);
  EXPECT_EQ(KMiscTools::flipFloat(1.5f), 1.5f);
}

std::set<std::string> g_seen;
int g_stopAfter = 0;
// Counts down and returns false at 0, which ends the listing. Starting at 1 stops after the first
// entry; starting at -1 moves away from 0, so the listing runs to its end. Folders get a trailing
// slash to tell them from files.
bool collect(const char* name, bool isFolder) {
  g_seen.insert(std::string(name) + (isFolder ? "/" : ""));
  return --g_stopAfter != 0;
}

TEST(EnumerateFolder, ListsEntriesSkipsDotsAndStops) {
  testsupport::TempDir dir;
  dir.write("a.txt", "1");
  dir.write("b.txt", "2");
  mkdir(dir.file("sub").c_str(), 0755);

  g_seen.clear();
  g_stopAfter = -1;
  // "sub" has no dot and is still expected, so "*.*" stands for the whole folder. The set makes
  // the order of entries irrelevant, and "." or ".." would show up as extra members.
  KMiscTools::enumerateFolder((dir.path() + "/*.*").c_str(), collect);
  EXPECT_EQ(g_seen, (std::set<std::string>{"a.txt", "b.txt", "sub/"}));

  g_seen.clear();
  g_stopAfter = 1;
  KMiscTools::enumerateFolder((dir.path() + "/").c_str(), collect);
  EXPECT_EQ(g_seen.size(), 1u);

  // Short paths and missing arguments are harmless.
  g_stopAfter = 1;
  KMiscTools::enumerateFolder("", collect);
  KMiscTools::enumerateFolder("x", collect);
  KMiscTools::enumerateFolder(nullptr, collect);
  KMiscTools::enumerateFolder("/", nullptr);
}

TEST(MessageBox, SecondArgumentIsTheMainTextAndTextsAreCut) {
  testsupport::MessageRecorder rec;
  KMiscTools::messageBox("the explanation", "Main text");
  KMiscTools::messageBox(nullptr, std::string(300, 'm').c_str());
  ASSERT_EQ(rec.messages.size(), 2u);
  EXPECT_EQ(rec.messages[0].first, "Main text");
  EXPECT_EQ(rec.messages[0].second, "the explanation");
  // The 300 characters are cut to 255, and the null explanation is recorded as an empty string.
  EXPECT_EQ(rec.messages[1].first.size(), 255u);
  EXPECT_EQ(rec.messages[1].second, "");
}

TEST(Launch, NothingToLaunchIsAParameterError) {
  EXPECT_EQ(KMiscTools::FinderLaunch(0, nullptr), -50);
  const char* none[1] = {nullptr};
  EXPECT_EQ(KMiscTools::FinderLaunch(1, none), -50);
  KMiscTools::launchURL(nullptr, false);
}

}  // namespace
