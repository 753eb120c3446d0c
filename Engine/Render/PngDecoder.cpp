/*
 * Turns a PNG held in memory into RGBA pixels through libpng, optionally premultiplied and shrunk
 * by averaging square blocks. decode() checks the signature, sets up the reader in its own frame
 * and hands it to readPicture(), which reads the header, registers the conversions that header
 * calls for and only then reads pixels. An error raised by libpng in there goes through onError(),
 * which keeps the text and jumps back to the setjmp; decode() then passes the text on and empties
 * the result.
 */
#include "Engine/Render/PngDecoder.h"

#include "Engine/Render/PremultipliedAlpha.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

constexpr int BYTES_PER_PIXEL = 4;

// A read cursor over the caller's bytes, which it does not own. at never passes length, so length
// - at cannot wrap around.
struct Source {
    const unsigned char* data = nullptr;
    std::size_t length = 0;
    std::size_t at = 0;
};

// Everything that outlives a jump out of libpng lives here, in the frame of decode(): the frame that
// calls setjmp holds nothing with a destructor, so the jump passes over none.
struct Decoding {
    png_structp png = nullptr;
    png_infop info = nullptr;
    Source source;
    char error[160] = "";
    std::vector<unsigned char> rows;  // one decoded row, or the whole picture when it is interlaced
    std::vector<png_bytep> rowStarts; // the rows of an interlaced picture
    std::vector<std::uint32_t> sums;  // the output row being averaged from its block of input rows

    // Runs on every return from decode(), also when one or both structs were never created: libpng
    // accepts null pointers here.
    ~Decoding() { png_destroy_read_struct(&png, &info, nullptr); }
};

void readFromSource(png_structp png, png_bytep out, png_size_t count) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    // Compares with what is left instead of adding count to at, a sum that could overflow.
    if (count > source->length - source->at) {
        png_error(png, "the data ends before the picture does");
    }
    std::memcpy(out, source->data + source->at, count);
    source->at += count;
}

// libpng requires that an error handler does not return. The message is copied, cut to the buffer
// if need be, because it has to outlast the jump.
[[noreturn]] void onError(png_structp png, png_const_charp message) {
    auto* decoding = static_cast<Decoding*>(png_get_error_ptr(png));
    std::snprintf(decoding->error, sizeof decoding->error, "%s", message ? message : "unknown error");
    png_longjmp(png, 1);
}

// Warnings (an unknown chunk, a damaged text chunk) leave the pixels whole.
void onWarning(png_structp, png_const_charp) {}

// Sums the block's input row into the output row's sums; the last row of the block writes the means.
void addRow(Decoding& decoding, const unsigned char* row, int width, int halvings, int blockRow,
            unsigned char* out) {
    const int block = 1 << halvings;
    const std::size_t outValues = std::size_t(width >> halvings) * BYTES_PER_PIXEL;
    std::uint32_t* sums = decoding.sums.data();
    if (blockRow == 0) {
        std::memset(sums, 0, outValues * sizeof(std::uint32_t));
    }
    for (int x = 0; x < width; ++x) {
        // With halvings 1, input pixel 5 belongs to output pixel 2, whose four sums start at index
        // 8.
        std::uint32_t* sum = sums + std::size_t(x >> halvings) * BYTES_PER_PIXEL;
        const unsigned char* pixel = row + std::size_t(x) * BYTES_PER_PIXEL;
        sum[0] += pixel[0];
        sum[1] += pixel[1];
        sum[2] += pixel[2];
        sum[3] += pixel[3];
    }
    if (blockRow == block - 1) {
        const std::uint32_t count = std::uint32_t(block) * std::uint32_t(block);
        for (std::size_t i = 0; i < outValues; ++i) {
            // Half the count is added so that the division rounds to nearest: a 2 × 2 block with
            // sum 10 gives (10 + 2) / 4 = 3. For 256 × 256 blocks the sum reaches at most 255 ×
            // 65536, which still fits 32 bits.
            out[i] = static_cast<unsigned char>((sums[i] + count / 2) / count);
        }
    }
}

// The reading itself, between libpng's setjmp and its jumps: plain locals only.
bool readPicture(Decoding& decoding, const PngDecoder::Options& options, int maxSide, long long maxPixels,
                 PngDecoder::Result& result) {
    png_structp png = decoding.png;
    png_infop info = decoding.info;
    // A libpng error further down resumes here with a non-zero value. The pixels may be half
    // written by then; decode() discards them.
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_read_fn(png, &decoding.source, readFromSource);
    png_read_info(png, info);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colourType = 0;
    int interlace = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colourType, &interlace, nullptr, nullptr);
    // Checked before the pixel buffers are sized from these numbers. The product is taken in 64
    // bits, since two sides that each fit an int can overflow one when multiplied.
    if (width == 0 || height == 0 || width > png_uint_32(maxSide) || height > png_uint_32(maxSide) ||
        (long long)width * (long long)height > maxPixels) {
        std::snprintf(decoding.error, sizeof decoding.error, "a picture of %u x %u pixels is refused",
                      unsigned(width), unsigned(height));
        return false;
    }
    if (colourType == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(png);
    }
    if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) {
        png_set_expand_gray_1_2_4_to_8(png);
    }
    // A transparency chunk becomes a real alpha channel, so such a palette, grey or RGB picture
    // reaches four channels without the filler.
    if (png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_set_tRNS_to_alpha(png);
    }
    if (bitDepth == 16) {
        png_set_strip_16(png);
    }
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
    }
    // Only a picture without alpha gets the opaque filler; one with alpha already has four channels.
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    // Has to come before png_read_update_info. It gives 1 for a plain picture and 7 for an
    // interlaced one.
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const std::size_t rowBytes = std::size_t(width) * BYTES_PER_PIXEL;
    // The row length libpng will write after the conversions. The buffers below are sized by
    // rowBytes, so a different length must stop here.
    if (png_get_rowbytes(png, info) != rowBytes) {
        std::snprintf(decoding.error, sizeof decoding.error, "the rows do not decode to RGBA");
        return false;
    }

    int halvings = options.halvings;
    // A bit set in either side shows up in width | height. For 12 × 8 and 3 halvings, 12 & 7 is 4,
    // so the count drops to 2; 12 & 3 is 0, and the output is 3 × 2.
    while (halvings > 0 && ((width | height) & ((1u << halvings) - 1)) != 0) {
        --halvings;
    }
    const int outWidth = int(width >> halvings);
    const int outHeight = int(height >> halvings);
    const std::size_t outRowBytes = std::size_t(outWidth) * BYTES_PER_PIXEL;
    result.pixels.assign(outRowBytes * std::size_t(outHeight), 0);
    if (halvings > 0) {
        decoding.sums.assign(outRowBytes, 0);
    }

    if (passes > 1) {
        // An interlaced picture has its last rows only after the last pass: it is read whole first.
        std::vector<unsigned char>& whole = halvings > 0 ? decoding.rows : result.pixels;
        // Without halving this is result.pixels itself, already of this size, so the picture is
        // decoded in place. The row pointers taken next stay valid only while this vector is not
        // resized.
        whole.resize(rowBytes * height);
        decoding.rowStarts.resize(height);
        for (png_uint_32 y = 0; y < height; ++y) {
            decoding.rowStarts[y] = whole.data() + rowBytes * y;
        }
        png_read_image(png, decoding.rowStarts.data());
        for (png_uint_32 y = 0; y < height; ++y) {
            unsigned char* row = decoding.rowStarts[y];
            if (options.premultiplyAlpha) {
                // Premultiplying comes before averaging, so that a fully transparent pixel adds no
                // colour of its own to the mean of its block.
                premultiplyAlpha(row, width);
            }
            if (halvings > 0) {
                // The low bits of y give the row within the block, the rest the output row: with
                // halvings 2, y = 5 is row 1 of the block for output row 1.
                addRow(decoding, row, int(width), halvings, int(y & ((1u << halvings) - 1)),
                       result.pixels.data() + outRowBytes * (y >> halvings));
            }
        }
    } else {
        if (halvings > 0) {
            decoding.rows.resize(rowBytes);
        }
        for (png_uint_32 y = 0; y < height; ++y) {
            // When halving, one row buffer is reused for each input row, since addRow() has
            // already taken its values into the sums.
            unsigned char* row =
                halvings > 0 ? decoding.rows.data() : result.pixels.data() + rowBytes * std::size_t(y);
            png_read_row(png, row, nullptr);
            if (options.premultiplyAlpha) {
                premultiplyAlpha(row, width);
            }
            if (halvings > 0) {
                addRow(decoding, row, int(width), halvings, int(y & ((1u << halvings) - 1)),
                       result.pixels.data() + outRowBytes * (y >> halvings));
            }
        }
    }
    // Reads on to the end of the file, so an error after the last row still fails the decode. The
    // sizes are filled in only after that.
    png_read_end(png, nullptr);
    result.width = outWidth;
    result.height = outHeight;
    result.halvings = halvings;
    return true;
}

} // namespace

bool PngDecoder::isPng(const unsigned char* data, std::size_t length) {
    return data && length >= 8 && png_sig_cmp(data, 0, 8) == 0;
}

bool PngDecoder::decode(const unsigned char* data, std::size_t length, const Options& options, int maxSide,
                        long long maxPixels, Result& result, std::string& error) {
    result = Result();
    if (!isPng(data, length)) {
        error = "not a PNG";
        return false;
    }
    Decoding decoding;
    decoding.source.data = data;
    decoding.source.length = length;
    // libpng keeps the address of decoding for onError(), so the object must not move while the
    // reader exists.
    decoding.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &decoding, onError, onWarning);
    decoding.info = decoding.png ? png_create_info_struct(decoding.png) : nullptr;
    if (!decoding.png || !decoding.info) {
        error = "no memory for the PNG reader";
        return false;
    }
    if (!readPicture(decoding, options, maxSide, maxPixels, result)) {
        error = decoding.error;
        result = Result();
        return false;
    }
    return true;
}

// For 64 × 48 with 16 × 12 wanted, two halvings give exactly 16 × 12 and a third would give 8 × 6,
// so the answer is 2. The cap of 8 also ends the loop for sides of 0 with nothing wanted, where no
// other test would.
int PngDecoder::halvingsFor(int width, int height, int wantedWidth, int wantedHeight) {
    int halvings = 0;
    while (halvings < 8) {
        const int next = halvings + 1;
        const int mask = (1 << next) - 1;
        if ((width & mask) != 0 || (height & mask) != 0 || (width >> next) < wantedWidth ||
            (height >> next) < wantedHeight) {
            break;
        }
        halvings = next;
    }
    return halvings;
}

} // namespace engine
