#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/asset.h"

namespace Qwyn {

struct Bitmap;

/// A typeface. Its measures are in ems: multiply them by the font size.
class Font final : public Asset {
public:
    static constexpr std::string_view kFolder = "fonts";

    static void Describe(Fields<Font>& fields);

    /// Comfortaa Bold, which serves every text that names no font.
    static Font& Default();
    /// A plain face that the code draws, with no file to fail: the printable ASCII characters, and a box for any
    /// other. It serves where a text must be read whatever the fonts hold.
    static Font& BuiltIn();

    Font();
    ~Font() override;

    void OnLoaded() override;
    /// Throws `ContentError` when the file is no font.
    void Check() const;

    /// Never the same for two fonts.
    std::uint32_t Id() const { return _id; }
    float CapHeight() const;
    float LineHeight() const;
    float Advance(char32_t character) const;

    /// A white glyph, `size` pixels to the em and grown by `spread` pixels all round. A character that the font lacks
    /// gives its placeholder.
    Bitmap Rasterise(char32_t character, float size, float spread) const;

private:
    struct Face;

    /// Throws `ContentError` when the file is no font.
    const Face& Opened() const;

    std::string _file = "Comfortaa-Bold.ttf";  ///< In the assets' fonts folder, or else among the packaged fonts.
    mutable std::unique_ptr<Face> _face;
    bool _isBuiltIn = false;
    std::uint32_t _id;
};

}  // namespace Qwyn
