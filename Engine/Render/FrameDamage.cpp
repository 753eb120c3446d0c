/*
 * Records a frame's clears and draws, then compares two such records to find the pixels that
 * differ. A record starts with reset, which must come first because the boxes are computed from
 * its window and framebuffer. addClear and addDraw work out the pixels a command may touch, and
 * finishCommand hashes and stores it. findDamage pairs commands of both frames by hash, confirms
 * each pair with sameCommand, and collects the boxes of whatever has no partner in order. When in
 * doubt the result leans towards drawing too much, which costs time but leaves no stale pixels.
 */
#include "Engine/Render/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <unordered_map>

namespace engine {

namespace {

// Past this many separate boxes one box around them all is drawn: each box runs over the whole list.
constexpr std::size_t MAX_DAMAGE_BOXES = 12;

// A running hash over bytes, dependent on their order. Equal hashes only suggest a match;
// sameCommand decides.
class Hasher {
public:
    void add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            _value = (_value ^ bytes[i]) * 0x100000001b3ull;
        }
    }
    // Hashes the raw bytes of the value, so use it for types without padding: stray padding bytes
    // would give equal values different hashes. A pointer counts by its address, not by what it
    // points to.
    template <typename T>
    void add(const T& value) {
        add(&value, sizeof(value));
    }
    std::uint64_t value() const { return _value; }

private:
    std::uint64_t _value = 0xcbf29ce484222325ull;
};

// The indices (into `values`) of one longest strictly increasing subsequence.
std::vector<std::size_t> longestIncreasing(const std::vector<std::size_t>& values) {
    std::vector<std::size_t> tails; // index of the smallest tail of each length
    std::vector<std::size_t> parent(values.size(), SIZE_MAX);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Finds the first length whose tail is not below the value. Replacing that tail, even an
        // equal one, keeps the sequence strictly increasing. For {2, 0, 1} the 0 replaces the 2
        // and the 1 extends it, so the result is the indices 1 and 2.
        auto place = std::lower_bound(
            tails.begin(), tails.end(), values[i],
            [&values](std::size_t index, std::size_t value) { return values[index] < value; });
        if (place != tails.begin()) {
            parent[i] = *(place - 1);
        }
        if (place == tails.end()) {
            tails.push_back(i);
        } else {
            *place = i;
        }
    }
    std::vector<std::size_t> chain;
    // The parents lead from the last element back to the first, hence the reversal below. SIZE_MAX
    // ends the walk and also covers empty input.
    for (std::size_t i = tails.empty() ? SIZE_MAX : tails.back(); i != SIZE_MAX; i = parent[i]) {
        chain.push_back(i);
    }
    std::reverse(chain.begin(), chain.end());
    return chain;
}

// Keeps the boxes in the list apart from each other, which findDamage needs when it sums their
// areas. With {0,0,10,10} and {20,0,30,10} listed, adding {5,0,25,10} swallows both and leaves
// {0,0,30,10}. Boxes that merely share an edge stay separate.
void addDamage(std::vector<PixelBox>& boxes, const PixelBox& box) {
    if (box.isEmpty()) {
        return;
    }
    PixelBox merged = box;
    // A box that meets others takes them in, and may then meet more.
    for (bool grown = true; grown;) {
        grown = false;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].meets(merged)) {
                merged = merged.unite(boxes[i]);
                // Erasing shifts the later boxes, so the scan starts over with the grown box.
                boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(i));
                grown = true;
                break;
            }
        }
    }
    boxes.push_back(merged);
}

} // namespace

// Boxes that lie apart give a result with x1 below x0 or y1 below y0. That is left as it is, since
// isEmpty and area treat it as nothing.
PixelBox PixelBox::intersection(const PixelBox& other) const {
    return {std::max(x0, other.x0), std::max(y0, other.y0), std::min(x1, other.x1), std::min(y1, other.y1)};
}

PixelBox PixelBox::unite(const PixelBox& other) const {
    // An empty box must not take part in the minimum and maximum: a default box would stretch
    // every union to the origin.
    if (isEmpty()) {
        return other;
    }
    if (other.isEmpty()) {
        return *this;
    }
    return {std::min(x0, other.x0), std::min(y0, other.y0), std::max(x1, other.x1), std::max(y1, other.y1)};
}

// Origin and size are cut to integers separately, before they are added. An x of 1.5 with a width
// of 2.7 gives pixels 1 to 3, not 1 to 4. Negative sizes count as zero.
PixelBox scissorPixels(const Rect& box) {
    const int x = static_cast<int>(box.origin.x);
    const int y = static_cast<int>(box.origin.y);
    const int width = static_cast<int>(box.size.width > 0 ? box.size.width : 0);
    const int height = static_cast<int>(box.size.height > 0 ? box.size.height : 0);
    return {x, y, x + width, y + height};
}

void FrameRecord::reset(const RenderTarget& window, const Size& framebufferPixels) {
    _window = window;
    _framebuffer = {0, 0, static_cast<int>(framebufferPixels.width),
                    static_cast<int>(framebufferPixels.height)};
    _commands.clear();
    _vertices.clear();
}

void FrameRecord::addClear(unsigned flags, const Color4F& color, float depth, int stencil,
                           bool scissorEnabled, const Rect& scissorBox) {
    RecordedCommand command;
    command.isClear = true;
    command.clearFlags = flags;
    command.clearColor = color;
    command.clearDepth = depth;
    command.clearStencil = stencil;
    command.scissorEnabled = scissorEnabled;
    command.scissor = scissorPixels(scissorBox);
    // A clear is not limited by the view-port.
    command.box = scissorEnabled ? command.scissor.intersection(_framebuffer) : _framebuffer;
    finishCommand(command);
}

void FrameRecord::addDraw(const V2F_C4B_T2F* vertices, std::size_t count, const DrawState& state,
                          std::uint64_t textureGeneration, bool blankTexture, bool scissorEnabled,
                          const Rect& scissorBox) {
    RecordedCommand command;
    command.state = state;
    command.textureGeneration = textureGeneration;
    // An index rather than a pointer, because _vertices may move its storage as later draws are
    // added.
    command.firstVertex = _vertices.size();
    command.vertexCount = count;
    command.scissorEnabled = scissorEnabled;
    command.scissor = scissorPixels(scissorBox);
    _vertices.insert(_vertices.end(), vertices, vertices + count);

    const Rect& viewport = _window.viewport;
    // Pixels per design point: a view-port 1280 wide over 640 points gives 2, so x = 100 lands 200
    // pixels right of the view-port's origin. A size of zero falls back to 1 instead of dividing
    // by zero.
    const double scaleX =
        _window.sizeInPoints.width > 0 ? viewport.size.width / _window.sizeInPoints.width : 1.0;
    const double scaleY =
        _window.sizeInPoints.height > 0 ? viewport.size.height / _window.sizeInPoints.height : 1.0;
    // With no vertices these stay infinite, the finite test below fails, and the box remains the
    // whole view-port.
    double minX = INFINITY;
    double minY = INFINITY;
    double maxX = -INFINITY;
    double maxY = -INFINITY;
    for (std::size_t i = 0; i < count; ++i) {
        const double x = viewport.origin.x + vertices[i].vertices.x * scaleX;
        const double y = viewport.origin.y + vertices[i].vertices.y * scaleY;
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
    const PixelBox viewportBox{
        static_cast<int>(std::floor(viewport.getMinX())), static_cast<int>(std::floor(viewport.getMinY())),
        static_cast<int>(std::ceil(viewport.getMaxX())), static_cast<int>(std::ceil(viewport.getMaxY()))};
    PixelBox box = viewportBox;
    // Casting a double beyond int's range is undefined, so coordinates this large skip the tighter
    // box and keep the view-port. Otherwise x from 10.2 to 19.5 becomes 9 to 21, extra pixel
    // included.
    const double limit = 1e8;
    if (std::isfinite(minX) && std::isfinite(minY) && std::isfinite(maxX) && std::isfinite(maxY) &&
        std::fabs(minX) < limit && std::fabs(minY) < limit && std::fabs(maxX) < limit &&
        std::fabs(maxY) < limit) {
        // A pixel more on every side: linear filtering and the rasteriser's rounding reach that far.
        box =
            box.intersection({static_cast<int>(std::floor(minX)) - 1, static_cast<int>(std::floor(minY)) - 1,
                              static_cast<int>(std::ceil(maxX)) + 1, static_cast<int>(std::ceil(maxY)) + 1});
    }
    box = box.intersection(_framebuffer);
    if (scissorEnabled) {
        box = box.intersection(command.scissor);
    }
    // With a source of zero these destination factors all come to 1, so the pixel keeps its value.
    // A custom program is excluded because it may output something else from a blank texture. The
    // command is still recorded, with an empty box.
    const std::uint32_t keeping = state.blend.dst;
    if (blankTexture && state.textureName != 0 && !state.program && state.blend != BlendFunc::DISABLE &&
        (keeping == BlendFunc::ONE || keeping == BlendFunc::ONE_MINUS_SRC_ALPHA ||
         keeping == BlendFunc::ONE_MINUS_SRC_COLOR)) {
        box = PixelBox{};
    }
    command.box = box;
    finishCommand(command);
}

// Expects every other field to be set, since it stores a copy. The box is not hashed: it follows
// from the other fields and the window, and findDamage compares the windows first.
void FrameRecord::finishCommand(RecordedCommand& command) {
    Hasher hash;
    hash.add(command.isClear);
    hash.add(command.state.textureName);
    hash.add(command.state.alphaOnlyTexture);
    hash.add(command.state.blend.src);
    hash.add(command.state.blend.dst);
    hash.add(command.state.program);
    hash.add(command.state.alphaThreshold);
    hash.add(command.textureGeneration);
    hash.add(command.clearFlags);
    hash.add(command.clearColor);
    hash.add(command.clearDepth);
    hash.add(command.clearStencil);
    hash.add(command.scissorEnabled);
    // The scissor box counts only while the test is enabled, as in sameCommand; otherwise an
    // unused leftover box would make equal commands differ.
    if (command.scissorEnabled) {
        hash.add(command.scissor);
    }
    if (command.vertexCount > 0) {
        hash.add(vertices(command), command.vertexCount * sizeof(V2F_C4B_T2F));
    }
    command.hash = hash.value();
    _commands.push_back(command);
}

bool FrameRecord::usesTexture(unsigned name) const {
    // Clears carry a default state, so they are skipped explicitly rather than matched by its
    // texture name.
    return std::any_of(_commands.begin(), _commands.end(), [name](const RecordedCommand& command) {
        return !command.isClear && command.state.textureName == name;
    });
}

long long FrameRecord::coveredArea(std::size_t count, const PixelBox& box) const {
    long long pixels = 0;
    for (std::size_t i = 0; i < count && i < _commands.size(); ++i) {
        pixels += _commands[i].box.intersection(box).area();
    }
    return pixels;
}

bool FrameRecord::startsWithFullClear() const {
    if (_commands.empty()) {
        return false;
    }
    const RecordedCommand& first = _commands.front();
    return first.isClear && (first.clearFlags & CLEAR_COLOR) != 0 && !first.scissorEnabled;
}

bool FrameRecord::sameCommand(const RecordedCommand& mine, const FrameRecord& other,
                              const RecordedCommand& theirs) const {
    // Cheap tests come first, and equal vertex counts make the byte comparison below valid for
    // both arrays. `mine` must belong to this record and `theirs` to `other`, as each index refers
    // to its own record's vertices.
    if (mine.hash != theirs.hash || mine.isClear != theirs.isClear ||
        mine.vertexCount != theirs.vertexCount || mine.scissorEnabled != theirs.scissorEnabled ||
        (mine.scissorEnabled && mine.scissor != theirs.scissor)) {
        return false;
    }
    if (mine.isClear) {
        return mine.clearFlags == theirs.clearFlags && mine.clearColor == theirs.clearColor &&
               mine.clearDepth == theirs.clearDepth && mine.clearStencil == theirs.clearStencil;
    }
    return mine.state == theirs.state && mine.textureGeneration == theirs.textureGeneration &&
           std::memcmp(vertices(mine), other.vertices(theirs), mine.vertexCount * sizeof(V2F_C4B_T2F)) == 0;
}

Damage findDamage(const FrameRecord& previous, std::size_t previousCount, const FrameRecord& next,
                  std::size_t nextCount) {
    Damage damage;
    const RenderTarget& before = previous.window();
    const RenderTarget& now = next.window();
    // `damage` starts out as full, so returning it here asks for the whole frame.
    if (previous.framebuffer() != next.framebuffer() || next.framebuffer().isEmpty() ||
        before.framebuffer != now.framebuffer || before.viewport != now.viewport ||
        before.sizeInPoints != now.sizeInPoints || !previous.startsWithFullClear() ||
        !next.startsWithFullClear()) {
        return damage;
    }
    const std::span<const RecordedCommand> old(previous.commands().data(),
                                               std::min(previousCount, previous.commands().size()));
    const std::span<const RecordedCommand> current(next.commands().data(),
                                                   std::min(nextCount, next.commands().size()));

    // Each command takes the first unclaimed equal command of the previous frame...
    std::unordered_multimap<std::uint64_t, std::size_t> byHash;
    byHash.reserve(old.size());
    for (std::size_t i = old.size(); i-- > 0;) {
        byHash.emplace(old[i].hash, i);
    }
    std::vector<bool> claimed(old.size(), false);
    std::vector<std::size_t> matchedNew;
    std::vector<std::size_t> matchedOld;
    for (std::size_t i = 0; i < current.size(); ++i) {
        auto [first, last] = byHash.equal_range(current[i].hash);
        std::size_t best = SIZE_MAX;
        for (auto it = first; it != last; ++it) {
            // Taking the lowest free index pairs repeated identical commands in their order,
            // whatever order the map yields. Claiming means that a quad drawn once before and
            // twice now leaves the second as damage.
            if (!claimed[it->second] && it->second < best &&
                next.sameCommand(current[i], previous, old[it->second])) {
                best = it->second;
            }
        }
        if (best != SIZE_MAX) {
            claimed[best] = true;
            matchedNew.push_back(i);
            matchedOld.push_back(best);
        }
    }
    // ...and of those, the most that keep their order stay; every other command is damage.
    std::vector<bool> keptNew(current.size(), false);
    std::vector<bool> keptOld(old.size(), false);
    // matchedOld is listed in the new frame's order, so an increasing run of it has the same order
    // in both frames. From A B C to B C A it holds {1, 2, 0}: B and C stay, and A is damage. The
    // indices refer to the matched lists, not to the commands.
    for (std::size_t index : longestIncreasing(matchedOld)) {
        keptNew[matchedNew[index]] = true;
        keptOld[matchedOld[index]] = true;
    }
    // What vanished or moved must have its old place redrawn too, to show what now lies there.
    for (std::size_t i = 0; i < old.size(); ++i) {
        if (!keptOld[i]) {
            addDamage(damage.boxes, old[i].box);
        }
    }
    for (std::size_t i = 0; i < current.size(); ++i) {
        if (!keptNew[i]) {
            addDamage(damage.boxes, current[i].box);
            if (damage.firstLargeChange == SIZE_MAX &&
                current[i].box.area() * 2 >= next.framebuffer().area()) {
                damage.firstLargeChange = i;
            }
        }
    }
    if (damage.boxes.size() > MAX_DAMAGE_BOXES) {
        // Starts empty, which unite ignores, so the result is exactly the box around the others.
        PixelBox all;
        for (const PixelBox& box : damage.boxes) {
            all = all.unite(box);
        }
        damage.boxes.assign(1, all);
    }
    // The boxes do not overlap, so the sum counts no pixel twice. In a framebuffer of 1000 by
    // 1000, more than 750,000 damaged pixels means a full redraw.
    long long area = 0;
    for (const PixelBox& box : damage.boxes) {
        area += box.area();
    }
    // Most of the frame damaged: drawing it whole costs no more.
    if (area * 4 > next.framebuffer().area() * 3) {
        damage.boxes.clear();
        return damage;
    }
    // Reached with no boxes when no pixel needs redrawing, which callers must tell apart from the
    // full case, where the list is empty as well.
    damage.full = false;
    return damage;
}

} // namespace engine
