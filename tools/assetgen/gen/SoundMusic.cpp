// The music: the main menu's dance-pop theme, the country screen's latin groove and the cup
// winner's fanfare. Each is one loop rendered round its own end, so it repeats seamlessly.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/Parallel.h"
#include "gen/SoundInstruments.h"
#include "gen/SoundOut.h"

namespace ag {
namespace {

using namespace synth;

// A loop of `beats` beats: notes are rendered in parallel and placed round the loop, with
// their tails wrapping onto its start.
class Song {
 public:
  // `beats` fixes the loop's length in samples, so `render` needs no end marker; 128 beats at 128
  // BPM give exactly 60 seconds.
  Song(double bpm, int beats) : bpm_(bpm), beats_(beats) {}
  // Only queues the note. `make` runs later, inside `render` and on a worker thread, so whatever
  // it captures by reference must still be alive then and must not be changed by it.
  void add(double beat, float gain, float pan, float reverb, std::function<Signal()> make) {
    events_.push_back({beat, gain, pan, reverb, std::move(make)});
  }
  double seconds(double beats) const { return beats * 60.0 / bpm_; }
  Stereo render(float room, float wet) const {
    std::vector<Signal> notes(events_.size());
    // Each worker fills only its own slot, so no lock is needed. The mixing below stays serial and
    // in event order, which keeps the sum independent of how the threads were scheduled.
    parallelFor(int(events_.size()), [&](int i) { notes[size_t(i)] = events_[size_t(i)].make(); });
    Stereo dry(samples(seconds(beats_))), send(dry.size());
    for (size_t i = 0; i < events_.size(); ++i) {
      const Event& e = events_[i];
      // The position is rounded from the absolute beat rather than added up note by note, so
      // rounding errors never build up along the loop.
      long at = long(std::lround(seconds(e.beat) * kRate));
      mixInto(dry, notes[i], at, e.gain, e.pan, true);
      if (e.reverb > 0) mixInto(send, notes[i], at, e.gain * e.reverb, e.pan, true);
    }
    // `addReverb` leaves the send and its reverb together in `verb`. Taking `send` off again below
    // leaves the reverb alone; without that, notes with a high send would also get louder in the
    // dry mix.
    Stereo verb = send;
    addReverb(verb, room, 0.45f, 1.0f, true);  // the send plus its reverb
    for (size_t i = 0; i < dry.size(); ++i) {
      dry.l[i] += wet * (verb.l[i] - send.l[i]);
      dry.r[i] += wet * (verb.r[i] - send.r[i]);
    }
    return dry;
  }

 private:
  struct Event {
    double beat;
    float gain, pan, reverb;
    std::function<Signal()> make;
  };
  double bpm_;
  int beats_;
  std::vector<Event> events_;
};

// Queues a written tune from beat `start` on. Notes sound for 92% of their written length, so
// repeated pitches stay apart: one beat at 128 BPM is 0.469 s and sounds for 0.431 s.
void addMelody(Song& song, const char* text, double start, float gain, float pan, float reverb,
               const std::function<Signal(double hz, double seconds)>& voice) {
  for (const Note& n : melody(text, start)) {
    double hz = midiHz(n.pitch), len = song.seconds(n.length) * 0.92;
    // The capture must copy `voice`: callers pass a temporary function object that is gone before
    // `render` calls the lambda.
    song.add(n.beat, gain, pan, reverb, [=] { return voice(hz, len); });
  }
}

// ---------------------------------------------------------------- the main menu

Stereo menuTheme() {
  // 128 BPM in D major, 32 bars (exactly one minute): groove, hook, bridge, breakdown and build.
  Song song(128, 128);
  // Indices into `chords` and `roots`, one per bar. The second row serves only the bridge, bars 16
  // to 23, which therefore starts on Bm instead of D.
  const int progression[2][8] = {{0, 1, 2, 3, 0, 1, 3, 1}, {2, 3, 0, 1, 2, 3, 0, 1}};
  // MIDI pitches, inverted so that all four chords lie between 59 and 69 and the pads move by
  // small steps. `roots` must keep the same chord order.
  const int chords[4][3] = {{62, 66, 69}, {61, 64, 69}, {59, 62, 66}, {59, 62, 67}};  // D A Bm G
  const int roots[4] = {38, 33, 35, 31};
  for (int bar = 0; bar < 32; ++bar) {
    int c = progression[bar >= 16 && bar < 24 ? 1 : 0][bar % 8];
    double b0 = bar * 4.0;
    bool breakdown = bar >= 24 && bar < 28;
    bool build = bar >= 28;
    // Drums.
    for (int q = 0; q < 4; ++q) {
      if (!breakdown) song.add(b0 + q, 0.95f, 0, 0.05f, inst::kick);
      if ((q == 1 || q == 3) && !breakdown)
        song.add(b0 + q, 0.5f, 0.05f, 0.25f, [bar] { return inst::clap(100 + uint64_t(bar)); });
    }
    for (int s = 0; s < 16; ++s) {
      // The breakdown drops the odd sixteenths, which leaves the hats on plain eighths.
      if (breakdown && s % 2) continue;
      bool off = s % 4 == 2;
      if (off && bar >= 8 && bar < 24)
        song.add(b0 + s * 0.25, 0.14f, 0.3f, 0.1f, [bar, s] { return inst::hat(true, 200 + uint64_t(bar * 16 + s)); });
      else
        song.add(b0 + s * 0.25, s % 2 ? 0.07f : 0.12f, 0.3f, 0.05f,
                 [bar, s] { return inst::hat(false, 300 + uint64_t(bar * 16 + s)); });
    }
    if (bar == 0 || bar == 8 || bar == 16 || bar == 28)
      song.add(b0, 0.3f, -0.3f, 0.3f, [bar] { return inst::crash(400 + uint64_t(bar)); });
    if (bar >= 30) {
      int hits = bar == 30 ? 8 : 16;
      for (int k = 0; k < hits; ++k) {
        // `k * (16 / hits)` turns a hit into sixteenth steps, so the swell runs on evenly when the
        // roll doubles its speed: bar 30 climbs from 0.2 to 0.375, bar 31 from 0.4 to about 0.59.
        float v = 0.2f + 0.4f * float((bar - 30) * 16 + k * (16 / hits)) / 32.0f;
        song.add(b0 + k * 4.0 / hits, v, -0.1f, 0.2f, [k, bar] { return inst::snare(500 + uint64_t(bar * 16 + k)); });
      }
    }
    // Bass: octaves on the eighths, held notes in the breakdown.
    double root = midiHz(roots[c]);
    if (breakdown) {
      // Capturing `song` by reference is sound here because `render` is called before this
      // function returns; the same holds for the other lambdas that do so.
      song.add(b0, 0.5f, 0, 0, [root, &song] { return inst::bass(root, song.seconds(3.8), 0.4f); });
    } else {
      for (int e = 0; e < 8; ++e) {
        double hz = e % 2 ? root * 2 : root;
        song.add(b0 + e * 0.5, e % 2 ? 0.42f : 0.5f, 0, 0,
                 [hz, &song] { return inst::bass(hz, song.seconds(0.42), 0.8f); });
      }
    }
    // Pad chords and the sixteenth-note arpeggio.
    for (int k = 0; k < 3; ++k) {
      double hz = midiHz(chords[c][k]);
      song.add(b0, build ? 0.24f : 0.18f, -0.4f + 0.4f * k, 0.5f,
               [hz, &song] { return inst::pad(hz, song.seconds(3.9)); });
    }
    const int arp[4] = {0, 1, 2, 1};
    for (int s = 0; s < 16; ++s) {
      // The arpeggio plays an octave above the pads. In the second half of the bar the top note
      // jumps one octave more: over D, step 2 plays 81 and step 10 plays 93.
      double hz = midiHz(chords[c][arp[s % 4]] + 12 + (s >= 8 && s % 4 == 2 ? 12 : 0));
      song.add(b0 + s * 0.25, 0.13f, 0.45f, 0.4f, [hz, &song] { return inst::pluck(hz, song.seconds(0.2)); });
    }
  }
  const char* hook =
      "F#5:1 A5:0.5 A5:0.5 B5:0.5 A5:0.5 F#5:1 E5:1 C#5:0.5 E5:0.5 A5:1.5 -:0.5 "
      "F#5:1 D5:0.5 F#5:0.5 B5:1 A5:0.5 F#5:0.5 G5:1.5 F#5:0.5 E5:1 D5:1 "
      "F#5:1 A5:0.5 A5:0.5 D6:1 C#6:0.5 B5:0.5 A5:1 E5:0.5 F#5:0.5 E5:1 C#5:1 "
      "D5:1 E5:0.5 F#5:0.5 G5:1 B5:1 A5:3 -:1";
  const char* bridge =
      "D6:2 C#6:1 B5:1 B5:2 A5:1 G5:1 A5:2 F#5:1 A5:1 C#6:2 B5:1 A5:1 "
      "B5:1.5 A5:0.5 B5:1 D6:1 D6:1.5 B5:0.5 G5:1 B5:1 A5:1.5 F#5:0.5 D5:1 F#5:1 E5:4";
  // Hook and bridge are 32 beats each and must stay so: the lead fills bars 8 to 15 and 16 to 23,
  // then the bells repeat the hook from beat 96 to the loop's end at 128.
  addMelody(song, hook, 32, 0.4f, -0.1f, 0.35f, inst::lead);
  addMelody(song, bridge, 64, 0.4f, -0.1f, 0.35f, inst::lead);
  addMelody(song, hook, 96, 0.32f, 0.2f, 0.5f, [](double hz, double) { return inst::bell(hz); });
  return song.render(0.8f, 0.22f);
}

// ---------------------------------------------------------------- the country screen

Stereo countryGroove() {
  // 104 BPM in F major, 16 bars: congas, shaker, electric piano, bass and a marimba tune.
  Song song(104, 64);
  const int chords[4][4] = {
      {53, 57, 60, 64}, {50, 53, 57, 60}, {55, 58, 62, 65}, {52, 55, 58, 60}};  // Fmaj7 Dm7 Gm7 C7
  const int roots[4] = {41, 38, 43, 36};
  for (int bar = 0; bar < 16; ++bar) {
    int c = bar % 4;
    double b0 = bar * 4.0;
    for (double k : {0.0, 1.5, 2.0}) song.add(b0 + k, 0.8f, 0, 0.05f, inst::kick);
    for (int q : {1, 3})
      song.add(b0 + q, 0.32f, 0.1f, 0.25f, [bar, q] { return inst::clap(600 + uint64_t(bar * 4 + q)); });
    for (int s = 0; s < 16; ++s)
      song.add(b0 + s * 0.25, s % 4 == 2 ? 0.3f : 0.16f, 0.5f, 0.1f,
               [bar, s] { return inst::shaker(700 + uint64_t(bar * 16 + s)); });
    // The tumbao of the congas: low on the "and" of 2 and on 4, slaps between.
    const double congaBeats[6] = {0.5, 1.5, 2.5, 3.0, 3.5, 3.75};
    // Paired by index with `congaBeats`; 220 is the low drum and 330 the high one.
    const double congaHz[6] = {330, 220, 330, 220, 220, 330};
    for (int k = 0; k < 6; ++k) {
      double hz = congaHz[k];
      song.add(b0 + congaBeats[k], 0.38f, -0.45f, 0.2f,
               [hz, bar, k] { return inst::conga(hz, 800 + uint64_t(bar * 6 + k)); });
    }
    // Bass: root, fifth, syncopated.
    double root = midiHz(roots[c]);
    const double bassBeats[4] = {0, 1.5, 2, 3.5};
    // Frequency factors on the root: 1.5 is a pure fifth and 2 the octave, so F at 87.3 Hz goes to
    // 131, 174.6 and back to 131.
    const double bassMul[4] = {1, 1.5, 2, 1.5};
    for (int k = 0; k < 4; ++k) {
      double hz = root * bassMul[k];
      song.add(b0 + bassBeats[k], 0.55f, 0, 0, [hz, &song] { return inst::bass(hz, song.seconds(0.45), 0.6f); });
    }
    // Electric piano comping: on 1, the "and" of 2 and the "and" of 3.
    for (double k : {0.0, 1.5, 2.5})
      for (int n = 0; n < 4; ++n) {
        double hz = midiHz(chords[c][n]);
        double len = k == 0.0 ? 1.2 : 0.8;
        song.add(b0 + k, 0.12f, -0.3f + 0.2f * n, 0.4f,
                 [hz, len, &song] { return inst::epiano(hz, song.seconds(len)); });
      }
  }
  // The lengths add up to 64 beats, the whole loop. A changed note has to keep that sum, or the
  // tune slips against the chords or wraps onto its own start.
  const char* tune =
      "C5:0.5 A4:0.5 C5:1 F5:1 E5:1 D5:1.5 A4:0.5 F4:1 A4:1 Bb4:0.5 D5:0.5 F5:1 E5:0.5 D5:0.5 Bb4:1 C5:1 Bb4:0.5 "
      "A4:0.5 G4:2 "
      "A4:0.5 C5:0.5 F5:1 A5:1 G5:1 F5:1.5 D5:0.5 A4:1 D5:1 D5:0.5 F5:0.5 G5:1 F5:0.5 D5:0.5 Bb4:1 C5:1 E5:1 G5:1 E5:1 "
      "F5:1 E5:0.5 F5:0.5 A5:1 C6:1 A5:1 F5:0.5 D5:0.5 A4:2 Bb4:1 D5:0.5 G5:0.5 F5:1 D5:1 E5:1 G5:0.5 E5:0.5 C5:2 "
      "A5:0.5 G5:0.5 F5:0.5 E5:0.5 F5:1 C5:1 D5:1 F5:0.5 A5:0.5 D6:2 Bb5:1 A5:0.5 G5:0.5 F5:1 D5:1 C5:1.5 E5:0.5 G5:1 "
      "Bb4:1";
  addMelody(song, tune, 0, 0.5f, 0.25f, 0.35f, [](double hz, double) { return inst::marimba(hz); });
  return song.render(0.7f, 0.2f);
}

// ---------------------------------------------------------------- the cup winner

Stereo victoryFanfare() {
  // 120 BPM in C major, 12 bars: brass tune and chords, timpani, a march on the snare.
  Song song(120, 48);
  const int bars[12] = {0, 1, 0, 2, 3, 1, 2, 0, 1, 0, 2, 2};  // C F C G Am F G C F C G G
  const int chords[4][3] = {{52, 55, 60}, {53, 57, 60}, {50, 55, 59}, {52, 57, 60}};
  const int roots[4] = {36, 41, 43, 45};
  for (int bar = 0; bar < 12; ++bar) {
    int c = bars[bar];
    double b0 = bar * 4.0;
    song.add(b0, 0.8f, 0, 0.1f, inst::kick);
    song.add(b0 + 2, 0.7f, 0, 0.1f, inst::kick);
    // Roots below 42 go up an octave, so the drum stays between 43 and 53: C moves from 36 to 48,
    // while G stays at 43.
    double timp = midiHz(roots[c] < 42 ? roots[c] + 12 : roots[c]);
    song.add(b0, 0.5f, -0.2f, 0.35f, [timp] { return inst::timpani(timp); });
    song.add(b0 + 2, 0.35f, -0.2f, 0.35f, [timp] { return inst::timpani(timp); });
    // The march: a sixteenth figure on beats 2 and 4.
    const double march[6] = {1, 1.75, 2.5, 3, 3.25, 3.5};
    for (int k = 0; k < 6; ++k) {
      // Hits 0 and 3 fall on beats 2 and 4 and carry the accent.
      float v = k == 0 || k == 3 ? 0.45f : 0.25f;
      song.add(b0 + march[k], v, 0.15f, 0.2f, [bar, k] { return inst::snare(900 + uint64_t(bar * 8 + k)); });
    }
    if (bar == 0 || bar == 8) song.add(b0, 0.5f, 0.3f, 0.3f, [bar] { return inst::crash(950 + uint64_t(bar)); });
    // Brass chords on the half notes, a tuba on the roots.
    for (int h = 0; h < 2; ++h) {
      for (int n = 0; n < 3; ++n) {
        double hz = midiHz(chords[c][n]);
        song.add(b0 + h * 2, 0.14f, -0.35f + 0.35f * n, 0.45f,
                 [hz, &song] { return inst::brass(hz, song.seconds(1.8), 0.8f); });
      }
      double tuba = midiHz(roots[c]);
      song.add(b0 + h * 2, 0.5f, 0, 0.1f, [tuba, &song] { return inst::bass(tuba, song.seconds(1.6), 0.5f); });
    }
  }
  const char* tune =
      "G4:0.5 C5:0.5 E5:0.5 G5:1.5 E5:0.5 G5:0.5 A5:2 F5:1 A5:1 G5:1.5 E5:0.5 C5:1 E5:1 D5:3 -:1 "
      "E5:1 A5:1 C6:1 B5:0.5 A5:0.5 A5:1.5 G5:0.5 F5:1 A5:1 G5:1 F5:0.5 E5:0.5 D5:1 B4:1 C5:3 -:1 "
      "F5:1 A5:1 C6:1.5 A5:0.5 G5:1 E5:1 C5:1 E5:1 D5:1 G5:1 B5:1 D6:1 D6:2 B5:0.5 A5:0.5 G5:1";
  addMelody(song, tune, 0, 0.42f, 0.05f, 0.4f, [](double hz, double len) { return inst::brass(hz, len, 1.1f); });
  // Bells double the brass tune an octave higher, quietly and further right. They ignore the note
  // length and ring out by themselves.
  addMelody(song, tune, 0, 0.1f, 0.4f, 0.5f, [](double hz, double) { return inst::bell(hz * 2); });
  return song.render(0.85f, 0.25f);
}

// Renders the three loops side by side, each starting its own parallel notes within, so `out` is
// used from several threads at once. The count given to `parallelFor` must match `jobs`. The final
// `true` marks a loop, which makes `writeMusic` filter circularly and keep the seam.
void generate(Output& out) {
  struct Job {
    std::string name;
    Stereo (*make)();
  } jobs[] = {{"data/sfx/menu/music.ogg", menuTheme},
              {"data/sfx/menu/soccerbgm.ogg", countryGroove},
              {"data/sfx/football/soccerwin.ogg", victoryFanfare}};
  parallelFor(3, [&](int i) { writeMusic(out, jobs[i].name, jobs[i].make(), 0.89f, true); });
}

// Its constructor adds it to the registry before `main` runs, which is how `--only music` finds
// it. The registry keeps a pointer, so the object must live as long as the program.
Generator reg("music", generate);

}  // namespace
}  // namespace ag
