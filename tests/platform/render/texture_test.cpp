/*
 * Damages PNG files byte by byte and checks that importing them fails with one clean message, and
 * quickly where the header claims too large a picture. Noise has the engine save a genuine
 * picture, the tests patch its bytes, and Written puts the result where ImportPng reads it. Crc
 * and PutBigEndian let a changed header stay consistent, so that the size is the only thing wrong
 * with it.
 */
#include "platform/render/texture.h"

#include <chrono>
#include <cstdint>
#include <string>

#include "platform/runtime/application.h"
#include "platform/runtime/errors.h"
#include "support/cpu_clock.h"
#include "support/engine_test.h"

namespace Qwyn {
namespace {

using testing::StartsWith;
using testing::ThrowsMessage;

/// The checksum that ends each chunk of a PNG file.
std::uint32_t Crc(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (const char byte : bytes) {
        // The cast keeps a byte of 0x80 or more from being sign-extended, which would flip the
        // upper 24 bits as well.
        crc ^= static_cast<std::uint8_t>(byte);
        // Works from the lowest bit up, with the polynomial in its reflected form; both uses of
        // crc on the right see the value before the shift.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (crc & 1 ? 0xEDB88320 : 0);
    }
    return ~crc;
}

void PutBigEndian(std::string& bytes, std::size_t at, std::uint32_t value) {
    // The highest byte goes first, as PNG wants it: 60000 is 0xEA60 and becomes 00 00 EA 60. The
    // four bytes must already exist.
    for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

class PngFile : public StartedEngineTest {
protected:
    /// A picture of noise, which compresses badly, so that its data runs over many bytes.
    static std::string Noise(std::int32_t side) {
        Texture& picture = Asset::Create<Texture>(side, side);
        std::vector<Pixel> pixels(static_cast<std::size_t>(side) * side);
        // A fixed start gives the same picture in every run.
        std::uint32_t state = 1;
        for (Pixel& pixel : pixels) {
            // Wraps around at 32 bits by design of the generator. The colours come from the upper
            // bytes, because the lowest bits of such a sequence repeat after a few steps.
            state = state * 1664525 + 1013904223;
            pixel = {static_cast<std::uint8_t>(state >> 24), static_cast<std::uint8_t>(state >> 16),
                     static_cast<std::uint8_t>(state >> 8), 255};
        }
        picture.SetPixels(std::move(pixels));
        const std::filesystem::path file = Application::Info.assetsFolder / "noise.png";
        picture.SavePng(file);
        return ReadFile(file);
    }

    static std::filesystem::path Written(std::string_view bytes) {
        const std::filesystem::path file = Application::Info.assetsFolder / "broken.png";
        WriteFile(file, bytes);
        return file;
    }
};

// The signature, then the header chunk: its length, its name, the width and the height.
constexpr std::size_t kWidthAt = 8 + 4 + 4;
// The header holds 13 bytes, of which width and height are the first eight, so its checksum starts
// at 16 + 13 = 29.
constexpr std::size_t kHeaderCrcAt = kWidthAt + 13;

TEST_F(PngFile, RefusesASizeThatItsHeaderClaimsBeforeAnyPixelIsDecoded) {
    const std::string small = Noise(4);
    const struct {
        std::uint32_t width, height;
        std::string_view error;
    } cases[] = {
        {60'000, 60'000, "expected a picture of 1 to 4096 pixels a side, and this one claims 60000 × 60000"},
        {4'097, 1, "expected a picture of 1 to 4096 pixels a side, and this one claims 4097 × 1"},
        {1, 4'097, "expected a picture of 1 to 4096 pixels a side, and this one claims 1 × 4097"},
        // The largest is taken, and its reading then finds the pixels that it lacks.
        {4'096, 4'096, "the picture cannot be read: "},
    };
    for (const auto& [width, height, error] : cases) {
        std::string bytes = small;
        PutBigEndian(bytes, kWidthAt, width);
        PutBigEndian(bytes, kWidthAt + 4, height);
        // The checksum covers the chunk's name and its data, 17 bytes from 12 on, but not its
        // length. Without a fresh one the reader could refuse the file for the checksum and never
        // show what it makes of the size.
        PutBigEndian(bytes, kHeaderCrcAt, Crc(std::string_view(bytes).substr(kWidthAt - 4, 4 + 13)));
        const std::filesystem::path file = Written(bytes);

        const auto start = CpuClock::now();
        EXPECT_THAT([&] { Texture::ImportPng(file); }, ThrowsMessage<ContentError>(StartsWith(std::string(error))))
            << width << " × " << height;
        // Decoded at four bytes a pixel, 60000 × 60000 would need 14.4 GB, so the time shows that
        // the claim alone was enough. The tall case, of width 1, is not timed.
        if (width > Texture::kMaxPictureSide) {
            EXPECT_LT(CpuClock::now() - start, std::chrono::milliseconds(200));
        }
    }
}

TEST_F(PngFile, ABrokenFileGivesTheReadersMessageAsTheOneError) {
    const std::string bytes = Noise(64);
    std::string flipped = bytes;
    // Turns over 16 bytes in the middle of the file, where the noise has its compressed pixels.
    for (std::size_t at = bytes.size() / 2; at < bytes.size() / 2 + 16; ++at)
        flipped[at] = static_cast<char>(~bytes[at]);
    std::string badHeader = bytes;
    // One wrong byte in the checksum is enough; the header itself stays as it was.
    badHeader[kHeaderCrcAt] = static_cast<char>(~badHeader[kHeaderCrcAt]);
    const std::string cases[] = {
        bytes.substr(0, bytes.size() / 2),  // Cut short inside the pixels.
        flipped,
        badHeader,
        bytes.substr(0, 8),  // The signature alone.
        "not a picture",
    };
    for (const std::string& broken : cases) {
        const std::filesystem::path file = Written(broken);
        // Catches what a reader might print by itself; each capture has to be ended by
        // GetCapturedStderr before the next begins.
        testing::internal::CaptureStderr();
        // Stays empty if nothing is thrown, and the check of its beginning then fails.
        std::string message;
        try {
            Texture::ImportPng(file);
        } catch (const ContentError& error) {
            message = error.what();
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the reader says nothing of its own";
        EXPECT_THAT(message, StartsWith("the picture cannot be read: ")) << broken.size();
        // Some reason must follow the fixed words, and it must fit on one line.
        EXPECT_GT(message.size(), std::string_view("the picture cannot be read: ").size()) << broken.size();
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace Qwyn
