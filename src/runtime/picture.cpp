/*
 * Holds pictures as rows of 32-bit pixels, top row first, reads and writes them as PNG through
 * cairo, and makes halved and cropped copies. It also unpacks textures into pictures on several
 * threads, in two ways. UnpackAll blocks until a whole list is done, while Unpacker works in the
 * background: Want queues a job, a worker runs it, and Take collects the result. In both, an
 * exception is stored with the result and thrown again when the picture is taken from it.
 */
#include "runtime/picture.h"

#include <cairo.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace zendalo {
namespace {

using Surface = std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)>;

// Alpha is the top byte, so a pixel is fully opaque exactly when its value is at least this.
constexpr std::uint32_t opaque = 0xff000000;

std::uint32_t BigEndian(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    // The cast keeps bytes from 0x80 up from being extended with sign bits. Fewer than four bytes
    // give a smaller number and no error, so callers check the length themselves.
    for (const char byte : bytes.substr(at, 4)) value = value << 8 | static_cast<unsigned char>(byte);
    return value;
}

// Averages two channels at once, each with 8 free bits above it to hold a sum of up to 1020. The
// rounding adds 2 to each sum before the division by 4: 1, 2, 2 and 2 make 7, then 9, then 2. The
// mask then removes the bits that slid down from the upper channel.
std::uint32_t Average(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    constexpr std::uint32_t twoChannels = 0x00ff00ff, rounding = 0x00020002;
    const auto mean = [&](int shift) {
        const auto part = [&](std::uint32_t pixel) { return pixel >> shift & twoChannels; };
        return ((part(a) + part(b) + part(c) + part(d) + rounding) >> 2 & twoChannels) << shift;
    };
    return mean(0) | mean(8);
}

// Atomic, since textures may be made on more than one thread. Ids are not reused as addresses can
// be, so a key in Unpacker cannot come to mean another texture.
std::atomic<std::uint64_t> nextTextureId = 1;

}  // namespace

Picture::Picture(int width, int height, std::uint32_t fill) : width(width), height(height) {
    // Checked before the pixels are allocated. An empty picture is refused too, so a Picture has
    // at least one pixel when it is made.
    if (width < 1 || height < 1 || width > 2 * maxSide || height > 2 * maxSide) {
        throw PictureError("a picture cannot be " + std::to_string(width) + " by " + std::to_string(height));
    }
    pixels.assign(static_cast<std::size_t>(width) * height, fill);
}

Vec2 Picture::CheckPng(std::string_view bytes) {
    constexpr std::string_view signature = "\x89PNG\r\n\x1a\n";
    constexpr std::size_t chunkFrame = 12;  // Length, type and checksum.
    if (!bytes.starts_with(signature)) throw PictureError("not a PNG picture");
    std::string_view rest = bytes.substr(signature.size());
    // Walks the chunks up to IEND and ignores what follows it. If IEND never comes, the rest runs
    // out, its length reads as 0, and the size check below throws.
    for (bool isLast = false; !isLast;) {
        const std::size_t length = BigEndian(rest, 0);
        if (rest.size() < length + chunkFrame) throw PictureError("the picture is cut short");
        const auto* checked = reinterpret_cast<const Bytef*>(rest.data() + 4);
        // The checksum covers the type and the data, so it starts 4 bytes in, after the length,
        // and runs for length + 4 bytes.
        if (crc32_z(0, checked, length + 4) != BigEndian(rest, length + 8))
            throw PictureError("the picture is damaged");
        isLast = rest.substr(4, 4) == "IEND";
        rest.remove_prefix(length + chunkFrame);
    }
    // These fixed positions can be read because the loop has passed at least one whole chunk, and
    // an IHDR in first place means that another chunk followed it.
    if (bytes.substr(12, 4) != "IHDR") throw PictureError("the picture has no header");
    const Vec2 size(BigEndian(bytes, 16), BigEndian(bytes, 20));
    if (size.x < 1 || size.y < 1 || size.x > maxSide || size.y > maxSide)
        throw PictureError("the picture is too large");
    return size;
}

Picture Picture::FromPng(std::string_view bytes) {
    // Comes first, so that cairo only decodes a complete file whose size is within the limit.
    const Vec2 size = CheckPng(bytes);
    const auto read = [](void* closure, unsigned char* out, unsigned length) {
        auto& rest = *static_cast<std::string_view*>(closure);
        if (rest.size() < length) return CAIRO_STATUS_READ_ERROR;
        std::memcpy(out, rest.data(), length);
        rest.remove_prefix(length);
        return CAIRO_STATUS_SUCCESS;
    };
    const Surface decoded(cairo_image_surface_create_from_png_stream(read, &bytes), cairo_surface_destroy);
    const cairo_format_t format = cairo_image_surface_get_format(decoded.get());
    // When decoding fails cairo returns a surface in an error state and not null, so its format
    // tells; any other pixel layout is refused here as well.
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24)
        throw PictureError("the picture cannot be decoded");

    Picture picture(static_cast<int>(size.x), static_cast<int>(size.y));
    // Both formats take 4 bytes a pixel with no padding between rows, so one copy moves the whole
    // picture.
    std::memcpy(picture.pixels.data(), cairo_image_surface_get_data(decoded.get()), picture.pixels.size() * 4);
    return picture;
}

std::string Picture::ToPng() const {
    const bool isOpaque = std::ranges::all_of(pixels, [](std::uint32_t pixel) { return pixel >= opaque; });
    // Cairo asks for a mutable pointer, but writing a PNG only reads the pixels. The surface
    // borrows them and does not outlive this call.
    auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(pixels.data()));
    const Surface surface(cairo_image_surface_create_for_data(data, isOpaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32,
                                                              width, height, width * 4),
                          cairo_surface_destroy);
    const auto append = [](void* closure, const unsigned char* block, unsigned length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(block), length);
        return CAIRO_STATUS_SUCCESS;
    };
    std::string png;
    if (cairo_surface_write_to_png_stream(surface.get(), append, &png) != CAIRO_STATUS_SUCCESS) {
        throw PictureError("the picture cannot be encoded");
    }
    return png;
}

Picture Picture::Halved() const {
    // Odd sides round up: a width of 5 becomes 3, and the last column is averaged with itself. A
    // side of 1 stays 1.
    Picture half((width + 1) / 2, (height + 1) / 2);
    std::uint32_t* out = half.pixels.data();
    for (int y = 0; y < height; y += 2) {
        const std::uint32_t* upper = &pixels[static_cast<std::size_t>(y) * width];
        const std::uint32_t* lower = y + 1 < height ? upper + width : upper;
        for (int x = 0; x < width; x += 2) {
            const int next = std::min(x + 1, width - 1);
            *out++ = Average(upper[x], upper[next], lower[x], lower[next]);
        }
    }
    return half;
}

Picture Picture::Cropped(Rect area) const {
    // Rounding the edges, and not the size, lets neighbouring areas meet without a gap. An area
    // that misses the picture leaves no size, and the constructor below throws.
    area = Rect{glm::round(area.min), glm::round(area.max)}.Intersection({{0, 0}, {width, height}});
    Picture part(static_cast<int>(area.Size().x), static_cast<int>(area.Size().y));
    // The area counts from the bottom and the rows from the top: with a height of 100, an area
    // from y 20 to 50 starts at row 50.
    const int left = static_cast<int>(area.min.x), top = height - static_cast<int>(area.max.y);
    for (std::ptrdiff_t y = 0; y < part.height; ++y) {
        std::copy_n(pixels.begin() + (top + y) * width + left, part.width, part.pixels.begin() + y * part.width);
    }
    return part;
}

Texture::Texture() : id(nextTextureId++) {}

// Moves the picture out, so it can be taken only once.
Picture Unpacked::Take() {
    if (error) std::rethrow_exception(error);
    return std::move(picture);
}

// The results are in the order of wanted. Each thread claims the next index from the atomic
// counter and writes only that element, so the results need no lock. The textures must stay alive
// until the call returns.
std::vector<Unpacked> UnpackAll(const std::vector<std::pair<const Texture*, int>>& wanted, int threads) {
    std::vector<Unpacked> results(wanted.size());
    std::atomic<std::size_t> next = 0;
    const auto unpack = [&] {
        for (std::size_t i; (i = next++) < wanted.size();) {
            try {
                results[i].picture = wanted[i].first->Pixels(wanted[i].second);
            } catch (...) {
                results[i].error = std::current_exception();
            }
        }
    };
    {
        std::vector<std::jthread> helpers;
        const auto count =
            std::min<std::size_t>(std::max(threads, 0), wanted.size() - std::min<std::size_t>(wanted.size(), 1));
        for (std::size_t i = 0; i < count; ++i) helpers.emplace_back(unpack);
        // The helpers are joined at the end of this block, before the results are returned.
        unpack();
    }
    return results;
}

struct Unpacker::Shared {
    struct Job {
        Key key;
        std::shared_ptr<const Texture> texture;
    };

    // Guards all the fields below. A key goes from waiting to running, and from running to done,
    // under one lock each time, so IsKnown never misses a job on its way.
    mutable std::mutex mutex;
    // Wakes both workers in need of a job and callers of Finish, hence notify_all throughout: a
    // single wake-up could reach the wrong one.
    std::condition_variable changed;
    std::deque<Job> waiting;
    std::map<Key, std::shared_ptr<const Texture>> running;
    std::map<Key, Unpacked> done;
    bool isStopping = false;

    void Work() {
        std::unique_lock lock(mutex);
        while (true) {
            changed.wait(lock, [&] { return isStopping || !waiting.empty(); });
            if (isStopping) return;
            Job job = std::move(waiting.front());
            waiting.pop_front();
            running.emplace(job.key, job.texture);
            // Unpacking is the slow part and runs unlocked, so that Want and Take need not wait
            // for it.
            lock.unlock();
            Unpacked result;
            try {
                result.picture = job.texture->Pixels(job.key.second);
            } catch (...) {
                result.error = std::current_exception();
            }
            job.texture.reset();
            lock.lock();
            running.erase(job.key);
            done.insert_or_assign(job.key, std::move(result));
            changed.notify_all();
        }
    }

    bool IsKnown(Key key) const {
        return running.contains(key) || done.contains(key) ||
               std::ranges::any_of(waiting, [&](const Job& job) { return job.key == key; });
    }
};

Unpacker::Unpacker(int threads) : shared(std::make_shared<Shared>()) {
    // Each worker holds its own share of the state, which therefore lasts as long as a worker uses
    // it.
    for (int i = 0; i < threads; ++i) workers.emplace_back([shared = shared] { shared->Work(); });
}

Unpacker::~Unpacker() {
    {
        // Jobs that have not started are dropped; one that is running is finished before its
        // worker sees the flag.
        const std::scoped_lock lock(shared->mutex);
        shared->isStopping = true;
        shared->waiting.clear();
    }
    shared->changed.notify_all();
}

void Unpacker::Want(std::shared_ptr<const Texture> texture, int level) {
    // Made before the texture is moved into the queue.
    const Key key(texture->id, level);
    {
        const std::scoped_lock lock(shared->mutex);
        if (shared->IsKnown(key)) return;
        shared->waiting.push_back({key, std::move(texture)});
    }
    shared->changed.notify_all();
}

// Does not wait: an empty result means that the job is unfinished or was never wanted. Taking
// forgets the key, so wanting it again unpacks it again.
std::optional<Unpacked> Unpacker::Take(Key key) {
    const std::scoped_lock lock(shared->mutex);
    const auto found = shared->done.find(key);
    if (found == shared->done.end()) return std::nullopt;
    Unpacked taken = std::move(found->second);
    shared->done.erase(found);
    return taken;
}

// A running job cannot be called back. Its result still lands in done, and stays until it is taken
// or a later call drops it.
void Unpacker::KeepOnly(const std::vector<Key>& kept) {
    const std::scoped_lock lock(shared->mutex);
    std::erase_if(shared->done, [&](const auto& entry) { return !std::ranges::count(kept, entry.first); });
    std::erase_if(shared->waiting, [&](const Shared::Job& job) { return !std::ranges::count(kept, job.key); });
}

// Waits until nothing is queued or running; the results still have to be collected with Take.
void Unpacker::Finish() {
    std::unique_lock lock(shared->mutex);
    shared->changed.wait(lock, [&] { return shared->waiting.empty() && shared->running.empty(); });
}

}  // namespace zendalo
