/*
 * Picks a file format from the last four characters of the name and writes the image in it, with
 * BMP for any other name.
 */
#include <cctype>
#include <cstring>

#include "graphics2d/images/image_writers.h"

namespace {

bool EndsWithLetters(const char* ext, const char* letters) {
  for (int i = 0; i < 3; ++i) {
    if (std::tolower(static_cast<unsigned char>(ext[i])) != letters[i]) return false;
  }
  return true;
}

}  // namespace

ImageFileFormat ImageFormatForName(const char* name) {
  if (!name) return ImageFileFormat::kBmp;
  size_t n = std::strlen(name);
  // The dot must be the fourth character from the end with something before it: "a.png" qualifies,
  // while ".png" gives BMP.
  if (n <= 4 || name[n - 4] != '.') return ImageFileFormat::kBmp;
  if (EndsWithLetters(name + n - 3, "png")) return ImageFileFormat::kPng;
  // Only the three-letter "jpg" is matched; "photo.jpeg" is written as BMP.
  if (EndsWithLetters(name + n - 3, "jpg")) return ImageFileFormat::kJpeg;
  return ImageFileFormat::kBmp;
}

bool ImageWriteFile(const char* name, const ImageBuffer& image) {
  if (!image.pixels || image.width < 1 || image.height < 1) return false;
  switch (ImageFormatForName(name)) {
    case ImageFileFormat::kPng:
      return PngWriteFile(name, image.pixels, image.width, image.height);
    case ImageFileFormat::kJpeg:
      return JpegWriteFile(name, image.pixels, image.width, image.height);
    case ImageFileFormat::kBmp:
      break;
  }
  return BmpWriteFile(name, image.pixels, image.width, image.height);
}
