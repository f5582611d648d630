#include "runtime/services/music_service.h"

namespace {

void Stop() {}
uint32_t LengthMs() { return 0; }
void Restart() {}

const MusicService kStandIn = {.stop = Stop, .lengthMs = LengthMs, .restart = Restart};

const MusicService* registered = nullptr;

}  // namespace

void MusicServiceSet(const MusicService* service) { registered = service; }
const MusicService& MusicServiceGet() { return registered ? *registered : kStandIn; }
