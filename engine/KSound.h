#pragma once
// One sound: a sample held whole in memory (WAV or Ogg Vorbis, playable on 1 to 10 channels
// in turn), an Ogg Vorbis stream decoded piece by piece from a compressed copy in memory into
// two alternating buffers, or a tracker module (IT, XM, S3M, MOD) rendered the same way.
//
// Every piece of state the completion callbacks share with the game is guarded by the mixer's
// lock (plat::audioLock()); files are read and decoded outside it.
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/KMiscTools.h"

struct OggVorbis_File;
namespace ksound {
struct PcmData;
}
struct DUH;
struct DUH_SIGRENDERER;

// The PCM format record of a loaded sound.
struct KSoundPcmFormat {
  uint16_t formatTag = 1;  // PCM
  uint16_t channels = 0;
  uint32_t sampleRate = 0;
  uint32_t bytesPerSecond = 0;
  uint16_t blockAlign = 0;
  uint16_t bitsPerSample = 0;
  uint16_t extraSize = 0;
};

class KSound {
 public:
  enum Kind { kModule = 0, kStream = 1, kSample = 2 };

  KSound();
  ~KSound();
  KSound(const KSound&) = delete;
  KSound& operator=(const KSound&) = delete;

  // Samples.
  bool loadSample(const char* path, long volume = 80, bool loop = false, long channels = 1);
  void playSample();
  void playSample(long rate, long volume, long pan, bool loop);
  void stopSample();
  void stopSample(long index);
  void setFrequency(long rate);
  void setLoop(bool on);
  void pauseSample();
  void continueSample();

  // Streams.
  bool loadStream(const char* path);
  bool loadStreamFromPtr(const char* data, long length);
  void playStream(bool loop);
  void stopStream();
  bool pollStream(bool flag = false);
  bool isMusicPaused() const;
  bool isPlaying();

  // Volumes (percent) and pan (-100 left only .. 100 right only).
  void setVolume(long volume);
  void setPan(long pan);
  static void setGlobalVolumes(long music, long effects);

  // Modules.
  bool loadModule(const char* path);
  void playModule(bool loop);
  void stopModule();
  void pauseModule();
  void continueModule();
  void setModulePosition(long order);
  void fillModBuffer(long index);
  bool modToRaw(const char* path, long maxBytes);
  void killModule() {}
  static int loopFunc(void* sound);
  static void modCallBackProcPtr(int voice, void* sound);

  // Services kept from the engine's interface.
  bool initDone() const { return true; }
  const char* getError() const { return nullptr; }
  bool startNotifiers() { return true; }
  static int16_t flipShort(int16_t v) { return v; }
  static int32_t flipLong(int32_t v) { return v; }
  static float flipFloat(float v) { return v; }
  void clearSoundBuffer(long index);
  void freeChannel();
  void init();
  long transferFileToRam(const char* data, long length);
  long loadFileToRam(const char* path);
  void freeAllocatedData();
  int createSoundChannel(int kind, int index);
  uint8_t* makeSoundHandle(int channels, uint32_t rate, int bits, uint32_t size, int index);

  // Ogg Vorbis.
  bool loadOggSample(const char* path);
  void fillOggBuffer(long index);
  static size_t ogg_Read(void* destination, size_t size, size_t count, void* source);
  static int ogg_Seek(void* source, int64_t offset, int origin);
  static int ogg_Close(void* source);
  static long ogg_Tell(void* source);

  static void wavCallBackProcPtr(int voice, void* sound);
  static void oggCallBackProcPtr(int voice, void* sound);

  // Global volumes, 0..100; read by the audio thread.
  static std::atomic<int> _masterMUSICvolume;
  static std::atomic<int> _masterSFXvolume;
  static int _instanceCount;
  using CallBack = void (*)(int voice, void* sound);
  static CallBack _wavCallBackUPP, _oggCallBackUPP, _modCallBackUPP;

  static constexpr int kMaxChannels = 10;
  static constexpr uint32_t kStreamBufferBytes = 4096;

 private:
  struct Header {
    int channels = 0;
    uint32_t rate = 0;
    int bits = 0;
    std::vector<uint8_t> data;
  };

  bool installSample(ksound::PcmData& pcm);
  void disposeChannels();
  void disposeHeaders();
  void closeDecoder();
  void closeModule();
  void applyVolume();
  void playHeader(int channelIndex, int headerIndex);
  // The double-buffered music of streams and modules.
  void startMusic();
  void musicBufferDone(int voice);
  void refill(int index);
  uint32_t fillMusicBuffer(int index);
  uint32_t decodeOggInto(int index);
  uint32_t renderModuleInto(int index);
  bool startModuleRenderer(long order);
  bool openStreamDecoder();

  int16_t channelCount = 1;
  char fileName[kPathBytes] = {0};
  long volume = 80;
  int kind = kSample;
  int currentChannel = 0;
  long pan = 0;
  DUH* module = nullptr;
  DUH_SIGRENDERER* moduleRenderer = nullptr;
  bool moduleLoop = false;
  bool moduleEnded = false;  // set by loopFunc while rendering; acted on after duh_render
  KSoundPcmFormat* format = nullptr;
  uint8_t* buffer[2] = {nullptr, nullptr};
  uint32_t dataSize = 0;
  KSoundPcmFormat pcmFormat;
  std::unique_ptr<OggVorbis_File> decoder;
  bool decoderOpen = false;
  int decodeErrors = 0;  // consecutive decoder errors
  bool decodedSinceSeek = false;
  int channel[kMaxChannels];  // mixer voices, -1 for none
  Header header[2];
  int currentBuffer = 1;
  int lastBuffer = -1;  // the buffer holding a finished track's last data
  bool finished = false;
  bool playing = false;
  bool loop = false;
  uint32_t sampleRate = 0;
  uint32_t memoryPosition = 0, memorySize = 0;
  std::unique_ptr<uint8_t[]> memoryData;
  int lastMusicVolume = -1;  // the music volume the callbacks last applied
};
