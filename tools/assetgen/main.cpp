// The data tool: makes every picture, sound, text table and the archive the game reads.
//   assetgen --out FOLDER [--preview FOLDER] [--only NAME,...] [--list]
// FOLDER is the game's executable folder; everything goes into FOLDER/data.
#include <cstdio>
#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/Output.h"

namespace {
std::vector<ag::Generator*>& registry() {
  static std::vector<ag::Generator*> all;
  return all;
}

int usage() {
  std::fprintf(stderr, "usage: assetgen --out FOLDER [--preview FOLDER] [--only NAME,...] [--list]\n");
  return 2;
}
}  // namespace

ag::Generator::Generator(const char* n, Fn f) : name(n), fn(f) { registry().push_back(this); }

int main(int argc, char** argv) {
  std::string out, preview;
  std::set<std::string> only;
  bool list = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else if (a == "--preview" && i + 1 < argc) {
      preview = argv[++i];
    } else if (a == "--only" && i + 1 < argc) {
      std::stringstream ss(argv[++i]);
      for (std::string n; std::getline(ss, n, ',');) only.insert(n);
    } else if (a == "--list") {
      list = true;
    } else {
      return usage();
    }
  }
  if (list) {
    for (auto* g : registry()) std::printf("%s\n", g->name);
    return 0;
  }
  if (out.empty()) return usage();

  ag::Output output(out, preview);
  std::vector<std::thread> threads;
  for (auto* g : registry())
    if (only.empty() || only.count(g->name)) threads.emplace_back([g, &output] { g->fn(output); });
  for (auto& t : threads) t.join();
  if (only.empty() && !output.writeArchive("data/soccer.dat")) return 1;
  return output.failed() ? 1 : 0;
}
