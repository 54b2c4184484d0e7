/*
 * Writes 8-bit RGB or RGBA rows through libpng's row interface and reads files back as RGBA
 * through its simplified png_image interface. The writer learns of libpng errors through setjmp,
 * the reader through return values; both turn them into false and a short message without the
 * path.
 */
#include "platform/core/PngFile.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace rh::png {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

bool write(const std::string& path, int width, int height, int channels, const std::uint8_t* pixels,
           std::string& error) {
    if (width <= 0 || height <= 0 || !pixels || (channels != 3 && channels != 4)) {
        error = "empty or inconsistent image";
        return false;
    }
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        error = "cannot open for writing";
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        error = "libpng could not start";
        return false;
    }
    // libpng reports an error by jumping back here with a nonzero value. file, png and info are
    // set before this point and not assigned between here and the jump, so they still hold for the
    // cleanup; file closes itself on return.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = "libpng failed while writing";
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
                 channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Widening before the multiplication keeps large row offsets out of int arithmetic.
    const std::size_t stride = std::size_t(width) * std::size_t(channels);
    for (int y = 0; y < height; ++y) png_write_row(png, pixels + std::size_t(y) * stride);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool readRgba(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba,
              std::string& error) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) {
        error = "cannot read";
        return false;
    }
    // The format must be set before PNG_IMAGE_SIZE, which sizes the buffer from it: 3 × 2 pixels
    // in RGBA need 24 bytes. The zero stride passed below means tightly packed rows.
    img.format = PNG_FORMAT_RGBA;
    width = int(img.width);
    height = int(img.height);
    rgba.assign(PNG_IMAGE_SIZE(img), 0);
    if (!png_image_finish_read(&img, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&img);
        error = "failed decoding";
        width = height = 0;
        rgba.clear();
        return false;
    }
    return true;
}

}  // namespace rh::png
