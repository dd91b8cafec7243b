/*
 * Checks that a screenshot's pixel buffer fits its dimensions, then writes it in one call through
 * libpng's simplified API.
 */
#include "app/desktop/png_file.h"

#include <png.h>

namespace app::desktop {

bool WritePng(const std::string& path, const Screenshot& shot, std::string& error) {
  const std::size_t expected =
      static_cast<std::size_t>(shot.width) * static_cast<std::size_t>(shot.height) * 4;
  // libpng reads width * height * 4 bytes without knowing the buffer's length, so a mismatch must
  // stop here: 640 by 360 needs exactly 921600 bytes.
  if (shot.width <= 0 || shot.height <= 0 || shot.rgba.size() != expected) {
    error = "no picture to write";
    return false;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(shot.width);
  image.height = static_cast<png_uint_32>(shot.height);
  image.format = PNG_FORMAT_RGBA;
  // The zero row stride means rows are packed without padding, top row first.
  if (!png_image_write_to_file(&image, path.c_str(), 0, shot.rgba.data(), 0, nullptr)) {
    error = image.message[0] ? image.message : "the file could not be written";
    png_image_free(&image);
    return false;
  }
  return true;
}

}  // namespace app::desktop
