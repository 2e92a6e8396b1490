// Reading files: only regular files are opened (never blocking on a FIFO), and whole-file
// reads stop at a size cap far above any real file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "support/TestSupport.h"

namespace {

TEST(Files, OnlyRegularFilesOpen) {
  testsupport::TempDir dir;
  const std::string plain = dir.write("plain.bin", std::string("abc"));
  const std::string fifo = dir.file("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string zero = dir.file("zero");
  ASSERT_EQ(symlink("/dev/zero", zero.c_str()), 0);

  std::vector<unsigned char> bytes;
  EXPECT_TRUE(plat::readWholeFile(plain, bytes));
  EXPECT_EQ(bytes.size(), 3u);
  uint64_t size = 0;
  EXPECT_TRUE(plat::regularFileSize(plain, size));
  EXPECT_EQ(size, 3u);

  // Nothing writes into the FIFO: a blocking open would never return.
  for (const std::string& path : {fifo, zero, dir.path(), dir.file("absent")}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(plat::openRegularFile(path), nullptr);
    EXPECT_FALSE(plat::readWholeFile(path, bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(plat::regularFileSize(path, size));
  }
}

TEST(Files, WholeFileReadsStopAtTheCap) {
  testsupport::TempDir dir;
  // Sparse: it takes no room on disk, and a reader that went by its size would take gigabytes.
  const std::string huge = dir.file("huge.bin");
  int fd = open(huge.c_str(), O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(ftruncate(fd, off_t(plat::kMaxFileBytes) + 1), 0);
  close(fd);
  std::vector<unsigned char> bytes;
  EXPECT_FALSE(plat::readWholeFile(huge, bytes));
  EXPECT_EQ(bytes.capacity(), 0u);

  const std::string small = dir.write("small.bin", std::string(100, 'x'));
  EXPECT_FALSE(plat::readWholeFile(small, bytes, 99));
  EXPECT_TRUE(plat::readWholeFile(small, bytes, 100));
  EXPECT_EQ(bytes.size(), 100u);
}

}  // namespace
