#include "audio/AudioDevice.h"

#include "audio/RecordingAudioDevice.h"
#include "foundation/SingletonRegistry.h"

namespace pomerel {

namespace {
std::shared_ptr<AudioDevice>& Installed() {
    static std::shared_ptr<AudioDevice> device;
    return device;
}

// The device is reset with the singletons, so every test starts from a fresh recording.
void Store(std::shared_ptr<AudioDevice> device) {
    Installed() = std::move(device);
    SingletonRegistry::Add([] { Installed().reset(); });
}
}  // namespace

std::shared_ptr<AudioDevice> AudioDevice::CurrentShared() {
    if (!Installed()) Store(std::make_shared<RecordingAudioDevice>());
    return Installed();
}

AudioDevice& AudioDevice::Current() {
    return *CurrentShared();
}

void AudioDevice::Install(std::shared_ptr<AudioDevice> device) {
    if (device) {
        Store(std::move(device));
    } else {
        Installed().reset();
    }
}

}  // namespace pomerel
