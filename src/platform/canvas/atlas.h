#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <map>

#include "platform/canvas/bitmap.h"
#include "platform/canvas/rect.h"
#include "platform/render/gl.h"
#include "platform/runtime/application.h"
#include "platform/runtime/log.h"

namespace Qwyn {

/// Keeps rasterised sprites and glyphs side by side in a few textures, so that a whole screen takes few draw calls.
/// A page that has gone out of use is dropped, and what was on it is rasterised again should it be needed.
class Atlas {
public:
    /// Whatever tells one bitmap from all others.
    using Key = std::array<std::uint32_t, 4>;

    struct Page {
        Gl::Texture texture;  ///< With premultiplied alpha.
        glm::ivec2 size;
        glm::ivec2 cursor;  ///< Where the open shelf goes on.
        std::int32_t shelfHeight = 0;
        std::int64_t usedInFrame = 0;
    };

    struct Entry {
        Page* page = nullptr;  ///< Null for an empty bitmap.
        Rect uv;
        Vec2 size;  ///< In pixels.
        Vec2 bearing;
    };

    /// The entry holds until the next `BeginFrame`. Once the program is ending, what is not there yet stays empty.
    template <class Rasterise>
    const Entry& Get(const Key& key, Rasterise rasterise) {
        static const Entry none;
        if (Application::IsEnding() && !_entries.contains(key)) return none;
        const auto [place, isNew] = _entries.try_emplace(key);
        Entry& entry = place->second;
        if (isNew) Guarded([&] { entry = Store(rasterise()); });
        if (entry.page) entry.page->usedInFrame = _frame;
        return entry;
    }

    void BeginFrame();

private:
    Entry Store(const Bitmap& bitmap);
    /// A page whose cursor has room for that size.
    Page& MakeRoom(glm::ivec2 size);
    Page& AddPage(glm::ivec2 size);

    std::map<Key, Entry> _entries;
    std::list<Page> _pages;
    Page* _sharedPage = nullptr;  ///< The one that small bitmaps go to.
    std::int64_t _frame = 0;
};

}  // namespace Qwyn
