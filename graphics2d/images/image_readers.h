// Readers of BMP, PNG and JPEG files (on disk or memory files) into an
// ImageBuffer. Each returns false when the file is not of its format or cannot
// be read, leaving the image empty; on success the rows run top to bottom.
#pragma once
#include <cstdint>

#include "graphics2d/images/image_buffer.h"

// key: 0x00BBGGRR colour that becomes transparent black, or -1 for none.
// maxSide: a picture wider or higher is refused from its header, before its
// pixels are read (a sprite's pictures must fit the GL's texture limit).
bool ImageReadBmp(ImageBuffer& image, const char* name, int32_t key, int32_t maxSide = kImageMaxSide);
bool ImageReadPng(ImageBuffer& image, const char* name, int32_t key, int32_t maxSide = kImageMaxSide);
// Memory-file names are not read. A file whose data ends early is refused as damaged.
bool ImageReadJpeg(ImageBuffer& image, const char* name, int32_t maxSide = kImageMaxSide);

// Tries the BMP, PNG and JPEG readers in that order; the first that succeeds wins.
bool ImageReadAny(ImageBuffer& image, const char* name, int32_t key, int32_t maxSide = kImageMaxSide);
