#include "gen/Teams.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/Output.h"
#include "core/Rng.h"

namespace ag {

// Team 1 is light and team 4 dark: the match falls back to them when the shirts clash.
// At sprite size a kit reads as its colours, not its pattern, and by lightness before hue:
// every two shirts differ clearly in the colour they are drawn in (pattern blended in), and
// where two look alike, as two dark or two light shirts do sooner since a sprite shows little
// of their hue, their legs (shorts and socks seen as one colour) differ instead; no shirt is
// near the keepers' pink or either lawn stripe. Each side wears its flag's colours where the
// others leave room for them.
const std::array<TeamDef, 16>& teams() {
  static const std::array<TeamDef, 16> all = {{
      {1, "Albavera", 11, 10, 0, 236, 236, 232, 0, 0x1c2a5a, 0xd22630, {0xffffff, 0x1c3f94, 0xd22630}, 0, 0},
      {2, "Corvania", 12, 12, 1, 30, 84, 196, 0, 0xffffff, 0x1e54c4, {0x1e54c4, 0xffffff, 0x1e54c4}, 1, 1},
      {3, "Nordholm", 10, 11, 2, 253, 28, 37, 0, 0xffffff, 0xc81c28, {0xc81c28, 0xffffff, 0x1c2a5a}, 2, 2},
      {4, "Karvossa", 9, 13, 3, 15, 12, 65, 0, 0x1c1e34, 0x1c1e34, {0x1c1e34, 0xc8a030, 0xffffff}, 3, 3},
      {5, "Soldera", 13, 9, 4, 200, 154, 0, 1, 0xd22630, 0xd22630, {0xfacc28, 0xd22630, 0xfacc28}, 4, 4},
      {6, "Teranga", 14, 8, 5, 34, 187, 176, 0, 0x189646, 0x22bbb0, {0x189646, 0xfacc28, 0xd22630}, 5, 5},
      {7, "Borsk", 8, 12, 6, 18, 17, 20, 2, 0xffffff, 0xdc2c2c, {0xffffff, 0xdc2c2c, 0xffffff}, 6, 3},
      {8, "Zahrimar", 12, 10, 7, 255, 130, 25, 0, 0xffffff, 0xff8219, {0x189646, 0xffffff, 0xf07a18}, 7, 6},
      {9, "Hokuren", 11, 13, 0, 94, 15, 31, 0, 0xffffff, 0x5e0f1f, {0xffffff, 0x961830, 0xffffff}, 8, 7},
      {10, "Verdemar", 15, 11, 1, 250, 215, 40, 0, 0x1a5fb4, 0x28aa5a, {0x28aa5a, 0xfacc28, 0x1a5fb4}, 9, 8},
      {11, "Dunmorra", 10, 9, 2, 72, 61, 0, 0, 0x0c5630, 0xf07a18, {0x0c5630, 0xffffff, 0xf07a18}, 10, 9},
      {12, "Ostelund", 9, 10, 3, 109, 10, 172, 0, 0xfacc28, 0xfacc28, {0x6e2c96, 0xfacc28, 0x6e2c96}, 11, 2},
      {13, "Pampera", 13, 12, 4, 140, 225, 255, 0, 0xffffff, 0xffffff, {0x96c8f0, 0xffffff, 0xfacc28}, 12, 8},
      {14, "Kalevi", 8, 14, 5, 0, 116, 111, 0, 0xffffff, 0x00746f, {0xffffff, 0x008a96, 0xffffff}, 13, 10},
      {15, "Tamarindo", 14, 7, 6, 0, 58, 29, 0, 0xfacc28, 0xfacc28, {0x7a142c, 0xfacc28, 0x189646}, 14, 11},
      // Violet: its flag's slate shirt would be Borsk's hooped grey, white Albavera's, and its
      // light blue is Pampera's; no flag colour has room left.
      {16, "Nova Estra", 7, 15, 7, 187, 136, 255, 0, 0x5a5a60, 0x5a5a60, {0x5a5a60, 0x96c8f0, 0xffffff}, 15, 1},
  }};
  return all;
}

namespace {

// Syllables per flavour: first-name starts, surname starts, surname ends.
struct Flavour {
  std::vector<const char*> first, start, end;
};

const std::vector<Flavour>& flavours() {
  static const std::vector<Flavour> f = {
      {{"Jo", "Ma", "Ed", "Tho", "Wil", "Ro", "Ha", "Al"},
       {"Brad", "Ash", "Whit", "Hol", "Stan", "Fair", "Bel", "Grim"},
       {"ley", "worth", "ford", "ton", "by", "ham", "well", "ridge"}},
      {{"Gio", "Lu", "Mar", "Fa", "Ste", "Ric", "Pao", "Da"},
       {"Ros", "Bel", "Fer", "Cor", "Val", "Mon", "Bar", "Gal"},
       {"ini", "etti", "ucci", "ardo", "oni", "ese", "ato", "elli"}},
      {{"Sve", "Bjo", "Er", "Lar", "Ha", "Ol", "Ta", "Ei"},
       {"Lind", "Berg", "Holm", "Dahl", "Sand", "Strom", "Ek", "Fjell"},
       {"gren", "qvist", "sen", "stad", "vik", "lund", "berg", "ang"}},
      {{"Vla", "Dmi", "Bo", "Mi", "Ya", "Pe", "Iv", "Sta"},
       {"Kov", "Vol", "Dra", "Mar", "Zel", "Pol", "Ras", "Kru"},
       {"enko", "ovic", "ski", "ov", "inek", "asz", "otin", "evski"}},
      {{"Ra", "Die", "Jo", "Car", "Ser", "Pa", "Mi", "Al"},
       {"Her", "Ca", "Mar", "Do", "Se", "Vel", "Or", "Al"},
       {"nandez", "stillo", "tinez", "rado", "rrano", "asco", "tega", "onso"}},
      {{"Ko", "A", "Ma", "Sei", "Ba", "Ou", "Ibra", "Ya"},
       {"Dia", "Nd", "Tou", "Ke", "Sa", "Ko", "Ba", "Man"},
       {"llo", "iaye", "re", "ita", "kho", "uma", "rry", "ga"}},
      {{"Ka", "Ta", "Fa", "Ha", "Sa", "Na", "Ra", "Ya"},
       {"Al Ha", "Ben Sa", "Ka", "Mu", "Ra", "Za", "Ha", "Na"},
       {"sim", "lem", "rim", "nir", "shid", "hir", "mid", "bil"}},
      {{"Ke", "Hi", "Ta", "Yu", "Ma", "So", "Da", "Ri"},
       {"Ta", "Mo", "Ka", "Su", "Na", "Hi", "Ya", "O"},
       {"naka", "rita", "wada", "zuki", "kamura", "rano", "mada", "kubo"}},
      {{"Jo", "Thia", "Ro", "Lu", "Fe", "Ca", "Mar", "Ti"},
       {"Sil", "Cos", "Pe", "Ri", "Fer", "Bra", "San", "Oli"},
       {"va", "ta", "reira", "beiro", "reira", "ga", "tos", "veira"}},
      {{"Se", "Cia", "Eo", "Lia", "Ron", "Fin", "Do", "Ai"},
       {"O'Bri", "Mac", "Gal", "Dun", "Kel", "Mur", "Fla", "Qui"},
       {"en", "lachan", "lagher", "nigan", "ly", "phy", "herty", "nn"}},
      {{"Ju", "Ee", "Ta", "Ma", "Ka", "Ve", "Pe", "Ni"},
       {"Vir", "Lah", "Kos", "Mak", "Jarv", "Hei", "Kal", "Sal"},
       {"tanen", "tinen", "kinen", "ela", "onen", "nola", "lio", "minen"}},
      {{"Dwa", "Ma", "Le", "Ja", "Ke", "Ro", "De", "Tre"},
       {"Bap", "Fran", "Gar", "Lew", "Camp", "Ri", "Thom", "Wil"},
       {"tiste", "cois", "vey", "is", "bell", "ley", "pson", "mot"}},
  };
  return f;
}

std::string playerName(Rng& rng, const Flavour& f) {
  std::string first = f.first[rng.below(uint32_t(f.first.size()))];
  std::string sur =
      std::string(f.start[rng.below(uint32_t(f.start.size()))]) + f.end[rng.below(uint32_t(f.end.size()))];
  return std::string(1, first[0]) + ". " + sur;
}

void generate(Output& out) {
  std::string ini;
  const auto& all = teams();
  for (size_t i = 0; i < all.size(); ++i) {
    const TeamDef& t = all[i];
    ini += "[TEAM" + std::to_string(i + 1) + "]\r\n";
    // "name" must come before "filename": the reader finds "name=" inside "filename=".
    ini += "flag=" + std::to_string(t.flag) + "\r\n";
    ini += "name=" + std::string(t.name) + "\r\n";
    ini += "filename=player" + std::to_string(i + 1) + ".png\r\n";
    ini += "speed=" + std::to_string(t.speed) + "\r\n";
    ini += "accuracy=" + std::to_string(t.accuracy) + "\r\n";
    ini += "formation=" + std::to_string(t.formation) + "\r\n";
    ini += "red=" + std::to_string(t.r) + "\r\n";
    ini += "green=" + std::to_string(t.g) + "\r\n";
    ini += "blue=" + std::to_string(t.b) + "\r\n";
    ini += "STRIPE=" + std::to_string(t.stripe) + "\r\n";
    ini += "\r\n";

    Rng rng(0x5eed0000u + i);
    const Flavour& f = flavours()[size_t(t.nameStyle) % flavours().size()];
    std::string names;
    std::vector<std::string> used;
    for (int p = 0; p < 11; ++p) {
      std::string n;
      do n = playerName(rng, f);
      while (std::find(used.begin(), used.end(), n) != used.end());
      used.push_back(n);
      names += n + "\n";
    }
    out.writePlain("data/" + std::string(t.name) + ".txt", textBytes(names));
  }
  out.addToArchive("data/flags.txt", textBytes(ini));
}

Generator reg("teams", generate);

}  // namespace
}  // namespace ag
