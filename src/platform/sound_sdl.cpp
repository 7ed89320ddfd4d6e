// The sound output on SDL2 audio: SDL's audio thread pulls the mixer.
#include <SDL2/SDL.h>

#include "platform/sound_device.h"

namespace {
class SdlSoundDevice : public SoundDevice {
public:
  ~SdlSoundDevice() override {
    if (FId != 0) SDL_CloseAudioDevice(FId);  // waits for a running callback
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  void Open() {
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(OutputRate);
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlSoundDevice::Pull;
    want.userdata = this;
    SDL_AudioSpec have{};
    // SDL converts to whatever the hardware takes.
    FId = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (FId == 0) throw Exception(SDL_GetError());
    SDL_PauseAudioDevice(FId, 0);
  }

private:
  static void Pull(void* Self, Uint8* Stream, int Length) {
    static_cast<SdlSoundDevice*>(Self)->Mix(reinterpret_cast<int16_t*>(Stream),
                                             static_cast<size_t>(Length) / OutputFrameBytes);
  }

  SDL_AudioDeviceID FId = 0;
};
}  // namespace

std::unique_ptr<SoundDevice> OpenSdlSoundDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw Exception(SDL_GetError());
  auto device = std::make_unique<SdlSoundDevice>();  // quits the subsystem when it goes
  device->Open();
  return device;
}
