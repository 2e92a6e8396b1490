// The data the build made in the executable's folder, read back the way the game reads it,
// and the data tool's choice of what to make.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/KIniReader.h"
#include "engine/KMiscTools.h"
#include "engine/KResource.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace {

// Returns what the command wrote to its standard output. The exit status is dropped and a failed
// popen gives an empty string, so callers must judge success by the text.
std::string run(const std::string& cmd) {
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  pclose(p);
  return out;
}

// Single quotes keep spaces and dollar signs from the shell; the text must hold no single quote
// itself, as that would end the quoting.
std::string shellQuote(const std::string& s) { return "'" + s + "'"; }

class GameData : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite, so the tests share one opened archive.
  static void SetUpTestSuite() {
    KMiscTools::initMiscTools();
    KMiscTools::setFileSource(true);
    ASSERT_EQ(KResource::addArchive(KMiscTools::makeFilePath("data\\soccer.dat")), uint32_t(K_RES_OK));
  }
  static std::string data(const std::string& name) { return plat::executableFolder() + "/data/" + name; }
};

TEST_F(GameData, ArchiveIsListedByGnuTarAndReadBackByteForByte) {
  std::string archive = data("soccer.dat");
  std::string listing = run("tar -tf " + shellQuote(archive));
  ASSERT_FALSE(listing.empty());
  EXPECT_NE(run("tar -tvf " + shellQuote(archive) + " 2>&1").find("data/flags.txt"), std::string::npos);

  testsupport::TempDir out;
  // The echo runs only if tar exits with 0, so "ok" stands in for the status that run drops.
  ASSERT_EQ(run("tar -xf " + shellQuote(archive) + " -C " + shellQuote(out.path()) + " && echo ok"), "ok\n");
  std::istringstream names(listing);
  int entries = 0;
  for (std::string name; std::getline(names, name);) {
    SCOPED_TRACE(name);
    // The name field of a tar header holds 100 bytes.
    EXPECT_LE(name.size(), 100u);
    for (char c : name) EXPECT_FALSE(c >= 'A' && c <= 'Z');
    std::string expected = testsupport::readFile(out.file(name));
    KResource r;
    ASSERT_EQ(r.open(KMiscTools::makeFilePath(name.c_str()), K_RES_READ), uint32_t(K_RES_OK));
    // If tell leaves the size unset, -1 becomes a huge size_t and the comparison below fails.
    int size = -1;
    // The size is the position at the end; without the seek back to the start, the read would
    // begin there.
    r.seek(K_RES_END, 0);
    r.tell(&size);
    r.seek(K_RES_BEGIN, 0);
    ASSERT_EQ(size_t(size), expected.size());
    std::string got(expected.size(), 0);
    if (size > 0) {
      ASSERT_EQ(r.read(got.data(), uint32_t(size)), uint32_t(K_RES_OK));
    }
    // Compared inside EXPECT_TRUE so that a mismatch doesn't print the raw bytes of both strings.
    EXPECT_TRUE(got == expected);
    ++entries;
  }
  EXPECT_GE(entries, 1);
  // The picture and table entries live only in the archive, never as loose files.
  EXPECT_FALSE(plat::fileExists(data("flags.txt")));
}

TEST_F(GameData, SixteenTeamsWithinTheirRanges) {
  KIniReader ini;
  ASSERT_TRUE(ini.setIni(KMiscTools::makeFilePath("data\\flags.txt")));
  std::set<int> flags;
  std::set<std::string> names;
  for (int i = 1; i <= 16; ++i) {
    std::string sec = "TEAM" + std::to_string(i);
    SCOPED_TRACE(sec);
    char name[128], file[260];
    ASSERT_TRUE(ini.getString(sec.c_str(), "name", name, sizeof name));
    ASSERT_TRUE(ini.getString(sec.c_str(), "filename", file, sizeof file));
    std::string n = name;
    EXPECT_GE(n.size(), 1u);
    EXPECT_LE(n.size(), 11u);
    for (char c : n) EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ') << n;
    // The name also serves as a file name: the roster is read from it with ".txt" added.
    EXPECT_TRUE(plat::isSafeDataName(n));
    names.insert(n);
    EXPECT_EQ(std::string(file), "player" + std::to_string(i) + ".png");

    // The default of -1 lies outside the allowed range, so a missing key fails the check. The
    // values below use the same trick.
    int flag = ini.getValue(sec.c_str(), "flag", -1);
    EXPECT_GE(flag, 1);
    EXPECT_LE(flag, 16);
    flags.insert(flag);
    int speed = ini.getValue(sec.c_str(), "speed", -1), acc = ini.getValue(sec.c_str(), "accuracy", -1);
    // One of the two may be 0 but not both: 0 and 16 pass, 0 and 0 fail.
    EXPECT_TRUE(speed >= 0 && speed <= 16 && acc >= 0 && acc <= 16 && speed + acc > 0);
    int formation = ini.getValue(sec.c_str(), "formation", -1);
    EXPECT_TRUE(formation >= 0 && formation <= 7);
    for (const char* k : {"red", "green", "blue"}) {
      int v = ini.getValue(sec.c_str(), k, -1);
      EXPECT_TRUE(v >= 0 && v <= 255) << k;
    }
    int stripe = ini.getValue(sec.c_str(), "STRIPE", -1);
    EXPECT_TRUE(stripe >= 0 && stripe <= 2);

    // The player-name file: a plain file, eleven lines, keeper first, ASCII, LF.
    std::string roster = testsupport::readFile(plat::resolvePath(data(n + ".txt")));
    int lines = 0;
    for (char c : roster) {
      lines += c == '\n';
      EXPECT_TRUE(c != '\r' && (unsigned char)c < 128);
    }
    // Eleven line feeds with the last one at the very end mean eleven full lines and no unfinished
    // twelfth.
    EXPECT_EQ(lines, 11);
    EXPECT_EQ(roster.back(), '\n');
  }
  // Sixteen different values, each within 1 to 16, mean that every flag is used exactly once.
  EXPECT_EQ(flags.size(), 16u);
  EXPECT_EQ(names.size(), 16u);
}

TEST_F(GameData, FontsUnderEveryNameTheGameOpens) {
  // Two of the names differ only in letter case, and both must open even on a file system that
  // tells case apart.
  for (const char* name : {"gfx/helv95.ttf", "gfx/menu/frahv.ttf", "gfx/menu/FRAHV.TTF", "gfx/Adventure Subtitles.ttf",
                           "gfx/DejaVu-LICENSE.txt"}) {
    std::vector<unsigned char> bytes;
    EXPECT_TRUE(plat::readWholeFile(plat::resolvePath(data(name)), bytes)) << name;
    EXPECT_GT(bytes.size(), 1000u) << name;
  }
}

// The tool run into a fresh folder: its exit status and what it printed to stderr.
struct ToolRun {
  int status = -1;
  std::string errors;
};

ToolRun runTool(const std::string& folder, const std::string& only) {
  std::string cmd = shellQuote(ASSETGEN) + " --out " + shellQuote(folder) + " --only " + shellQuote(only);
  ToolRun r;
  // The order of the redirections matters: stderr is first pointed at the pipe, then stdout alone
  // goes to /dev/null. The other way round, both would be thrown away.
  FILE* p = popen((cmd + " 2>&1 >/dev/null").c_str(), "r");
  if (!p) return r;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.errors.append(buf, n);
  int st = pclose(p);
  // pclose gives a wait status, not the exit code. A tool ended by a signal leaves -1, the same as
  // a failed popen, which matches neither status the tests expect.
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

// Two of the cases mix a known name with unknown ones: a single unknown name must stop the whole
// run, so that even "teams" makes nothing.
TEST(DataToolOnly, RefusesNamesNoGeneratorHasAndWritesNothing) {
  struct Case {
    const char* only;
    std::vector<std::string> unknown;
  } cases[] = {
      {"balll", {"balll"}},
      {"teams,balll,fonts", {"balll"}},
      {"pich,teams,balll", {"pich", "balll"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.only);
    testsupport::TempDir out;
    ToolRun r = runTool(out.path(), c.only);
    EXPECT_EQ(r.status, 2);
    // Searched with its quotes, so that only the exact name as reported counts.
    for (const auto& name : c.unknown) EXPECT_NE(r.errors.find("'" + name + "'"), std::string::npos) << r.errors;
    // A known name must not be reported among the unknown ones.
    EXPECT_EQ(r.errors.find("'teams'"), std::string::npos) << r.errors;
    EXPECT_NE(r.errors.find("--list"), std::string::npos) << r.errors;
    EXPECT_TRUE(std::filesystem::is_empty(out.path()));
  }
}

TEST(DataToolOnly, MakesJustTheNamedGenerators) {
  testsupport::TempDir out;
  ToolRun r = runTool(out.path(), "fonts,teams");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.errors, "");
  EXPECT_TRUE(plat::fileExists(out.file("data/gfx/helv95.ttf")));
  int rosters = 0;
  // Adds 1 for each ".txt" directly in data. The iterator doesn't enter subfolders, so a text file
  // under gfx is not counted as a roster.
  for (const auto& e : std::filesystem::directory_iterator(out.file("data"))) rosters += e.path().extension() == ".txt";
  EXPECT_EQ(rosters, 16);
  // Neither the sounds of the generators left out nor the archive of everything.
  EXPECT_FALSE(std::filesystem::exists(out.file("data/sfx")));
  EXPECT_FALSE(plat::fileExists(out.file("data/soccer.dat")));
}

}  // namespace
