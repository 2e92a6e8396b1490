/*
 * Exercises KResource streams over tar archives and plain files: which source a name opens from,
 * how seeks and reads stay inside an entry, and what damaged archives do. ScopedArchive keeps an
 * archive on the shared KResource::_lArchives list for the length of a scope, and readAll opens a
 * name, measures it and reads it whole. The Archive fixture puts plain files and a tar with
 * overlapping names in one folder, so the text that comes back tells which source answered. The
 * malformed cases join a good entry to a damaged tail.
 */
#include "engine/KResource.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "TestSupport.h"
#include "core/Rng.h"
#include "core/Tar.h"
#include "engine/KMiscTools.h"
#include "engine/KResourceArchive.h"

namespace {

using ag::Bytes;

Bytes bytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

std::string lower(std::string s) {
  // The cast matters because std::tolower is undefined for negative values other than EOF, and a
  // plain char above 127 may be negative.
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
std::string upper(std::string s) {
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Registers an archive for one test and unregisters it afterwards.
struct ScopedArchive {
  // After a failed addArchive the pointer stays null and the destructor does nothing; callers
  // check result themselves. On success the newest archive is taken from the prev end of the list.
  explicit ScopedArchive(const std::string& path) {
    result = KResource::addArchive(path.c_str());
    if (result == K_RES_OK) archive = static_cast<KResource*>(KResource::_lArchives.prev);
  }
  ~ScopedArchive() {
    if (!archive) return;
    // Unlink first, then delete, or the list would still point at freed memory. For the same
    // reason a ScopedArchive must not be copied: both copies would delete one archive.
    KResource::_lArchives.remove(archive);
    delete archive;
  }
  uint32_t result = 0;
  KResource* archive = nullptr;
};

// Reads a whole stream the way the game does: seek to the end, tell, seek back, read.
bool readAll(const std::string& name, std::string& out) {
  KResource r;
  if (r.open(name.c_str(), K_RES_READ) != K_RES_OK) return false;
  int size = -1;
  r.seek(K_RES_END, 0);
  r.tell(&size);
  r.seek(K_RES_BEGIN, 0);
  out.assign(size_t(size), 0);
  // An empty stream skips the read, because read refuses a count of 0 with K_RES_IOERROR.
  return size == 0 || r.read(out.data(), uint32_t(size)) == K_RES_OK;
}

class Archive : public ::testing::Test {
 protected:
  void SetUp() override {
    KMiscTools::initMiscTools();
    dir.reset(testsupport::newResourceDir());
    rel = dir->path().substr(std::strlen(KMiscTools::getCurrentPath()) + 1);
    dir->write("plain.txt", "PLAIN");
    // The same name is in the archive with other text, so the content shows which source won.
    dir->write("both.txt", "FROM DISK");
    dir->write("Mixed/Case.TXT", "mixed");

    ag::TarWriter tar;
    std::string a(1000, 0), b(600, 0);
    // The byte at offset i follows from i % 26, so a read can be checked against its position.
    // a.bin is in small letters and b.bin, stored right after it, in capitals, so running from one
    // entry into the next would be visible.
    for (size_t i = 0; i < a.size(); ++i) a[i] = char('a' + i % 26);
    for (size_t i = 0; i < b.size(); ++i) b[i] = char('A' + i % 26);
    // '5' is the tar type flag for a directory.
    Bytes dirHeader = ag::TarWriter::header(lower(rel) + "/skipme", 0, '5');
    tar.add(lower(rel) + "/both.txt", bytesOf("FROM ARCHIVE"));
    tar.add(lower(rel) + "/gfx/ball.tga", bytesOf("BALL"));
    tar.add(lower(rel) + "/empty.bin", Bytes());
    tar.add(lower(rel) + "/a.bin", bytesOf(a));
    tar.add(lower(rel) + "/b.bin", bytesOf(b));
    tar.add("outside/name.txt", bytesOf("OUTSIDE"));
    tar.add(std::string(100, 'n'), bytesOf("HUNDRED"));
    Bytes body = tar.finish();
    // The last 1024 bytes are the two zero blocks that end a tar. They have to go, or a search
    // would stop there and miss the entries appended below; the tail brings its own end blocks.
    body.resize(body.size() - 1024);  // splice in a folder entry before a file of the same name
    body.insert(body.end(), dirHeader.begin(), dirHeader.end());
    ag::TarWriter tail;
    tail.add(lower(rel) + "/skipme", bytesOf("FILE"));
    Bytes rest = tail.finish();
    body.insert(body.end(), rest.begin(), rest.end());
    archivePath = dir->write("test.dat", body);
    registered = std::make_unique<ScopedArchive>(archivePath);
    ASSERT_EQ(registered->result, K_RES_OK);
  }
  void TearDown() override {
    // Drops the archive before the folder that holds its file is removed.
    registered.reset();
    dir.reset();
  }
  std::string path(const std::string& name) const { return dir->path() + "/" + name; }

  std::unique_ptr<testsupport::TempDir> dir;
  std::string rel, archivePath;
  std::unique_ptr<ScopedArchive> registered;
};

TEST_F(Archive, LookupOrder) {
  std::string s;
  ASSERT_TRUE(readAll(path("both.txt"), s));
  EXPECT_EQ(s, "FROM ARCHIVE");  // the archive wins over a plain file
  // Just the part after the current path is put in capitals; the current path itself keeps its
  // case.
  ASSERT_TRUE(readAll(KMiscTools::getCurrentPath() + std::string("/") + upper(rel) + "/GFX/Ball.TGA", s));
  EXPECT_EQ(s, "BALL");  // case is folded after the resources folder
  ASSERT_TRUE(readAll("outside/name.txt", s));
  EXPECT_EQ(s, "OUTSIDE");  // a name outside the folder is passed as given
  // Backslashes become slashes before the archive is searched.
  ASSERT_TRUE(readAll("outside\\name.txt", s));
  EXPECT_EQ(s, "OUTSIDE");
  EXPECT_FALSE(readAll("OUTSIDE/name.txt", s));  // ...with its case untouched
  ASSERT_TRUE(readAll(path("plain.txt"), s));
  EXPECT_EQ(s, "PLAIN");  // fallback to the plain file
  ASSERT_TRUE(readAll(path("mixed/case.txt"), s));
  EXPECT_EQ(s, "mixed");  // the plain file is found without regard to case
  ASSERT_TRUE(readAll(path("skipme"), s));
  EXPECT_EQ(s, "FILE");  // a folder entry of the same name is skipped

  KResource r;
  EXPECT_EQ(r.open(path("missing.txt").c_str(), K_RES_READ), uint32_t(K_RES_NOTFOUND));
  // The file exists, so the error comes from the mode 7 and not from the lookup.
  EXPECT_EQ(r.open(path("plain.txt").c_str(), 7), uint32_t(K_RES_BADPARAM));
  EXPECT_EQ(r.open((dir->path() + "/" + std::string(300, 'x')).c_str(), K_RES_READ), uint32_t(K_RES_NOTFOUND));
  EXPECT_EQ(r.open(dir->path().c_str(), K_RES_READ), uint32_t(K_RES_NOTFOUND));  // a folder is no file
}

// A name of 100 characters fills the tar name field and leaves no room for a terminator. The
// comparison therefore has to stop at 100 and also check that the requested name ends there, while
// 99 characters must not match as a prefix.
TEST_F(Archive, EntryNamesMatchExactly) {
  std::string s;
  ASSERT_TRUE(readAll(std::string(100, 'n'), s));
  EXPECT_EQ(s, "HUNDRED");
  EXPECT_FALSE(readAll(std::string(101, 'n'), s));  // no match by the first 100 bytes
  EXPECT_FALSE(readAll(std::string(99, 'n'), s));
}

TEST_F(Archive, StreamOperations) {
  KResource r;
  int pos = -1;
  char buf[16];
  EXPECT_EQ(r.read(buf, 1), uint32_t(K_RES_NOTOPEN));
  EXPECT_EQ(r.seek(K_RES_BEGIN, 0), uint32_t(K_RES_NOTOPEN));
  EXPECT_EQ(r.tell(&pos), uint32_t(K_RES_NOTOPEN));

  ASSERT_EQ(r.open(path("a.bin").c_str(), K_RES_READ), uint32_t(K_RES_OK));
  // The refused open must leave the first stream in place: the end is then found at 1000, the size
  // of a.bin, not at the 600 of b.bin.
  EXPECT_EQ(r.open(path("b.bin").c_str(), K_RES_READ), uint32_t(K_RES_NOTOPEN));  // already open
  EXPECT_EQ(r.seek(K_RES_END, 0), uint32_t(K_RES_OK));
  r.tell(&pos);
  EXPECT_EQ(pos, 1000);
  EXPECT_EQ(r.seek(K_RES_END, -10), uint32_t(K_RES_OK));  // end + offset
  r.tell(&pos);
  EXPECT_EQ(pos, 990);
  EXPECT_EQ(r.seek(3, 0), uint32_t(K_RES_BADPARAM));
  // A zero count is an error even in the middle of an entry, and it must not move the position,
  // since the next read still starts at 990.
  EXPECT_EQ(r.read(buf, 0), uint32_t(K_RES_IOERROR));
  EXPECT_EQ(r.read(buf, 10), uint32_t(K_RES_OK));
  EXPECT_EQ(std::string(buf, 10), std::string("cdefghijkl"));  // 990 % 26 == 2
  EXPECT_EQ(r.read(buf, 1), uint32_t(K_RES_IOERROR));          // past the entry, not into the next
  r.seek(K_RES_BEGIN, 995);
  // 995 + 10 is 1005, past the 1000 bytes of the entry, so the whole call fails and is not
  // reported as a short read.
  EXPECT_EQ(r.read(buf, 10), uint32_t(K_RES_IOERROR));
  r.seek(K_RES_BEGIN, 5000);  // seeks are clipped to the entry
  r.tell(&pos);
  EXPECT_EQ(pos, 1000);
  r.close();

  ASSERT_EQ(r.open(path("empty.bin").c_str(), K_RES_READ), uint32_t(K_RES_OK));
  r.seek(K_RES_END, 0);
  r.tell(&pos);
  EXPECT_EQ(pos, 0);
  EXPECT_EQ(r.read(buf, 1), uint32_t(K_RES_IOERROR));
  r.close();

  ASSERT_EQ(r.open(path("plain.txt").c_str(), K_RES_READ), uint32_t(K_RES_OK));
  // "PLAIN" has 5 bytes, so the position is 5 - 2 = 3 and the last two letters follow.
  r.seek(K_RES_END, -2);  // the same rule for plain files
  r.tell(&pos);
  EXPECT_EQ(pos, 3);
  EXPECT_EQ(r.read(buf, 2), uint32_t(K_RES_OK));
  EXPECT_EQ(std::string(buf, 2), "IN");
}

// Both streams read from one archive file. The second read of a must go on at offset 3 with "def",
// although b has read elsewhere in between.
TEST_F(Archive, TwoEntriesKeepTheirOwnPositions) {
  KResource a, b;
  ASSERT_EQ(a.open(path("a.bin").c_str(), K_RES_READ), uint32_t(K_RES_OK));
  char buf[4];
  ASSERT_EQ(a.read(buf, 3), uint32_t(K_RES_OK));
  ASSERT_EQ(b.open(path("b.bin").c_str(), K_RES_READ), uint32_t(K_RES_OK));
  ASSERT_EQ(b.read(buf, 3), uint32_t(K_RES_OK));
  EXPECT_EQ(std::string(buf, 3), "ABC");
  ASSERT_EQ(a.read(buf, 3), uint32_t(K_RES_OK));
  EXPECT_EQ(std::string(buf, 3), "def");
}

TEST(AddArchive, MissingFileRegistersNothing) {
  uint32_t before = KResource::_lArchives.count;
  EXPECT_EQ(KResource::addArchive("/nonexistent/soccer.dat"), uint32_t(K_RES_NOTFOUND));
  EXPECT_EQ(KResource::_lArchives.count, before);
}

// Damaged archives: registering and searching them must end promptly and never read outside
// the file; a name that is not inside still falls back to the plain file.
Bytes withField(Bytes header, size_t offset, const std::string& value, bool fixChecksum = true) {
  // Copies the value without a terminator, so twelve characters fill the 12-byte size field at
  // offset 124 completely.
  std::memcpy(&header[offset], value.data(), value.size());
  if (fixChecksum) {
    // A tar checksum is the sum of the header bytes with its own 8 bytes counted as spaces, so
    // they are blanked before summing. Six octal digits are enough: the largest sum, 512 * 255 =
    // 130560, is 377000 in octal.
    std::memset(&header[148], ' ', 8);
    unsigned sum = 0;
    for (uint8_t c : header) sum += c;
    std::snprintf(reinterpret_cast<char*>(&header[148]), 8, "%06o", sum);
    header[155] = ' ';
  }
  return header;
}

TEST(MalformedArchive, Table) {
  std::unique_ptr<testsupport::TempDir> dir(testsupport::newResourceDir());
  dir->write("fallback.txt", "PLAIN");
  const std::string fallback = dir->path() + "/fallback.txt";

  Bytes good = ag::TarWriter::header("ok.txt", 3);
  Bytes goodEntry = good;
  // One header block plus one data block padded with zeros, so a tail appended to it starts on a
  // 512-byte boundary.
  goodEntry.resize(1024, 0);
  std::memcpy(&goodEntry[512], "abc", 3);

  auto entryThen = [&](const Bytes& tail) {
    Bytes b = goodEntry;
    b.insert(b.end(), tail.begin(), tail.end());
    return b;
  };
  Bytes hdr = ag::TarWriter::header("fallback.txt", 3);
  ag::Rng rng(7);
  Bytes garbage(4096);
  for (auto& c : garbage) c = uint8_t(rng.next());

  // The sizes aim at the step to the next header. Octal 37777777000 is 0xFFFFFE00, and adding a
  // 512-byte header to it wraps to 0 in 32 bits, which would keep a search on the same spot. Octal
  // 10000 is 4096, more than the 1536 bytes of that file.
  struct Case {
    const char* what;
    Bytes data;
    bool okReadable;  // the entry before the damage can still be read
  } cases[] = {
      {"no end block", goodEntry, true},
      {"truncated last header", entryThen(Bytes(hdr.begin(), hdr.begin() + 300)), true},
      {"size field without terminator", entryThen(withField(hdr, 124, "000000000003")), true},
      {"size 0xFFFFFE00", entryThen(withField(hdr, 124, "37777777000")), true},
      {"size 077777777777", entryThen(withField(hdr, 124, "77777777777 ")), true},
      {"twelve-digit size", entryThen(withField(hdr, 124, "777777777777")), true},
      {"entry past the end of the file", entryThen(withField(hdr, 124, "00000010000")), true},
      {"non-octal size", entryThen(withField(hdr, 124, "0000000009x")), true},
      {"empty size", entryThen(withField(hdr, 124, std::string(12, '\0'))), true},
      {"bad checksum", entryThen(withField(hdr, 124, "00000000002", false)), true},
      {"garbage", garbage, false},
      {"empty file", Bytes(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    alarm(10);  // a hang fails the whole test program
    std::string archive = dir->write("damaged.dat", c.data);
    {
      // The inner block ends the registration before the next case writes damaged.dat again.
      ScopedArchive reg(archive);
      // Even garbage and an empty file register successfully; damage shows up later, when names
      // are searched.
      ASSERT_EQ(reg.result, K_RES_OK);
      std::string s;
      ASSERT_TRUE(readAll(fallback, s));
      EXPECT_EQ(s, "PLAIN");
      ASSERT_TRUE(readAll("ok.txt", s) == c.okReadable);
      if (c.okReadable) {
        EXPECT_EQ(s, "abc");
      }
      // This name is in neither place, so the search has to go past the good entry and into the
      // damage before it gives up.
      EXPECT_FALSE(readAll("missing.txt", s));
    }
    // Cancels the timer, so the next case gets its own ten seconds.
    alarm(0);
  }
}

}  // namespace
