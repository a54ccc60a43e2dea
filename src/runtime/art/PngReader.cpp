/*
 * Loads a PNG through Cairo, repaints it onto a 32-bit ARGB surface and copies it pixel by pixel
 * into a BitmapData, undoing Cairo's premultiplied alpha on the way. The checks on status and size
 * return null early with error set; on success error is left as the caller passed it.
 */
#include "runtime/art/PngReader.h"

#include <cairo.h>

namespace runtime {

namespace {

// Divides each colour channel by alpha, rounding to nearest through the added a / 2. With alpha
// 128, a stored 64 becomes (64 * 255 + 64) / 128 = 128. Alpha 0 returns 0, which also avoids
// dividing by zero, and alpha 255 needs no change.
std::uint32_t unpremultiply(std::uint32_t argb) {
    const std::uint32_t a = argb >> 24;
    if (a == 0 || a == 255) {
        return a == 0 ? 0 : argb;
    }
    auto channel = [&](int shift) { return ((((argb >> shift) & 0xFF) * 255 + a / 2) / a) & 0xFF; };
    return (a << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
}

} // namespace

std::shared_ptr<BitmapData> PngReader::read(const std::filesystem::path& file, std::string& error) {
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create_from_png(file.c_str()), &cairo_surface_destroy);
    // Cairo hands back an error surface rather than null, so the status is what tells failure.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        const cairo_status_t status = cairo_surface_status(surface.get());
        // Cairo reports an undecodable file as "out of memory", which would mislead a reader of the log.
        error = status == CAIRO_STATUS_FILE_NOT_FOUND
                    ? "no such file"
                    : std::string("not a readable PNG picture (") + cairo_status_to_string(status) + ")";
        return nullptr;
    }
    const int width = cairo_image_surface_get_width(surface.get());
    const int height = cairo_image_surface_get_height(surface.get());
    if (width > BitmapData::maxSide || height > BitmapData::maxSide) {
        error = "picture larger than " + std::to_string(BitmapData::maxSide) + " pixels a side";
        return nullptr;
    }
    // Whatever the PNG held, the pixels go through one known layout.
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> argb(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), &cairo_surface_destroy);
    cairo_t* cr = cairo_create(argb.get());
    cairo_set_source_surface(cr, surface.get(), 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Pending drawing must reach memory before the pixel bytes are read directly.
    cairo_surface_flush(argb.get());

    auto data = std::make_shared<BitmapData>(width, height);
    const unsigned char* bytes = cairo_image_surface_get_data(argb.get());
    const int stride = cairo_image_surface_get_stride(argb.get());
    for (int y = 0; y < height; ++y) {
        // The stride is in bytes and may exceed width * 4, so each row's start is computed from
        // it.
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(bytes + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            data->setPixel(x, y, unpremultiply(row[x]));
        }
    }
    return data;
}

} // namespace runtime
