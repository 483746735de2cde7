/*
 * Reads and writes whole images through libpng's simplified png_image calls. Both methods zero the
 * control struct, set its version and ask for tightly packed 8-bit RGBA, and on failure they copy
 * libpng's message into `error`.
 */
#include "platform/render/PngFile.h"

#include <cstring>

#include <png.h>

bool PngFile::Write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                    std::string& error)
{
    // The buffer length must be checked here because libpng gets only a pointer to the pixels: a 2
    // × 2 image needs exactly 16 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
    {
        error = "image size does not match its pixels";
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr))
    {
        error = image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

bool PngFile::Read(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba, std::string& error)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
    {
        error = image.message;
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    // PNG_IMAGE_SIZE depends on the format, so the format has to be set first. A later failure
    // leaves `rgba` resized, while `width` and `height` change only on success.
    rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr))
    {
        error = image.message;
        png_image_free(&image);
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return true;
}
