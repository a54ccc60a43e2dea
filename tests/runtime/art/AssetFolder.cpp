/*
 * Makes a folder under the system's temporary directory, fills it with text files and one-colour
 * PNG pictures on request, and deletes it together with the object.
 */
#include "AssetFolder.h"

#include <atomic>
#include <cairo.h>
#include <fstream>
#include <unistd.h>

namespace runtime {

AssetFolder::AssetFolder() {
    static std::atomic<int> counter = 0;
    // The process id keeps test programs that run side by side apart, and the counter keeps apart
    // the folders within one of them.
    root_ = std::filesystem::temp_directory_path() /
            ("zibos-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(root_);
}

AssetFolder::~AssetFolder() {
    // With an error code remove_all reports a failed deletion without throwing, which would end
    // the program from a destructor.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

void AssetFolder::write(const std::string& relative, std::string_view text) const {
    const auto path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary, so the file is closed and complete when this statement ends.
    std::ofstream(path, std::ios::binary) << text;
}

void AssetFolder::writePng(const std::string& relative, int width, int height, std::uint32_t argb) const {
    const auto path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    // Cairo takes colour channels from 0 to 1, not multiplied by alpha: 0x80FF0000 becomes red 1.0
    // with alpha 128/255, about 0.5.
    cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                          (argb & 0xFF) / 255.0, (argb >> 24) / 255.0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
}

} // namespace runtime
