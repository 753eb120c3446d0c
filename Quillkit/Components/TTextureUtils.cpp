/*
 * Turns image files into textures and property-list entries into cached sprite frames.
 * addTexture() resolves and reads a file, unscrambles it when its name asks for that, decodes it
 * and either uploads it directly or passes it through scaleImage(), which does the resampling in
 * Java. The sprite-frame path runs from addSpriteFramesWithFile() to
 * addSpriteFramesWithDictionary(), where a reader per format fills a common FrameGeometry that is
 * checked before a frame is made. The two paths meet in the texture: it must exist before the
 * frames are added, and a format 3 sheet needs the same scale in both.
 */
#include "Quillkit/Components/TTextureUtils.h"

#include "Engine/Base/GeometryText.h"
#include "Engine/Base/Log.h"
#include "Engine/Platform/Bridge/JavaHelper.h"
#include "Engine/Platform/Bridge/JavaLocalRef.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/SpriteFrame.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/Render/TextureReloadRegistry.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace vexlo {

namespace {

// The log has always named this place so for a missing scaling method; log readers match on it.
constexpr const char* kScaleLookupSource = "Quillkit/Components/TTextureUtils";
constexpr int kScaleLookupLine = 330;

constexpr const char* kOriginalSizeWarning =
    "WARNING: originalWidth/Height not found on the sprite frame, the anchor point will not work as "
    "expected. Regenerate the property list";

// Answers a reference into the map, or to the engine's shared null value for a missing key, so
// nothing is copied or inserted. The result is valid no longer than the map it came from.
const engine::Value& valueFor(const engine::ValueMap& map, const char* key) {
    auto found = map.find(key);
    return found == map.end() ? engine::Value::Null : found->second;
}

// The geometry texts of a frame. A missing or empty text is zero geometry; a malformed one is too,
// with a line naming the frame, so that a damaged sheet can be found.
class FrameReader {
public:
    // Keeps references to both arguments, so the name and the map must outlive the reader. In
    // addSpriteFramesWithDictionary() both belong to the dictionary being walked.
    FrameReader(const std::string& frameName, const engine::ValueMap& frame)
        : _frameName(frameName), _frame(frame) {}

    const engine::Value& value(const char* key) const { return valueFor(_frame, key); }
    float number(const char* key) const { return value(key).asFloat(); }
    bool flag(const char* key) const { return value(key).asBool(); }

    engine::Vec2 point(const char* key) const {
        return read(key, engine::parsePointText, engine::Vec2::ZERO);
    }
    engine::Size size(const char* key) const { return read(key, engine::parseSizeText, engine::Size::ZERO); }
    engine::Rect rect(const char* key) const { return read(key, engine::parseRectText, engine::Rect::ZERO); }

private:
    // One path for the three geometry kinds: the parser decides what the text means, and `zero` is
    // the answer for a missing, empty or malformed entry. The parser's result is tested before it
    // is dereferenced.
    template <typename Parser, typename T>
    T read(const char* key, Parser parser, const T& zero) const {
        const engine::Value& entry = value(key);
        if (entry.isNull()) {
            return zero;
        }
        std::string text = entry.asString();
        if (text.empty()) {
            return zero;
        }
        auto parsed = parser(text);
        if (!parsed) {
            engine::log("TTextureUtils: sprite frame %s has a malformed %s \"%s\"", _frameName.c_str(), key,
                        text.c_str());
            return zero;
        }
        return *parsed;
    }

    const std::string& _frameName;
    const engine::ValueMap& _frame;
};

// Drops the sign and any fraction, so -64 gives 64.
float absoluteIntegerOf(const engine::Value& value) {
    // Through a wider type: the absolute value of the smallest int does not fit an int.
    return static_cast<float>(std::llabs(static_cast<long long>(value.asInt())));
}

// Tells the frame loop whether to go on with a frame or to skip it.
enum class FrameCheck { Usable, Unusable };

// A rectangle that is negative or not finite cannot be drawn from and is refused. One that reaches
// beyond its texture (a sheet made for another image) is reported and kept: the sprite then shows the
// texture's edge, which is what such sheets have always shown.
FrameCheck checkFrameRect(const std::string& frameName, const engine::Rect& rect, bool rotated,
                          const engine::Texture2D* texture, float tolerance) {
    const float values[] = {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height};
    for (float value : values) {
        // The finiteness test is needed beside the sign test, since a comparison with NaN is false
        // and would let it pass.
        if (!std::isfinite(value) || value < 0.0f) {
            engine::log("TTextureUtils: sprite frame %s has an unusable rect {{%g,%g},{%g,%g}}; skipped",
                        frameName.c_str(), rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
            return FrameCheck::Unusable;
        }
    }
    // A rotated frame lies turned in the texture, its width running upwards.
    const float footprintWidth = rotated ? rect.size.height : rect.size.width;
    const float footprintHeight = rotated ? rect.size.width : rect.size.height;
    // The texture is used without a null test; addSpriteFramesWithDictionary() returns before its
    // loop when there is none.
    const engine::Size& textureSize = texture->getContentSize();
    // A rotated 100 x 40 frame at x 30 covers 40 across and 100 up, so its right edge is 70, not
    // 130. Being outside leads to a log line, not a refusal.
    if (rect.origin.x + footprintWidth > textureSize.width + tolerance ||
        rect.origin.y + footprintHeight > textureSize.height + tolerance) {
        engine::log("TTextureUtils: sprite frame %s {{%g,%g},{%g,%g}}%s lies outside its texture of %g x %g",
                    frameName.c_str(), rect.origin.x, rect.origin.y, rect.size.width, rect.size.height,
                    rotated ? " (rotated)" : "", textureSize.width, textureSize.height);
    }
    return FrameCheck::Usable;
}

// The form every format is brought to. The rect keeps the frame's unrotated width and height even
// when `rotated` is set; checkFrameRect() swaps them for its own sums.
struct FrameGeometry {
    engine::Rect rect;
    bool rotated = false;
    engine::Vec2 offset;
    engine::Size originalSize;
};

// Format 0 stores plain numbers instead of geometry texts and has no rotation entry here, so
// `rotated` keeps its default of false.
FrameGeometry readFormat0(const FrameReader& reader) {
    FrameGeometry geometry;
    geometry.rect =
        engine::Rect(reader.number("x"), reader.number("y"), reader.number("width"), reader.number("height"));
    geometry.offset = engine::Vec2(reader.number("offsetX"), reader.number("offsetY"));
    geometry.originalSize = engine::Size(absoluteIntegerOf(reader.value("originalWidth")),
                                         absoluteIntegerOf(reader.value("originalHeight")));
    // A missing original size is reported, and the frame is still returned and added with that
    // zero size.
    if (geometry.originalSize.width == 0.0f || geometry.originalSize.height == 0.0f) {
        engine::log("%s : %s", "addSpriteFramesWithDictionary", kOriginalSizeWarning);
    }
    return geometry;
}

FrameGeometry readFormat1Or2(int format, const FrameReader& reader) {
    FrameGeometry geometry;
    geometry.rect = reader.rect("frame");
    // The flag is looked up for format 2 alone; a "rotated" entry in a format 1 sheet has no
    // effect.
    geometry.rotated = format == 2 && reader.flag("rotated");
    geometry.offset = reader.point("offset");
    geometry.originalSize = reader.size("sourceSize");
    return geometry;
}

FrameGeometry readFormat3(const FrameReader& reader, float scale) {
    engine::Size spriteSize = reader.size("spriteSize");
    engine::Vec2 spriteOffset = reader.point("spriteOffset");
    engine::Size spriteSourceSize = reader.size("spriteSourceSize");
    engine::Rect textureRect = reader.rect("textureRect");
    // Zero, negative and NaN scales fail the first test and leave the geometry as written, like a
    // scale of 1. Otherwise sizes and positions take the same factor: at 0.5 a 100 x 60 sprite at
    // (20,40) becomes 50 x 30 at (10,20).
    if (scale > 0.0f && scale != 1.0f) {
        spriteSize = spriteSize * scale;
        spriteOffset = spriteOffset * scale;
        spriteSourceSize = spriteSourceSize * scale;
        textureRect = engine::Rect(textureRect.origin * scale, textureRect.size * scale);
    }
    // Aliases name the same frame again; the framework looks frames up by their own name only.
    (void)reader.value("aliases").asValueVector();
    FrameGeometry geometry;
    // The position comes from textureRect but the size from spriteSize.
    geometry.rect = engine::Rect(textureRect.origin, spriteSize);
    geometry.rotated = reader.flag("textureRotated");
    geometry.offset = spriteOffset;
    geometry.originalSize = spriteSourceSize;
    return geometry;
}

// Only the file's own name counts: a folder called "x.bin" does not make every image in it scrambled.
bool isScrambledFile(const std::string& fullPath) {
    std::string::size_type slash = fullPath.find_last_of('/');
    std::string fileName = slash == std::string::npos ? fullPath : fullPath.substr(slash + 1);
    // The text may stand anywhere in the name, so "a.bin.png" counts, while "x.bin/a.png" is
    // judged by "a.png" and does not.
    return fileName.find(".bin") != std::string::npos;
}

} // namespace

// A null name is handled like one that cannot be resolved: a log line and no frames. The list is
// read through its resolved path.
void TTextureUtils::addSpriteFramesWithFile(const char* fileName, engine::Texture2D* texture, float scale) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string fullPath = fileName ? files->fullPathForFilename(fileName) : std::string();
    if (fullPath.empty()) {
        engine::log("TTextureUtils: sprite-frame file %s not found", fileName ? fileName : "(null)");
        return;
    }
    addSpriteFramesWithDictionary(files->getValueMapFromFile(fullPath), texture, scale);
}

void TTextureUtils::addSpriteFramesWithDictionary(const engine::ValueMap& dictionary,
                                                  engine::Texture2D* texture, float scale) {
    const engine::ValueMap& frames = valueFor(dictionary, "frames").asValueMap();
    const engine::Value& metadata = valueFor(dictionary, "metadata");
    // A dictionary without metadata is taken as format 0.
    const int format = metadata.isNull() ? 0 : valueFor(metadata.asValueMap(), "format").asInt();
    // The return ends the call even where the assertion does not stop the program, so the switch
    // below meets 0 to 3 and nothing else.
    if (format < 0 || format > 3) {
        ENGINE_ASSERT(false, "format is not supported for TTextureUtils::addSpriteFramesWithDictionary");
        return;
    }
    if (!texture) {
        engine::log("TTextureUtils: no texture for the %zu sprite frames", frames.size());
        return;
    }
    // The image of a scaled sheet was rounded down to whole pixels, so its last frames may reach up to
    // a pixel beyond it.
    const float tolerance = format == 3 && scale > 0.0f && scale != 1.0f ? 1.0f : 0.0f;
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (const auto& [name, entry] : frames) {
        // The first frame cached under a name stays: loading a sheet again, even with another
        // texture, does not replace it. The test comes before parsing, so known frames cost one
        // lookup.
        if (cache->getSpriteFrameByName(name)) {
            continue;
        }
        FrameReader reader(name, entry.asValueMap());
        FrameGeometry geometry;
        switch (format) {
        case 0:
            geometry = readFormat0(reader);
            break;
        case 1:
        case 2:
            geometry = readFormat1Or2(format, reader);
            break;
        // Format 3, the one value left after the range check.
        default:
            geometry = readFormat3(reader, scale);
            break;
        }
        if (checkFrameRect(name, geometry.rect, geometry.rotated, texture, tolerance) ==
            FrameCheck::Unusable) {
            // Skips this frame alone; the rest of the sheet is still added.
            continue;
        }
        engine::SpriteFrame* frame = engine::SpriteFrame::createWithTexture(
            texture, geometry.rect, geometry.rotated, geometry.offset, geometry.originalSize);
        cache->addSpriteFrame(frame, name);
    }
}

engine::Texture2D* TTextureUtils::addTexture(const char* fileName, float scale, const unsigned char* key,
                                             int keyLength) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string fullPath = fileName ? files->fullPathForFilename(fileName) : std::string();
    if (fullPath.empty()) {
        engine::log("TTextureUtils: image file %s not found", fileName ? fileName : "(null)");
        return nullptr;
    }
    // The image starts with one reference, which must be dropped once on every path: here after a
    // direct upload or a failed decode, or inside scaleImage().
    auto* image = new engine::Image();
    bool decoded = false;
    {
        // The inner block frees the file's bytes before the texture is made, so they and the
        // scaled pixels are not in memory together.
        std::vector<unsigned char> bytes = files->getDataFromFile(fullPath);
        // decryptImageData() takes its length as an unsigned int; a larger size would be cut short
        // by the cast below.
        if (bytes.size() > UINT_MAX) {
            engine::log("TTextureUtils: image file %s is too large", fileName);
        } else {
            if (isScrambledFile(fullPath)) {
                // Must come before decoding and works in place on the buffer. Without a key the
                // bytes are left as they are and go to the decoder unchanged.
                decryptImageData(bytes.data(), static_cast<unsigned int>(bytes.size()), key, keyLength);
            }
            decoded = image->initWithImageData(bytes.data(), bytes.size());
        }
    }
    engine::Texture2D* texture = nullptr;
    if (decoded) {
        // Written as a negation so that NaN takes the unscaled path along with zero and negative
        // scales.
        if (!(scale > 0.0f) || scale == 1.0f) {
            texture = new engine::Texture2D();
            if (!texture->initWithImage(image)) {
                // Clearing the pointer lets the one test below catch this failure too.
                engine::releaseAndClear(texture);
            }
            image->release();
        } else {
            // Passing true hands over the image reference, so it must not be released here
            // afterwards.
            texture = scaleImage(image, scale, true);
        }
    } else {
        image->release();
    }
    if (!texture) {
        engine::log("TTextureUtils: could not create a texture for file %s", fileName);
        return nullptr;
    }
    // Reached with a finished texture only, and given the resolved path rather than the caller's
    // name.
    engine::TextureReloadRegistry::addImageTexture(texture, fullPath);
    return texture;
}

// With a 3 byte key and 7 bytes of data, whole passes run at index 0 and 3, and the second loop
// takes byte 6 less key[0]. No data, no key or a length of zero or less leaves the buffer
// untouched.
void TTextureUtils::decryptImageData(unsigned char* data, unsigned int length, const unsigned char* key,
                                     int keyLength) {
    if (!data || !key || keyLength <= 0) {
        return;
    }
    const auto period = static_cast<unsigned int>(keyLength);
    // Whole passes over the key, then the rest from the key's start: no division per byte.
    unsigned int index = 0;
    // `index` never passes `length`, so the unsigned subtraction cannot wrap; `index + period <=
    // length` could overflow near the top of the range.
    for (; length - index >= period; index += period) {
        for (unsigned int k = 0; k < period; ++k) {
            // The difference is computed as an int and cut back to a byte: 5 less 10 is -5, stored
            // as 251.
            data[index + k] = static_cast<unsigned char>(data[index + k] - key[k]);
        }
    }
    for (unsigned int k = 0; index + k < length; ++k) {
        data[index + k] = static_cast<unsigned char>(data[index + k] - key[k]);
    }
}

// Looks up the Java method, checks the sizes, copies the pixels to a Java array, lets Java fill a
// second one and uploads that. A null answer covers every failure, and each early return after the
// null check drops the image first.
engine::Texture2D* TTextureUtils::scaleImage(engine::Image* image, float scale, bool release) {
    if (!image) {
        engine::log("TTextureUtils: no image to scale");
        return nullptr;
    }
    // With `release` the image is the call's to drop on every path, so that a caller cannot leak it.
    auto dropImage = [&image, release] {
        if (release && image) {
            image->release();
        }
        // Clears the function's own pointer, released or not, so nothing later can reach the image
        // through it and a second drop does nothing.
        image = nullptr;
    };
    engine::JavaStaticMethodInfo info;
    if (!engine::JavaHelper::getStaticMethodInfo(info, kImageUtilClass, kScaleImageMethod,
                                                 kScaleImageSignature)) {
        engine::log("%s %d: error to get methodInfo", kScaleLookupSource, kScaleLookupLine);
        dropImage();
        return nullptr;
    }
    engine::JavaEnv* env = info.env;
    // Held to the end of the function because the call further down still needs the class.
    engine::JavaLocalRef<engine::JavaClassHandle> classReference(env, info.classID);

    // Read now because the image may be gone by the time the Java call needs its size.
    const int width = image->getWidth();
    const int height = image->getHeight();
    const float scaledWidth = static_cast<float>(width) * scale;
    const float scaledHeight = static_cast<float>(height) * scale;
    // Checked as floats, before the whole parts are taken: a huge or non-finite product has no int.
    const auto fitsTexture = [](float side) {
        // The lower bound refuses a side that would be cut to zero, such as 3 pixels at 0.25. The
        // upper bound is one past MAX_SIDE, since a fraction above MAX_SIDE is cut off below.
        return std::isfinite(side) && side >= 1.0f && side < static_cast<float>(engine::Image::MAX_SIDE + 1);
    };
    // The engine's images always hold four bytes a pixel, red first, which is the Java side's layout.
    const std::size_t sourceCount = std::size_t(width) * std::size_t(height);
    // The sides are tested first, so a sourceCount made from a negative side is never compared.
    // The length test keeps the copy below from reading past the image's data.
    if (width <= 0 || height <= 0 || image->getDataLen() < sourceCount * 4 || !fitsTexture(scaledWidth) ||
        !fitsTexture(scaledHeight)) {
        engine::log("TTextureUtils: a %d x %d image cannot be scaled by %g", width, height, scale);
        dropImage();
        return nullptr;
    }
    // Cuts the fraction off: 101 at 0.5 is 50.5 and becomes 50.
    const int newWidth = static_cast<int>(scaledWidth);
    const int newHeight = static_cast<int>(scaledHeight);
    const std::size_t resultCount = std::size_t(newWidth) * std::size_t(newHeight);

    // The bridge copies the bytes; the pointer is never read as ints here.
    engine::JavaLocalRef<engine::JavaIntArrayHandle> source(
        env, env->newIntArray(reinterpret_cast<const std::int32_t*>(image->getData()), sourceCount));
    // Comes after the copy into `source` and before the result array is made, so a released image
    // need not share memory with it.
    dropImage();
    engine::JavaLocalRef<engine::JavaIntArrayHandle> result(env, env->newIntArray(nullptr, resultCount));
    bool filled = false;
    if (source && result) {
        // The argument order and the boolean result must match kScaleImageSignature: source
        // pixels, old width and height, new width and height, then the array to fill.
        filled = env->callStaticBooleanMethod(info.classID, info.methodID, source.get(), width, height,
                                              newWidth, newHeight, result.get());
    }
    // The source pixels are done with, so their array is let go before the result is copied out.
    source.reset();

    engine::Texture2D* texture = nullptr;
    if (filled) {
        std::vector<std::int32_t> pixels(resultCount);
        if (env->getIntArrayRegion(result.get(), 0, resultCount, pixels.data())) {
            texture = new engine::Texture2D();
            // The length is in bytes, four for each int.
            if (!texture->initWithData(
                    pixels.data(), resultCount * 4, engine::PixelFormat::RGBA8888, newWidth, newHeight,
                    engine::Size(static_cast<float>(newWidth), static_cast<float>(newHeight)))) {
                engine::releaseAndClear(texture);
            }
        } else {
            engine::log("TTextureUtils: the scaled pixels could not be read: %s",
                        env->getPendingErrorText().c_str());
            // Java calls made with an exception pending are not allowed in general, so it is
            // cleared here, after its text has been logged.
            env->exceptionClear();
        }
    }
    return texture;
}

} // namespace vexlo
