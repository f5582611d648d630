// Readers of BMP, PNG and JPEG files (on disk or memory files) into an
// ImageBuffer. Each returns false when the file is not of its format or cannot
// be read, leaving the image empty; on success the rows run top to bottom.
#pragma once
#include <cstdint>

#include "graphics2d/image_buffer.h"

// key: 0x00BBGGRR colour that becomes transparent black, or -1 for none.
bool ImageReadBmp(ImageBuffer& image, const char* name, int32_t key);
bool ImageReadPng(ImageBuffer& image, const char* name, int32_t key);
// Memory-file names are not read.
bool ImageReadJpeg(ImageBuffer& image, const char* name);

// Tries the BMP, PNG and JPEG readers in that order; the first that succeeds wins.
bool ImageReadAny(ImageBuffer& image, const char* name, int32_t key);
