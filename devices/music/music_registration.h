// Registers the music as the runtime's music service: the frame step restarts
// looping music through it, shutdown stops it.
#pragma once

void MusicRegister();
