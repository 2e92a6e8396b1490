// Every engine reader of outside files met with a FIFO (which a blocking open would wait on
// for ever), a link to /dev/zero (endless) and an oversized sparse file: each is a failed load.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "engine/KGraphic.h"
#include "engine/KIniReader.h"
#include "engine/KMiscTools.h"
#include "engine/KNUV.h"
#include "engine/KResource.h"
#include "engine/KSound.h"
#include "engine/KTrueText.h"
#include "platform/Audio.h"
#include "platform/Files.h"
#include "support/TestSupport.h"

namespace {

class SpecialFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    KMiscTools::initMiscTools();
    plat::setAudioDeviceAllowed(false);
    ASSERT_EQ(mkfifo(dir.file("fifo.ogg").c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", dir.file("zero.ogg").c_str()), 0);
    int fd = open(dir.file("sparse.ogg").c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, off_t(plat::kMaxFileBytes) + 4096), 0);
    close(fd);
  }
  testsupport::TempDir dir;
};

TEST_F(SpecialFiles, EveryReaderRefusesThem) {
  for (const char* name : {"fifo.ogg", "zero.ogg", "sparse.ogg"}) {
    SCOPED_TRACE(name);
    const std::string path = dir.file(name);
    KResource r;
    EXPECT_EQ(r.open(path.c_str(), K_RES_READ), uint32_t(name[0] == 's' ? K_RES_OK : K_RES_NOTFOUND));
    r.close();
    KIniReader ini;
    EXPECT_FALSE(ini.setIni(path.c_str()));
    KTrueText font(path.c_str());
    EXPECT_EQ(font.getHeightPix(), 0);
    KSound sample, stream, module;
    EXPECT_FALSE(sample.loadSample(path.c_str()));
    EXPECT_FALSE(stream.loadStream(path.c_str()));
    EXPECT_FALSE(module.loadModule(path.c_str()));
    EXPECT_EQ(sample.loadFileToRam(path.c_str()), 0);
  }
}

}  // namespace
