/*
 * Checks how paths are resolved, which data names are accepted and where the player's files are
 * written, using real temporary folders. The folding test sets a resources folder beside an
 * ordinary one to show where folding stops. The last test points XDG_CONFIG_HOME into its own
 * folder and puts the old value back at the end, since the environment is shared by the whole
 * process.
 */
#include "platform/Paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <memory>

#include "TestSupport.h"
#include "platform/Files.h"

namespace {

TEST(ResolvePath, FoldsCaseOnlyBelowTheResourcesFolder) {
  std::unique_ptr<testsupport::TempDir> dir(testsupport::newResourceDir());
  dir->write("Data/Gfx/Menu/FRAHV.ttf", "font");
  dir->write("data/exact.txt", "lower");
  // Data and data now exist side by side, which takes a file system that tells case apart.
  dir->write("Data/exact.txt", "upper");
  const std::string& root = dir->path();

  // The folder data matches exactly but holds no gfx, so the lookup has to go on to Data instead
  // of settling for the first match.
  EXPECT_EQ(plat::resolvePath(root + "/data/gfx/menu/frahv.ttf"), root + "/Data/Gfx/Menu/FRAHV.ttf");
  EXPECT_EQ(plat::resolvePath(root + "/DATA/GFX/MENU/FRAHV.TTF"), root + "/Data/Gfx/Menu/FRAHV.ttf");
  EXPECT_EQ(plat::resolvePath(root + "/Data/exact.txt"), root + "/Data/exact.txt");  // exact path first
  // A path with no match comes back as it was given, not empty.
  EXPECT_EQ(plat::resolvePath(root + "/data/missing.txt"), root + "/data/missing.txt");
  EXPECT_EQ(plat::resolvePath(""), "");

  // Outside the resources folder nothing is case-folded.
  testsupport::TempDir outside;
  outside.write("Mixed.txt", "x");
  EXPECT_EQ(plat::resolvePath(outside.path() + "/mixed.txt"), outside.path() + "/mixed.txt");
}

TEST(SafeDataName, RejectsNamesThatLeaveTheFolder) {
  for (const char* ok : {"Italy", "Nova Estra", "a.b"}) EXPECT_TRUE(plat::isSafeDataName(ok)) << ok;
  // Two dots in a row are refused even inside a name, as in x..y, while the single dot of a.b
  // passes.
  for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b", "/etc", "x..y"})
    EXPECT_FALSE(plat::isSafeDataName(bad)) << bad;
}

TEST(UserFolder, FollowsXdgAndIsMadeOnTheFirstWrite) {
  testsupport::TempDir home;
  const char* old = std::getenv("XDG_CONFIG_HOME");
  // Copied because setenv may overwrite the text that old points to; afterwards old only tells
  // whether the variable was set.
  std::string saved = old ? old : "";
  setenv("XDG_CONFIG_HOME", (home.path() + "/cfg").c_str(), 1);
  EXPECT_EQ(plat::userFolder(), home.path() + "/cfg/plonder-soccer");
  // Asking for the folder must not create it. Its parent cfg is missing too, so the first write
  // has to make both levels.
  EXPECT_FALSE(plat::fileExists(plat::userFolder()));
  ASSERT_TRUE(plat::writeUserFile("options.raw", "0123", 4));
  EXPECT_EQ(testsupport::readFile(plat::userFilePath("options.raw")), "0123");
  ASSERT_TRUE(plat::writeUserFile("options.raw", "ab", 2));  // replaced whole
  // Shorter than the first text on purpose: writing over it in place would leave ab23.
  EXPECT_EQ(testsupport::readFile(plat::userFilePath("options.raw")), "ab");

  // A folder that cannot be written: nothing is written and nothing is left behind.
  std::string locked = home.path() + "/locked";
  mkdir(locked.c_str(), 0500);
  if (access(locked.c_str(), W_OK) != 0) {  // root can write anywhere
    EXPECT_FALSE(plat::writeFileAtomic(locked + "/f", "x", 1));
  }
  chmod(locked.c_str(), 0700);
  if (old) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  else unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
