// Writers of pictures to disk: PNG (8-bit RGBA), JPEG (RGB, quality 80) and
// the engine's own 24-bit BMP, chosen by the end of the file name. Pixels are
// width x height RGBA, rows top first. Every write is checked: a file that
// cannot be created or completely written gives false, never a partial success.
#pragma once
#include <cstdint>

#include "graphics2d/images/image_buffer.h"

bool PngWriteFile(const char* name, const uint8_t* pixels, int32_t width, int32_t height);
bool JpegWriteFile(const char* name, const uint8_t* pixels, int32_t width, int32_t height);
bool BmpWriteFile(const char* name, const uint8_t* pixels, int32_t width, int32_t height);

enum class ImageFileFormat { kBmp, kPng, kJpeg };
// ".png" or ".jpg" (any letter case) as the last four characters of a name
// longer than four characters; anything else is BMP.
ImageFileFormat ImageFormatForName(const char* name);

// Writes the picture in the format its name chooses.
bool ImageWriteFile(const char* name, const ImageBuffer& image);
