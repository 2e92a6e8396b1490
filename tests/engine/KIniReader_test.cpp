/*
 * Covers ini lookups by section and key: strings cut to a given buffer size, integers with a
 * default, and loading from memory, from a plain file and from an archive. Each test loads text
 * through setIni, by pointer and length or by path, and the lookups then answer from that load.
 * The last test registers a tar on the shared KResource::_lArchives list and must take it off
 * again, because the list outlives the test.
 */
#include "engine/KIniReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "TestSupport.h"
#include "core/Tar.h"
#include "engine/KMiscTools.h"
#include "engine/KResource.h"
#include "engine/KResourceArchive.h"

namespace {

struct Lookup {
  const char* what;
  std::string text;
  const char* section;
  const char* key;
  // The size told to getString, not the real size of the buffer, so it must not exceed the 128
  // bytes of out. One byte goes to the terminator: 6 holds "Italy", 5 gives "Ital".
  uint32_t outSize;
  bool found;
  std::string value;
};

TEST(KIniReader, LookupTable) {
  const std::string crlf = "[TEAM1]\r\nname=Italy\r\nspeed=12abc\r\nempty=\r\n";
  const std::string lf = "[TEAM1]\nname=Italy\n\n\n[TEAM2]\nflag=3\n";
  const Lookup cases[] = {
      {"plain value", crlf, "TEAM1", "name", 128, true, "Italy"},
      {"cut to the buffer", crlf, "TEAM1", "name", 3, true, "It"},
      {"buffer of exactly the value", crlf, "TEAM1", "name", 6, true, "Italy"},
      {"buffer one short", crlf, "TEAM1", "name", 5, true, "Ital"},
      {"buffer below 2", crlf, "TEAM1", "name", 1, false, ""},
      {"empty value", crlf, "TEAM1", "empty", 16, true, ""},
      {"empty value at the end of the text", "[A]\nk=", "A", "k", 16, true, ""},
      {"missing section", crlf, "TEAM9", "name", 16, false, ""},
      {"key only in a later section (LF, blank lines)", lf, "TEAM1", "flag", 16, false, ""},
      {"key only in a later section (CRLF)", "[A]\r\nx=1\r\n\r\n[B]\r\nk=2\r\n", "A", "k", 16, false, ""},
      {"key in its section", lf, "TEAM2", "flag", 16, true, "3"},
      {"keys are found as substrings", "[T]\r\nfilename=p1.png\r\nname=Italy\r\n", "T", "name", 32, true, "p1.png"},
      {"keys keep their case", "[T]\nSTRIPE=2\n", "T", "stripe", 16, false, ""},
      {"blanks are part of the value", "[T]\nname= Spain \n", "T", "name", 16, true, " Spain "},
      {"CR alone ends a line", "[T]\rname=X\rflag=1", "T", "name", 16, true, "X"},
  };
  for (const Lookup& c : cases) {
    KIniReader ini;
    ASSERT_TRUE(ini.setIni(c.text.data(), uint32_t(c.text.size())));
    char out[128];
    std::memset(out, 'Z', sizeof out);
    EXPECT_EQ(ini.getString(c.section, c.key, out, c.outSize), c.found) << c.what;
    // Rows that expect no match have an empty value, so a failed lookup with room for 2 bytes or
    // more must still write an empty string over the fill.
    if (c.outSize >= 2) EXPECT_EQ(std::string(out), c.value) << c.what;
    else EXPECT_EQ(out[0], 'Z') << c.what;  // untouched
  }
}

TEST(KIniReader, Values) {
  KIniReader ini;
  EXPECT_EQ(ini.getValue("TEAM1", "speed", 7), 0);  // nothing loaded: 0, not the default
  const std::string t = "[TEAM1]\r\nspeed=12abc\r\nneg= -4\r\nnone=abc\r\n";
  ASSERT_TRUE(ini.setIni(t.data(), uint32_t(t.size())));
  EXPECT_EQ(ini.getValue("TEAM1", "speed", 7), 12);
  EXPECT_EQ(ini.getValue("TEAM1", "neg", 7), -4);
  // A key that exists does not fall back to the default: "12abc" gives 12 and "abc" gives 0, while
  // the absent key gives 7.
  EXPECT_EQ(ini.getValue("TEAM1", "none", 7), 0);
  EXPECT_EQ(ini.getValue("TEAM1", "missing", 7), 7);
}

TEST(KIniReader, FilesPlainAndFromTheArchive) {
  KMiscTools::initMiscTools();
  std::unique_ptr<testsupport::TempDir> dir(testsupport::newResourceDir());
  KIniReader ini;
  EXPECT_FALSE(ini.setIni(dir->write("empty.txt", "").c_str()));
  EXPECT_FALSE(ini.setIni(dir->file("missing.txt").c_str()));
  EXPECT_EQ(ini.getValue("A", "k", 5), 0);  // a failed load leaves the reader empty

  ASSERT_TRUE(ini.setIni(dir->write("plain.txt", "[A]\nk=1\n").c_str()));
  EXPECT_EQ(ini.getValue("A", "k", 5), 1);

  // The entry name is the folder relative to the current path, with + 1 dropping the slash, so the
  // temporary folder must lie below getCurrentPath().
  std::string rel = dir->path().substr(std::strlen(KMiscTools::getCurrentPath()) + 1);
  for (char& c : rel) c = char(std::tolower(static_cast<unsigned char>(c)));
  ag::TarWriter tar;
  std::string table = "[TEAM1]\r\nname=Archia\r\n";
  tar.add(rel + "/flags.txt", ag::Bytes(table.begin(), table.end()));
  std::string archivePath = dir->write("tables.dat", tar.finish());
  ASSERT_EQ(KResource::addArchive(archivePath.c_str()), uint32_t(K_RES_OK));
  auto* archive = static_cast<KResource*>(KResource::_lArchives.prev);

  // No FLAGS.txt was written to disk, so a successful load has to come from the lower-case archive
  // entry.
  ASSERT_TRUE(ini.setIni((dir->path() + "/FLAGS.txt").c_str()));
  char name[128];
  EXPECT_TRUE(ini.getString("TEAM1", "name", name, sizeof name));
  EXPECT_STREQ(name, "Archia");

  KResource::_lArchives.remove(archive);
  delete archive;
}

}  // namespace
