#pragma once
// The OpenAL Soft extension names the audio backend uses, for the web build:
// Emscripten's OpenAL (over Web Audio) ships al.h and alc.h only. It has no
// loopback devices, which the backend asks for at run time and does without;
// the values are the extension's own (ALC_SOFT_loopback, ALC_SOFT_HRTF).
#include <AL/al.h>
#include <AL/alc.h>

#define ALC_FORMAT_CHANNELS_SOFT 0x1990
#define ALC_FORMAT_TYPE_SOFT     0x1991
#define ALC_SHORT_SOFT           0x1402
#define ALC_STEREO_SOFT          0x1501
#define ALC_HRTF_SOFT            0x1992

typedef ALCdevice*(*LPALCLOOPBACKOPENDEVICESOFT)(const ALCchar* deviceName);
typedef void(*LPALCRENDERSAMPLESSOFT)(ALCdevice* device, ALCvoid* buffer, ALCsizei samples);
