#include "gen/SoundOut.h"

#include <algorithm>

#include "core/Audio.h"
#include "core/Parallel.h"

namespace ag {

using namespace synth;

void writeEffect(Output& out, const std::string& name, Signal s, float peakLevel) {
  dcBlock(s, 25.0);
  fadeIn(s, 0.0005);
  fadeOut(s, std::min(0.02, double(s.size()) / kRate / 4));
  normalize(s, peakLevel);
  Bytes ogg = encodeVorbis(s, 1, kRate, 0.5f);
  if (ogg.empty()) return out.fail("cannot encode " + name);
  out.writePlain(name, ogg);
}

void writeMusic(Output& out, const std::string& name, Stereo s, float peakLevel, bool loop) {
  // High-pass the rumble away (circularly for a loop, so its seam stays clean).
  Biquad hl = Biquad::highpass(28.0), hr = Biquad::highpass(28.0);
  auto hp = [&](float& l, float& r) {
    l = hl.tick(l);
    r = hr.tick(r);
  };
  if (loop) {
    circular(s, hp);
  } else {
    for (size_t i = 0; i < s.size(); ++i) hp(s.l[i], s.r[i]);
  }
  // Peaks a little over the level are rounded off rather than scaled down with everything.
  normalize(s, peakLevel * 1.12f);
  for (size_t i = 0; i < s.size(); ++i) {
    s.l[i] = softClip(s.l[i], peakLevel);
    s.r[i] = softClip(s.r[i], peakLevel);
  }
  Bytes ogg = encodeVorbis(interleave(s), 2, kRate, 0.4f);
  if (ogg.empty()) return out.fail("cannot encode " + name);
  out.writePlain(name, ogg);
}

void writeEffects(Output& out, const std::vector<EffectJob>& jobs, const std::function<void()>& longest) {
  int first = longest ? 1 : 0;
  parallelFor(int(jobs.size()) + first, [&](int i) {
    if (i < first) return longest();
    const EffectJob& j = jobs[size_t(i - first)];
    writeEffect(out, j.name, j.make(), j.level);
  });
}

}  // namespace ag
