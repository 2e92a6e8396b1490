// The data tool: makes every picture, sound, text table and the archive the game reads.
//   assetgen --out FOLDER [--preview FOLDER] [--only NAME,...] [--list]
// FOLDER is the game's executable folder; everything goes into FOLDER/data. --only makes just
// the named generators' files (no archive); a name no generator has is refused, --list prints them.
#include <algorithm>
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

// The names asked for that no generator has.
std::vector<std::string> unknownNames(const std::set<std::string>& only) {
  std::vector<std::string> unknown;
  for (const auto& n : only)
    if (std::none_of(registry().begin(), registry().end(), [&n](const ag::Generator* g) { return n == g->name; }))
      unknown.push_back(n);
  return unknown;
}

int refuseUnknown(const std::vector<std::string>& names) {
  std::string quoted;
  for (const auto& n : names) quoted += (quoted.empty() ? "'" : ", '") + n + "'";
  std::fprintf(stderr, "assetgen: --only: unknown name%s %s; assetgen --list prints the known names\n",
               names.size() > 1 ? "s" : "", quoted.c_str());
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
  if (auto unknown = unknownNames(only); !unknown.empty()) return refuseUnknown(unknown);
  if (out.empty()) return usage();

  ag::Output output(out, preview);
  std::vector<std::thread> threads;
  for (auto* g : registry())
    if (only.empty() || only.count(g->name)) threads.emplace_back([g, &output] { g->fn(output); });
  for (auto& t : threads) t.join();
  if (only.empty() && !output.writeArchive("data/soccer.dat")) return 1;
  return output.failed() ? 1 : 0;
}
