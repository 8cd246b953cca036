#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "runtime/geometry.h"

namespace zendalo {

struct DrawList;

/// Bytes that are not a usable picture.
struct PictureError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Pixels as 0xAARRGGBB with the alpha multiplied in, top row first.
struct Picture {
    static constexpr int maxSide = 4096;

    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;

    Picture() = default;
    Picture(int width, int height, std::uint32_t fill = 0);

    static Picture FromPng(std::string_view bytes);
    /// Checks a PNG's structure and checksums without unpacking it, and returns its size in pixels.
    static Vec2 CheckPng(std::string_view bytes);
    /// Written without an alpha channel when every pixel is opaque.
    std::string ToPng() const;

    std::uint32_t At(int x, int y) const { return pixels.at(static_cast<std::size_t>(y) * width + x); }
    Picture Halved() const;
    /// The part of a rectangle that lies in the picture. Like the screen, it counts from the bottom left.
    Picture Cropped(Rect area) const;
};

/// Something that can be drawn on triangles. The display asks for its pixels only when it has no copy of them.
class Texture {
public:
    Texture();
    virtual ~Texture() = default;

    /// Never reused, unlike an address.
    const std::uint64_t id;

    /// The pixels at 1 / 2^level of the full size.
    virtual Picture Pixels(int level) const = 0;
    /// Changes whenever the pixels do.
    virtual int Version() const { return 0; }
    /// A texture with no transparent pixel is drawn without blending, which halves the cost without a GPU.
    virtual bool IsOpaque() const { return false; }
    /// What the display draws into the texture itself, for one whose pixels never leave the display; its pixels
    /// are then never asked for. Null for the others.
    virtual const DrawList* Drawing() const { return nullptr; }
    /// Whether Pixels may be called on any thread, beside calls for other textures, so that a display can unpack
    /// several at once. Only for pixels that depend on nothing but the texture's own unchanging data.
    virtual bool UnpacksOnAnyThread() const { return false; }
    /// Where the texels of a level that are not fully transparent lie, grown by one texel, in uv from the top left:
    /// outside it the linear filter meets only texels of alpha 0, which leave a premultiplied blend's destination as
    /// it was. Known once that level's pixels have been unpacked; none before, or when nothing is to be gained.
    virtual std::optional<Rect> Content(int) const { return std::nullopt; }
    /// An upright rectangle of a level, in uv from the top left, within which the linear filter meets only fully
    /// opaque texels, a texel in from where they end: a triangle whose uv lie in it, of an opaque colour, paints
    /// each of its pixels over, blended or not. Known once that level's pixels have been unpacked; none before, or
    /// where there is no such rectangle.
    virtual std::optional<Rect> Opaque(int) const { return std::nullopt; }
};

/// The pixels of a texture at a level, or what stood in the way of unpacking them.
struct Unpacked {
    Picture picture;
    std::exception_ptr error;

    /// The picture, or the error rethrown.
    Picture Take();
};

/// Unpacks the pixels of each texture at its level, on up to `threads` threads at once besides the calling one, and
/// returns them in the same order. The textures must unpack on any thread.
std::vector<Unpacked> UnpackAll(const std::vector<std::pair<const Texture*, int>>& wanted, int threads);

/// Unpacks pictures on threads of its own while the frames go on, so that a frame never waits for a large PNG. The
/// textures must unpack on any thread; each is kept alive until its picture is done.
class Unpacker {
public:
    using Key = std::pair<std::uint64_t, int>;  ///< A texture's id and a level.

    explicit Unpacker(int threads);
    ~Unpacker();
    Unpacker(const Unpacker&) = delete;
    Unpacker& operator=(const Unpacker&) = delete;

    /// Starts on the texture at the level, unless it is under way or done and not yet taken.
    void Want(std::shared_ptr<const Texture> texture, int level);
    /// The picture once it is done, taken out; nothing while it is under way or when it was never wanted.
    std::optional<Unpacked> Take(Key key);
    /// Lets go of the pictures done and not taken, and of the waiting ones, but for those of `kept`.
    void KeepOnly(const std::vector<Key>& kept);
    /// Waits until nothing is under way.
    void Finish();

private:
    struct Shared;
    std::shared_ptr<Shared> shared;
    std::vector<std::jthread> workers;
};

/// A texture whose pixels are replaced while the app runs, such as a video frame.
class LiveTexture final : public Texture {
public:
    void Show(Picture opaquePicture) {
        picture = std::move(opaquePicture);
        ++version;
    }

    Picture Pixels(int) const override { return picture; }
    int Version() const override { return version; }
    bool IsOpaque() const override { return true; }

private:
    Picture picture{1, 1, 0xff000000};
    int version = 0;
};

}  // namespace zendalo
