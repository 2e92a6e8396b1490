/*
 * Checks how settings get from disk into the program's globals and back: the options record, the
 * key bindings, the key names and the team table. Most tests write a file of hand-made bytes, call
 * the loader and compare prefs, the key tables or teamInfo with literal values; the saving tests
 * then compare the written file byte for byte. Those globals are shared by the whole test process,
 * so a test first sets them to something the loader has to change. The options and key tests share
 * a fixture that resets part of this state, while the team table test makes its own resource
 * folder.
 */
#include "frontend/Settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "FrontEndTestKit.h"
#include "TestSupport.h"
#include "core/Tar.h"
#include "engine/KMiscTools.h"
#include "engine/KResource.h"
#include "engine/KSound.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Points the per-user folder at a fresh temporary folder for each test.
class SettingsFiles : public ::testing::Test {
 protected:
  // The globals outlive a test, so prefs and the key tables are put back here. gResolution640 and
  // the engine volumes are not: a test that checks them has to set them itself first.
  void SetUp() override {
    KMiscTools::initMiscTools();
    prefs = defaultOptions();
    restoreDefaults();
  }

  std::string userFile(const std::string& name) const { return home.file(name); }
  void writeUserFile(const std::string& name, const Bytes& bytes) const { home.write(name, bytes); }

  // As a member it is in place before SetUp runs and lasts until the test object is destroyed.
  fetest::ScopedUserFolder home;
};

// Builds the 16-byte options record by hand, so that the loader is not tested against its own
// encoder: volume at 0, windowed at 4, res640 at 5, two padding bytes at 6 and 7, half length at
// 8, difficulty at 12. Values go in unclamped, which lets the cases store bad ones.
Bytes optionsBytes(float volume, uint8_t windowed, uint8_t res640, int32_t half, int32_t difficulty, uint8_t pad0 = 0,
                   uint8_t pad1 = 0) {
  Bytes b(16, 0);
  std::memcpy(&b[0], &volume, 4);  // the test host is little-endian, like the file
  b[4] = windowed;
  b[5] = res640;
  b[6] = pad0;
  b[7] = pad1;
  std::memcpy(&b[8], &half, 4);
  std::memcpy(&b[12], &difficulty, 4);
  return b;
}

// The 18 bound keys, row by row and within a row table by table.
std::vector<int32_t> keysInFileOrder() {
  std::vector<int32_t> keys;
  // Row r of table t lands at index 3 * r + t: index 17 is row 5 of p2twoplayers.
  for (int r = 0; r < kKeyRows; ++r)
    for (const KeyHolder* t : {p1singleplayer, p1twoplayers, p2twoplayers}) keys.push_back(t[r].key);
  return keys;
}

// Four bytes for each value in the host's order. Fewer than 18 values make a short file.
Bytes keyBytes(const std::vector<int32_t>& values) {
  Bytes b(values.size() * 4);
  std::memcpy(b.data(), values.data(), b.size());
  return b;
}

// Spelled out as numbers instead of compared with defaultOptions(), so a changed default shows up
// as a failure.
void expectDefaultsIn(const TOptions& o) {
  EXPECT_EQ(o.volume, 100.0f);
  EXPECT_EQ(o.windowed, 0);
  EXPECT_EQ(o.res640, 0);
  EXPECT_EQ(o.halfMinutes, 3);
  EXPECT_EQ(o.difficulty, 0);
}

TEST_F(SettingsFiles, NoOptionsFileGivesTheDefaultsAndLeavesTheEngineVolumes) {
  // Two different values, so that a swapped volume is noticed as well as an overwritten one. The
  // resolution flag starts true because loading has to reset it even without a file.
  KSound::setGlobalVolumes(37, 41);
  gResolution640 = true;
  loadOptions();
  expectDefaultsIn(prefs);
  EXPECT_FALSE(gResolution640);
  EXPECT_EQ(KSound::_masterMUSICvolume.load(), 37);
  EXPECT_EQ(KSound::_masterSFXvolume.load(), 41);
}

// One options file and the state expected after loading it.
struct OptionsCase {
  const char* what;
  Bytes file;
  float volume;
  int windowed, res640, half, difficulty;
  int engineVolume;  // -1: the engine's volumes are untouched
};

TEST_F(SettingsFiles, LoadingOptionsClampsAndTakesOnlyWholeFields) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Takes the bytes by value, so `full` stays whole for the next case.
  auto cut = [](Bytes b, size_t n) {
    b.resize(n);
    return b;
  };
  // Every field differs from its default, so a shortened copy shows which fields were taken and
  // which fell back.
  const Bytes full = optionsBytes(7.0f, 1, 1, 5, 2);
  // Volume is clamped to 0..100, but one that is not finite becomes the default 100. A half length
  // or difficulty out of range goes back to its default, not to the nearest bound: a half of 8
  // gives 3, not 7. The engine gets volume * 100 / 15 cut to a whole number and capped at 100:
  // level 7 gives 46.67, so 46, and level 1 gives 6.
  const OptionsCase cases[] = {
      {"out of range values", optionsBytes(-5.0f, 1, 0, 0, 7), 0.0f, 1, 0, 3, 0, 0},
      {"half of 8", optionsBytes(15.0f, 0, 0, 8, 1), 15.0f, 0, 0, 3, 1, 100},
      {"half of 7 stays", optionsBytes(15.0f, 0, 0, 7, -1), 15.0f, 0, 0, 7, 0, 100},
      {"level 7", optionsBytes(7.0f, 0, 0, 3, 0), 7.0f, 0, 0, 3, 0, 46},
      {"level 1", optionsBytes(1.0f, 0, 0, 3, 0), 1.0f, 0, 0, 3, 0, 6},
      {"volume 100 is capped by the engine", optionsBytes(100.0f, 0, 0, 3, 0), 100.0f, 0, 0, 3, 0, 100},
      {"volume above 100", optionsBytes(250.0f, 0, 0, 3, 0), 100.0f, 0, 0, 3, 0, 100},
      {"NaN", optionsBytes(nan, 1, 1, 3, 0), 100.0f, 1, 1, 3, 0, 100},
      {"infinity", optionsBytes(inf, 1, 1, 3, 0), 100.0f, 1, 1, 3, 0, 100},
      {"minus infinity", optionsBytes(-inf, 1, 1, 3, 0), 100.0f, 1, 1, 3, 0, 100},
      {"flag bytes other than 0 and 1", optionsBytes(15.0f, 7, 2, 3, 0), 15.0f, 1, 1, 3, 0, 100},
      {"empty file", Bytes(), 100.0f, 0, 0, 3, 0, -1},
      {"3 bytes count as no file", cut(full, 3), 100.0f, 0, 0, 3, 0, -1},
      {"4 bytes: the volume only", cut(full, 4), 7.0f, 0, 0, 3, 0, 46},
      {"5 bytes: and the window mode", cut(full, 5), 7.0f, 1, 0, 3, 0, 46},
      {"9 bytes: a part of the half length is ignored", cut(full, 9), 7.0f, 1, 1, 3, 0, 46},
      {"15 bytes: no difficulty", cut(full, 15), 7.0f, 1, 1, 5, 0, 46},
      {"17 bytes: the extra byte is ignored",
       [&] {
         Bytes b = full;
         b.push_back(0x55);
         return b;
       }(),
       7.0f, 1, 1, 5, 2, 46},
  };
  for (const OptionsCase& c : cases) {
    SCOPED_TRACE(c.what);
    writeUserFile("options.raw", c.file);
    // 11 and 12 match no engine volume expected in the table, so an untouched engine can be told
    // from one that was set.
    KSound::setGlobalVolumes(11, 12);
    prefs = defaultOptions();
    loadOptions();
    EXPECT_EQ(prefs.volume, c.volume);
    EXPECT_EQ(prefs.windowed, c.windowed);
    EXPECT_EQ(prefs.res640, c.res640);
    EXPECT_EQ(gResolution640, c.res640 == 1);
    EXPECT_EQ(prefs.halfMinutes, c.half);
    EXPECT_EQ(prefs.difficulty, c.difficulty);
    EXPECT_EQ(KSound::_masterMUSICvolume.load(), c.engineVolume < 0 ? 11 : c.engineVolume);
    EXPECT_EQ(KSound::_masterSFXvolume.load(), c.engineVolume < 0 ? 12 : c.engineVolume);
  }
}

TEST_F(SettingsFiles, SavingWritesTheClampedRecordWithItsPadding) {
  // Volume -5 comes back as 0, the flag 2 as 1 and the half of 9 as 3; the two padding bytes have
  // to survive the trip through prefs unchanged.
  writeUserFile("options.raw", optionsBytes(-5.0f, 1, 2, 9, 1, 0xAB, 0xCD));
  loadOptions();
  saveOptions();
  const std::string written = testsupport::readFile(userFile("options.raw"));
  const Bytes expected = optionsBytes(0.0f, 1, 1, 3, 1, 0xAB, 0xCD);
  EXPECT_EQ(written, std::string(expected.begin(), expected.end()));

  // Encoding is byte for byte, whatever the record holds.
  TOptions o = defaultOptions();
  o.volume = 15.0f;
  o.windowed = 1;
  o.halfMinutes = 7;
  o.difficulty = 2;
  const auto enc = encodeOptions(o);
  // 15.0f is 0x41700000, stored low byte first as 00 00 70 41. The half length 7 follows at offset
  // 8 and the difficulty 2 at offset 12.
  const uint8_t want[16] = {0x00, 0x00, 0x70, 0x41, 1, 0, 0, 0, 7, 0, 0, 0, 2, 0, 0, 0};
  EXPECT_EQ(0, std::memcmp(enc.data(), want, 16));
}

TEST_F(SettingsFiles, FirstSaveCreatesTheFolderAndAnUnwritableOneSavesNothingSilently) {
  saveOptions();
  EXPECT_EQ(testsupport::readFile(userFile("options.raw")).size(), 16u);
  saveKeys();
  // 18 keys of 4 bytes each.
  EXPECT_EQ(testsupport::readFile(userFile("keyconfig.dat")).size(), 72u);

  // A folder that cannot be made: its parent is a plain file.
  const std::string blocker = home.base() + "/blocker";
  std::fclose(std::fopen(blocker.c_str(), "w"));
  setenv("XDG_CONFIG_HOME", blocker.c_str(), 1);
  // In place before the two saves, so that a message from either of them would be caught.
  testsupport::MessageRecorder recorder;
  saveOptions();
  saveKeys();
  EXPECT_TRUE(recorder.messages.empty());
  // Neither save may write into the file that stands in the folder's place.
  EXPECT_EQ(testsupport::readFile(blocker), "");
}

TEST_F(SettingsFiles, KeyFileMapsRowByRowAndTableByTable) {
  std::vector<int32_t> values;
  // All values differ and lie inside the key table, so none is replaced and any mix-up of rows and
  // tables shows. Value 7, for example, belongs to row 2 of p1twoplayers, as 3 * 2 + 1.
  for (int32_t i = 0; i < 18; ++i) values.push_back(i);
  writeUserFile("keyconfig.dat", keyBytes(values));
  p1singleplayer[0].x = 9999;  // box positions are set on every load
  loadKeys();
  for (int r = 0; r < kKeyRows; ++r) {
    EXPECT_EQ(p1singleplayer[r].key, 3 * r);
    EXPECT_EQ(p1twoplayers[r].key, 3 * r + 1);
    EXPECT_EQ(p2twoplayers[r].key, 3 * r + 2);
    EXPECT_EQ(p1singleplayer[r].x, 120);
    EXPECT_EQ(p1twoplayers[r].x, 290);
    EXPECT_EQ(p2twoplayers[r].x, 460);
    EXPECT_EQ(p1singleplayer[r].y, 150 + 40 * r);
    EXPECT_EQ(p2twoplayers[r].y, 150 + 40 * r);
  }

  // Saving what was just loaded has to give back the same 72 bytes.
  saveKeys();
  const std::string written = testsupport::readFile(userFile("keyconfig.dat"));
  const Bytes expected = keyBytes(values);
  EXPECT_EQ(written, std::string(expected.begin(), expected.end()));
}

TEST_F(SettingsFiles, ShortOrDamagedKeyFiles) {
  // No file: the defaults.
  loadKeys();
  // Each inner list is one table from its first row to its last. The file runs across the tables
  // instead, so with these defaults it would begin 1, 44, 1.
  const int32_t defaults[3][6] = {{1, 2, 0, 3, 48, 50}, {44, 31, 30, 32, 48, 50}, {1, 2, 0, 3, 75, 86}};
  const KeyHolder* tables[3] = {p1singleplayer, p1twoplayers, p2twoplayers};
  for (int t = 0; t < 3; ++t)
    for (int r = 0; r < kKeyRows; ++r) EXPECT_EQ(tables[t][r].key, defaults[t][r]) << t << " " << r;

  // 10 bytes: two whole values, the third only half there.
  Bytes ten = keyBytes({7, 8, 9});
  ten.resize(10);
  writeUserFile("keyconfig.dat", ten);
  loadKeys();
  std::vector<int32_t> keys = keysInFileOrder();
  // Index 2 keeps its default 1 although half of the 9 was in the file, and index 3 is the default
  // 2. The last key shows that the defaults reach to the end.
  EXPECT_EQ(std::vector<int32_t>(keys.begin(), keys.begin() + 4), (std::vector<int32_t>{7, 8, 1, 2}));
  EXPECT_EQ(keys[17], 86);

  // Values outside the key table become "no key".
  writeUserFile("keyconfig.dat", keyBytes({-1, 101, INT_MAX, 100, 0, 99}));
  loadKeys();
  keys = keysInFileOrder();
  // Codes 0 to 99 are keys and 100 stands for no key, so -1, 101 and INT_MAX turn into 100, while
  // 0 and 99, the two ends of the range, stay.
  EXPECT_EQ(std::vector<int32_t>(keys.begin(), keys.begin() + 6), (std::vector<int32_t>{100, 100, 100, 100, 0, 99}));

  // restoreDefaults puts the defaults back without reading the file.
  restoreDefaults();
  // The file on disk still begins with -1, which would load as 100, so the 1 can come only from
  // the defaults.
  EXPECT_EQ(p1singleplayer[0].key, 1);
  EXPECT_EQ(p1twoplayers[1].key, 31);
}

// A FIFO in place of either file never holds the start: the defaults are kept.
TEST_F(SettingsFiles, FifosInPlaceOfTheFilesGiveTheDefaults) {
  for (const char* name : {"options.raw", "keyconfig.dat"}) {
    // Writing the file first makes sure its folder exists. It is then unlinked because mkfifo
    // fails on a name already taken.
    writeUserFile(name, Bytes());
    unlink(userFile(name).c_str());
    ASSERT_EQ(mkfifo(userFile(name).c_str(), 0600), 0) << name;
  }
  prefs.volume = 12;
  // Opening a FIFO for reading normally blocks until a writer comes, so a loader that did so would
  // hang here instead of failing a check. The volume of 12 set before shows that the default is
  // really put back.
  loadOptions();
  expectDefaultsIn(prefs);
  p1singleplayer[0].key = EKeyboardLayout(55);
  loadKeys();
  EXPECT_EQ(p1singleplayer[0].key, 1);
}

TEST(KeyNames, Table) {
  // Mostly the ends of each run of codes: A to Z are 25 to 50, and the digits occur twice, so 51
  // and 61 both read "0". Codes outside the table, negative ones included, read "None".
  const std::pair<long, const char*> cases[] = {
      {0, "Left"},       {1, "Up"},          {4, "Space"},  {9, "L Control"}, {10, "F1"},     {21, "F12"},
      {22, "Backspace"}, {24, "Esc"},        {25, "A"},     {50, "Z"},        {51, "0"},      {60, "9"},
      {61, "0"},         {70, "9"},          {71, "*"},     {75, "/"},        {76, "Clear"},  {81, "Scroll Lock"},
      {82, "Oem 1"},     {86, "Oem Period"}, {92, "Oem 7"}, {93, "End"},      {96, "Insert"}, {97, "F13"},
      {98, "Page Up"},   {99, "Page Down"},  {100, "None"}, {-1, "None"},     {1000, "None"},
  };
  for (const auto& c : cases) EXPECT_STREQ(getkeyname(c.first), c.second) << c.first;
  // One buffer, overwritten by the next call.
  char* a = getkeyname(24);
  char* b = getkeyname(101);
  EXPECT_EQ(a, b);
  // The first pointer read "Esc" until the second call, so a caller that needs a name for longer
  // has to copy it.
  EXPECT_STREQ(a, "None");
}

// The first section sets every field and the second only two, to show what absent keys become.
// Section [TEAM1] fills teamInfo[0].
const char* const kTeamTable =
    "[TEAM1]\nflag=4\nname=Testland\nfilename=p1.png\nspeed=16\naccuracy=3\nformation=7\n"
    "red=255\ngreen=0\nblue=51\nSTRIPE=2\n\n"
    "[TEAM2]\nname=Plain\nred=128\n";

// Used for the plain file and for the archive entry, which have to give the same result.
void expectFixtureTeams() {
  EXPECT_EQ(teamInfo[0].flag, 4);
  EXPECT_STREQ(teamInfo[0].name, "Testland");
  EXPECT_STREQ(teamInfo[0].filename, "p1.png");
  EXPECT_EQ(teamInfo[0].speed, 16);
  EXPECT_EQ(teamInfo[0].accuracy, 3);
  EXPECT_EQ(teamInfo[0].formation, 7);
  EXPECT_EQ(teamInfo[0].red, 1.0f);
  EXPECT_EQ(teamInfo[0].green, 0.0f);
  // Colours are stored as 0 to 255 and loaded as 0 to 1, so 51 becomes 0.2. The division is done
  // in double and then narrowed, as the exact comparison needs the same rounding.
  EXPECT_EQ(teamInfo[0].blue, float(51 / 255.0));
  EXPECT_EQ(teamInfo[0].stripe, 2);
  // A section without most keys: zeros and empty texts.
  EXPECT_EQ(teamInfo[1].flag, 0);
  EXPECT_STREQ(teamInfo[1].name, "Plain");
  EXPECT_STREQ(teamInfo[1].filename, "");
  EXPECT_EQ(teamInfo[1].stripe, 0);
  EXPECT_EQ(teamInfo[1].red, float(128 / 255.0));
  for (int i = 2; i < kTeamCount; ++i) {
    EXPECT_EQ(teamInfo[i].flag, 0);
    EXPECT_STREQ(teamInfo[i].name, "");
  }
  // The two sides are drawn when the table is loaded, so only their range can be checked.
  for (int s = 0; s < 2; ++s) {
    EXPECT_GE(selectedTeam[s], 0);
    EXPECT_LT(selectedTeam[s], kTeamCount);
  }
}

TEST(TeamTable, PlainFileArchiveAndMissing) {
  KMiscTools::initMiscTools();
  std::unique_ptr<testsupport::TempDir> dir(testsupport::newResourceDir());

  const std::string plain = dir->write("flags.txt", std::string(kTeamTable));
  loadTeamInfoFrom(plain.c_str());
  expectFixtureTeams();

  // The same table from an archive entry (no plain file of that name).
  std::string rel = dir->path().substr(std::strlen(KMiscTools::getCurrentPath()) + 1);
  // The entry is stored under its lower-case path relative to the current folder, though the load
  // below asks for the full path. The cast matters because tolower is undefined for negative char
  // values.
  for (char& c : rel) c = char(std::tolower(static_cast<unsigned char>(c)));
  ag::TarWriter tar;
  ASSERT_TRUE(tar.add(rel + "/packed.txt", ag::textBytes(kTeamTable)));
  const ag::Bytes body = tar.finish();
  const std::string archive = dir->write("test.dat", std::vector<unsigned char>(body.begin(), body.end()));
  ASSERT_EQ(KResource::addArchive(archive.c_str()), uint32_t(K_RES_OK));
  // The newest archive is the last in the list, which the list head reaches through prev. It is
  // kept so that the test can take it out again.
  KResource* added = static_cast<KResource*>(KResource::_lArchives.prev);
  // The plain file has already filled in these same teams, so without overwriting them a load that
  // did nothing would pass.
  std::memset(teamInfo, 0x7F, sizeof teamInfo);
  loadTeamInfoFrom((dir->path() + "/packed.txt").c_str());
  // Unlinked before it is deleted, or the list would keep a pointer to freed memory for later
  // lookups.
  KResource::_lArchives.remove(added);
  delete added;
  expectFixtureTeams();

  // Values outside their ranges are clamped once, where they are read.
  const std::string wild =
      dir->write("wild.txt", std::string("[TEAM1]\nflag=-2147483648\nspeed=2147483647\naccuracy=-5\nformation=99\n"
                                         "red=1000\ngreen=-1\nblue=300\nSTRIPE=70000\n"
                                         "[TEAM2]\nflag=31\nspeed=17\naccuracy=16\nformation=-1\nSTRIPE=-3\n"));
  loadTeamInfoFrom(wild.c_str());
  // What the wild table has to become: flag 31 gives 30, speed 17 gives 16, accuracy -5 gives 0,
  // formation 99 gives 7, stripe 70000 gives 2, and colours end at 0 or 1. The second team names
  // no colours, so its are 0.
  struct Clamped {
    int flag, speed, accuracy, formation, stripe;
    float red, green, blue;
  } clamped[] = {{0, 16, 0, 7, 2, 1.0f, 0.0f, 1.0f}, {30, 16, 16, 0, 0, 0.0f, 0.0f, 0.0f}};
  for (int i = 0; i < 2; ++i) {
    const TTeamInfo& t = teamInfo[i];
    const Clamped& c = clamped[i];
    EXPECT_EQ(std::vector<int>({t.flag, t.speed, t.accuracy, t.formation, t.stripe}),
              std::vector<int>({c.flag, c.speed, c.accuracy, c.formation, c.stripe}))
        << "team " << i + 1;
    EXPECT_EQ(std::vector<float>({t.red, t.green, t.blue}), std::vector<float>({c.red, c.green, c.blue}))
        << "team " << i + 1;
  }

  // No table at all: every team is empty and the sides are still drawn within 0..15.
  std::memset(teamInfo, 0x7F, sizeof teamInfo);
  // -40 is no valid team, so the range check below passes only if both sides are drawn again
  // without a table.
  selectedTeam[0] = selectedTeam[1] = -40;
  loadTeamInfoFrom((dir->path() + "/missing.txt").c_str());
  for (const TTeamInfo& t : teamInfo) {
    EXPECT_EQ(t.flag, 0);
    EXPECT_STREQ(t.name, "");
    EXPECT_STREQ(t.filename, "");
    EXPECT_EQ(t.speed + t.accuracy + t.formation + t.stripe, 0);
    EXPECT_EQ(t.red + t.green + t.blue, 0.0f);
  }
  for (int s = 0; s < 2; ++s) {
    EXPECT_GE(selectedTeam[s], 0);
    EXPECT_LT(selectedTeam[s], kTeamCount);
  }
}

}  // namespace
