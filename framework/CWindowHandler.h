#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

class CBBShared;
class CGameObject;
class KSound;
class KTrueText;
class KWindow;

// One run of the match loop and the services every object of the run reaches through static
// members: shared pictures, sounds and music by name, fades, launch parameters, the zoom of the
// world view, the tick counter and a few lines of debugging text. The object lives for one
// run; its construction and destruction bound the run's pictures, sounds and music.
class CWindowHandler {
 public:
  CWindowHandler();
  ~CWindowHandler();
  CWindowHandler(const CWindowHandler&) = delete;
  CWindowHandler& operator=(const CWindowHandler&) = delete;

  // Makes the root of a run's object tree.
  using RootFactory = std::function<CGameObject*()>;

  static bool Initialize(KWindow* window);
  // Runs one match or cup with the root that m_rootfactory makes, until it is over.
  void PlayGame(KWindow* window, const char* args, bool fullscreen);
  // The same with a given root factory.
  void PlayGame(KWindow* window, const char* args, bool fullscreen, const RootFactory& makeRoot);
  // Runs frames with this root until m_quit or the window's quit flag is set, then deletes it.
  static void RunLoop(CGameObject* root);
  // One frame of the loop: ticks owed by the clock, drawing, the flip.
  static void RunFrame();
  // n logic ticks of the tree, without drawing or presenting.
  static void RunTicks(int n);
  // Draws the tree: the root when enabled, then its enabled subtree.
  static void DrawTree();

  // The loop's tick arithmetic: ticks owed from the last tick up to the clock reading now
  // (80 per second, each consuming 1000 / 80 ms with the fraction dropped), at most 10 of them
  // run; signed, so a clock that went back runs nothing and moves the reference back.
  struct TickStep {
    int32_t computed;  // ticks owed
    int32_t run;       // ticks to run now, 0..10
    int32_t lasttick;  // the new reference
  };
  static TickStep ComputeTicks(uint32_t now, int32_t lasttick);
  static const int kMaxTicksPerFrame = 10;

  // Launch parameters: slash-led name=value pairs, "/players=2 /worldcup=0".
  static void ProcessParameters(const char* args);
  // The value given under name, or -1.
  static int GetValueParameter(const std::string& name);

  // Sounds and music by game-relative file name; each sound is loaded once per run.
  static void LoadSound(const std::string& name);
  static void PlaySound(const std::string& name);
  static void PlayMusic(const std::string& name);
  static void SetSoundVolume(float v);
  static void SetMusicVolume(float v);

  static void SetFullScreen(bool on);
  // 52 frames each; the time they take is not run as ticks afterwards.
  static void FadeIn();
  static void FadeOut();
  static void ClearScreen();

  static void InitDebugger(KTrueText* font, int maxlines);
  static void DebugShowString(const char* text);

  static const int kDebugTextLines = 80;

  static KWindow* m_screen;
  static CGameObject* m_mainobject;
  static bool m_quit;
  static int m_ticks;
  static int32_t m_lasttick;
  static float m_zoom;
  static CBBShared* m_bbshared;
  static float m_soundvolume;
  static float m_musicvolume;
  static KSound* m_activemusic;
  static std::map<std::string, KSound*> m_soundmap;
  static std::map<std::string, int> m_argstable;
  static CGameObject* m_pointer;
  static KTrueText* m_debugfont;
  static int m_debugmaxlines;
  static int m_debuglines;
  static std::string m_debugtext[kDebugTextLines];
  static bool m_fullscreen;
  // What the three-argument PlayGame builds as the root; unset, the root is an empty object
  // and the run lasts until the window is closed.
  static RootFactory m_rootfactory;

 private:
  static void FreeSounds();
  static void DrawDebugText();
  static void Fade(float from, float step, bool redraw);
};
