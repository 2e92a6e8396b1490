// The game's fonts: DejaVu faces from Debian under the names the game opens.
#include <string>
#include <vector>

#include "core/Output.h"
#include "platform/Files.h"

namespace ag {
namespace {

const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";

void copyFile(Output& out, const std::string& from, const std::string& to) {
  std::vector<unsigned char> data;
  // When the source can't be read, the failure goes to Output with the missing path and nothing is
  // written under the target name.
  if (!plat::readWholeFile(from, data))
    return out.fail("missing " + from + " (install fonts-dejavu-core and fonts-dejavu-extra)");
  out.writePlain(to, data);
}

void generate(Output& out) {
  copyFile(out, std::string(kFontDir) + "DejaVuSans-Bold.ttf", "data/gfx/helv95.ttf");
  copyFile(out, std::string(kFontDir) + "DejaVuSansCondensed-Bold.ttf", "data/gfx/menu/frahv.ttf");
  copyFile(out, std::string(kFontDir) + "DejaVuSerif-Bold.ttf", "data/gfx/Adventure Subtitles.ttf");
  copyFile(out, "/usr/share/doc/fonts-dejavu-core/copyright", "data/gfx/DejaVu-LICENSE.txt");
}

Generator reg("fonts", generate);

}  // namespace
}  // namespace ag
