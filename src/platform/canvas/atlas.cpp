/*
 * Packs bitmaps into texture pages, left to right on shelves, and drops pages that have idled. For
 * a new key, Get calls Store, which pads the bitmap, has MakeRoom pick a page and uploads at that
 * page's cursor. BeginFrame removes a page together with its entries, so that none is left
 * pointing to it.
 */
#include "platform/canvas/atlas.h"

namespace Qwyn {
namespace {

constexpr std::int32_t kSharedPageSide = 1024;
constexpr std::int32_t kLargestShared = 256;  ///< A taller bitmap gets a page of its own.
constexpr std::int64_t kIdleFramesAllowed = 600;
/// With more pages than this, as while a window is resized, none may idle.
constexpr std::size_t kIdlePagesAllowed = 8;

Pixel Premultiplied(Pixel pixel) {
    const auto scaled = [&](std::uint8_t channel) {
        // Adding 127 rounds to the nearest: 3 at alpha 128 becomes 2, not 1.
        return static_cast<std::uint8_t>((channel * pixel.a + 127) / 255);
    };
    return {scaled(pixel.r), scaled(pixel.g), scaled(pixel.b), pixel.a};
}

/// Premultiplied, and with its edges repeated once all round so that filtering never reaches a neighbour.
Bitmap Padded(const Bitmap& bitmap) {
    Bitmap padded(bitmap.width + 2, bitmap.height + 2);
    for (std::int32_t y = 0; y < padded.height; ++y) {
        // Needs a bitmap that is not empty, which Store makes sure of. Three rows are read as 0,
        // 0, 1, 2, 2.
        const std::int32_t row = std::clamp(y - 1, 0, bitmap.height - 1);
        for (std::int32_t x = 0; x < padded.width; ++x) {
            padded.At(x, y) = Premultiplied(bitmap.At(std::clamp(x - 1, 0, bitmap.width - 1), row));
        }
    }
    return padded;
}

}  // namespace

void Atlas::BeginFrame() {
    // At frame 1000 with up to eight pages, those last used before frame 400 go; with nine, those
    // not used in frame 1000 itself.
    const std::int64_t oldestKept = _frame++ - (_pages.size() > kIdlePagesAllowed ? 0 : kIdleFramesAllowed);
    _pages.remove_if([&](const Page& page) {
        if (page.usedInFrame >= oldestKept) return false;
        std::erase_if(_entries, [&](const auto& entry) { return entry.second.page == &page; });
        if (_sharedPage == &page) _sharedPage = nullptr;
        return true;
    });
}

Atlas::Entry Atlas::Store(const Bitmap& bitmap) {
    if (bitmap.pixels.empty()) return {};
    const Bitmap padded = Padded(bitmap);
    Page& page = MakeRoom({padded.width, padded.height});
    glBindTexture(GL_TEXTURE_2D, page.texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, page.cursor.x, page.cursor.y, padded.width, padded.height, GL_RGBA,
                    GL_UNSIGNED_BYTE, padded.pixels.data());

    // Skips the margin, so that `uv` covers only the bitmap itself.
    const Vec2 corner = page.cursor + 1;
    const Vec2 size(bitmap.width, bitmap.height);
    page.cursor.x += padded.width;
    page.shelfHeight = std::max(page.shelfHeight, padded.height);
    return {&page, {corner / Vec2(page.size), (corner + size) / Vec2(page.size)}, size, bitmap.bearing};
}

Atlas::Page& Atlas::MakeRoom(glm::ivec2 size) {
    if (size.y > kLargestShared || size.x > kSharedPageSide) return AddPage(size);
    if (_sharedPage && _sharedPage->cursor.x + size.x > kSharedPageSide) {
        // Closes the shelf: the next one starts above its tallest bitmap, with a height of 0.
        _sharedPage->cursor = {0, _sharedPage->cursor.y + std::exchange(_sharedPage->shelfHeight, 0)};
    }
    if (!_sharedPage || _sharedPage->cursor.y + size.y > kSharedPageSide) {
        // The full page stays in the list for as long as its entries are in use.
        _sharedPage = &AddPage(glm::ivec2(kSharedPageSide));
    }
    return *_sharedPage;
}

Atlas::Page& Atlas::AddPage(glm::ivec2 size) {
    // Entries and `_sharedPage` point to pages, which a list never moves.
    Page& page = _pages.emplace_back();
    page.size = size;
    glBindTexture(GL_TEXTURE_2D, page.texture);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size.x, size.y);
    Gl::SetSampling(GL_LINEAR, GL_LINEAR);
    return page;
}

}  // namespace Qwyn
