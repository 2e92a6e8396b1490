// Writes the front end's pictures into the archive, and their contact sheets on request.
#include "core/Output.h"
#include "gen/MenuArt.h"

namespace ag {
namespace menu {
namespace {

// Straight alpha, transparent texels coloured like their neighbours, no pure magenta.
Image finish(const Canvas& c) {
  Image img = c.toImage();
  bleedTransparent(img, 16);
  return img;
}

void generate(Output& out) {
  Font probe(dejavuFont("DejaVuSans-BoldOblique.ttf"));
  if (!probe.ok()) return out.fail("missing DejaVu fonts (install fonts-dejavu-core and fonts-dejavu-extra)");
  MenuPictures p;
  p.sheet = finish(drawMenuSheet());
  p.flags = finish(drawFlagSheet());
  p.shirtInside = finish(drawShirtInside());
  p.shirtOutline = finish(drawShirtOutline());
  p.loading = finish(drawLoading());
  out.addGameFile(layout::kMenuSheetFile, encodePNG(p.sheet));
  out.addGameFile(layout::kFlagsFile, encodePNG(p.flags));
  out.addGameFile(layout::kShirtInsideFile, encodeTGA(p.shirtInside));
  out.addGameFile(layout::kShirtOutlineFile, encodeTGA(p.shirtOutline));
  out.addGameFile(layout::kLoadingFile, encodePNG(p.loading));
  if (out.previewing()) writePreviews(out, p);
}

Generator reg("menuart", generate);

}  // namespace
}  // namespace menu
}  // namespace ag
