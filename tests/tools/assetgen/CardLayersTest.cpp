/*
 * Paints card images from the resources folder over each other with cairo and judges the resulting
 * pixels: opacity inside the outline, clear corners, a free area for the rank, ink colours and how
 * much two pictures differ. The tests build CardImage objects from lists of file names and hand
 * them to helpers that read single pixels and return a count or a share. A layer that does not
 * load or has the wrong size is recorded as a failure while the remaining layers are still
 * painted, so one run can report several bad files. The last test needs no compositing and
 * compares image sizes only.
 */
#include "tests/tools/assetgen/ResourceTestSupport.h"
#include "tools/assetgen/CardGeometry.h"
#include "tools/assetgen/FontFace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

using assetgen::CardGeometry;
using namespace resource_test;

constexpr int cardWidth = CardGeometry::width;
constexpr int cardHeight = CardGeometry::height;

// The name becomes part of the image file names; the flag picks the king's picture and the ink the
// test expects.
struct SuitCase {
    const char* name;
    bool red;
};
constexpr SuitCase suits[] = {{"spades", false}, {"clubs", false}, {"diamonds", true}, {"hearts", true}};

struct Pixel {
    int red;
    int green;
    int blue;
    int alpha;
};

// A composited card (or back) as the card view builds it: the layers, each scaled to the whole card,
// painted over each other.
class CardImage {
public:
    // A new cairo image surface starts fully transparent, so a pixel that no layer covers keeps
    // alpha 0. The opacity and corner checks both rely on this.
    explicit CardImage(const std::vector<std::string>& layers)
        : _surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cardWidth, cardHeight)) {
        cairo_t* context = cairo_create(_surface.get());
        for (const std::string& name : layers) {
            Surface layer = loadPng(resourcesFolder() / name);
            if (layer == nullptr) {
                // The fatal ASSERT macros return from the function and cannot be used in a
                // constructor, so the failure is recorded and the loop goes on with the next
                // layer.
                ADD_FAILURE() << name << " does not decode";
                continue;
            }
            EXPECT_EQ(cairo_image_surface_get_width(layer.get()), cardWidth) << name;
            EXPECT_EQ(cairo_image_surface_get_height(layer.get()), cardHeight) << name;
            // The layer is painted unscaled from the top-left corner, so it lines up with the
            // others only if the two size expectations above hold.
            cairo_set_source_surface(context, layer.get(), 0, 0);
            cairo_paint(context);
        }
        cairo_destroy(context);
        // Cairo requires a flush before the pixel memory is read directly, as at() does.
        cairo_surface_flush(_surface.get());
    }

    // Draws the rank the way the game does at run time: a font size whose line takes 35 % of the
    // height, the line box 5 % in from the left and 1 % above the top edge.
    void drawRank(const assetgen::FontFace& font, const std::string& text, bool red) {
        cairo_t* context = cairo_create(_surface.get());
        // Rounded down to a whole font size. For a card 300 high, 0.35 * 300 / 1.164 is 90.2, so
        // the size is 90 and the vertical position passed below is -3 + 83.52 = 80.52.
        const double size = std::floor(0.35 * cardHeight / 1.164);
        assetgen::addTextPath(context, font, text, size, 0.05 * cardWidth, -0.01 * cardHeight + 0.928 * size,
                              assetgen::TextAlign::Left);
        // The red is 204 of 255, which isRedInk accepts, so a drawn red rank counts as red ink.
        cairo_set_source_rgb(context, red ? 204 / 255.0 : 0, 0, 0);
        cairo_fill(context);
        cairo_destroy(context);
        cairo_surface_flush(_surface.get());
    }

    // Colour channels are premultiplied; inside the card every pixel is opaque, so they read directly.
    Pixel at(int x, int y) const {
        // The stride is in bytes and may exceed four times the width, so rows are stepped by it
        // before the cast. ARGB32 pixels are native-endian 32-bit values with alpha in the top
        // byte: 0xFFCC0000 reads as alpha 255, red 204.
        const unsigned char* row =
            cairo_image_surface_get_data(_surface.get()) + y * cairo_image_surface_get_stride(_surface.get());
        std::uint32_t value = reinterpret_cast<const std::uint32_t*>(row)[x];
        return {static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>(value & 0xFF), static_cast<int>(value >> 24)};
    }

private:
    Surface _surface;
};

// Signed distance of a pixel centre from the card's rounded outline; negative inside.
double outlineDistance(int x, int y) {
    const double radius = CardGeometry::cornerRadius;
    // Taking absolute values folds the card into one quarter, where px and py are measured from
    // the centre of the corner's circle. On a 200 x 300 card with radius 20, pixel (0, 0) gives
    // 19.5 for both, so the distance is 27.6 - 20 = 7.6, outside. Pixel (0, 150) gives 19.5 and
    // -129.5, so it is -0.5, just inside the straight edge.
    double px = std::abs(x + 0.5 - cardWidth / 2.0) - (cardWidth / 2.0 - radius);
    double py = std::abs(y + 0.5 - cardHeight / 2.0) - (cardHeight / 2.0 - radius);
    double outside = std::hypot(std::max(px, 0.0), std::max(py, 0.0));
    return outside + std::min(std::max(px, py), 0.0) - radius;
}

void expectOpaqueInsideOutline(const CardImage& card, const std::string& label) {
    int holes = 0;
    for (int y = 0; y < cardHeight; ++y) {
        for (int x = 0; x < cardWidth; ++x) {
            // The outermost pixel of the rim is left out, because antialiasing may make it partly
            // transparent there.
            if (outlineDistance(x, y) <= -1.0 && card.at(x, y).alpha != 255) {
                ++holes;
            }
        }
    }
    // Holes are counted first and expected once, so a bad image gives one message instead of one
    // for each pixel.
    EXPECT_EQ(holes, 0) << label << " has see-through pixels inside its outline";
    for (auto [x, y] : {std::pair{0, 0}, std::pair{cardWidth - 1, 0}, std::pair{0, cardHeight - 1},
                        std::pair{cardWidth - 1, cardHeight - 1}}) {
        EXPECT_EQ(card.at(x, y).alpha, 0)
            << label << ": the corner at " << x << "," << y << " is not rounded off";
    }
}

bool isRedInk(const Pixel& pixel) {
    // Full opacity is required because only then do the premultiplied channels equal the real
    // colour.
    return pixel.alpha == 255 && pixel.red >= 150 && pixel.green <= 70 && pixel.blue <= 70;
}

// The right and bottom bounds are exclusive, so 0, 0, cardWidth, cardHeight covers the whole card.
// An empty rectangle counts 0.
int countPixels(const CardImage& card, int left, int top, int right, int bottom, bool (*test)(const Pixel&)) {
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            count += test(card.at(x, y)) ? 1 : 0;
        }
    }
    return count;
}

// The share of pixels whose colour differs clearly between two cards.
double differingShare(const CardImage& first, const CardImage& second) {
    int differing = 0;
    for (int y = 0; y < cardHeight; ++y) {
        for (int x = 0; x < cardWidth; ++x) {
            Pixel a = first.at(x, y);
            Pixel b = second.at(x, y);
            int distance = std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue) +
                           std::abs(a.alpha - b.alpha);
            // The four channel differences are summed. A shift of 16 in each of three channels
            // gives 48 and still counts as equal; 17 in each gives 51 and counts as different.
            differing += distance > 48 ? 1 : 0;
        }
    }
    // The share is taken of the full rectangle, so rounded-off corners that are transparent on
    // both cards count as equal.
    return static_cast<double>(differing) / (cardWidth * cardHeight);
}

// Lists the layers bottom first, the order in which CardImage paints them. Only a king's picture
// depends on the style: the king of hearts in style 2 has card-king-red-2.png at its centre, while
// a seven or an ace has card-hearts.png in every style.
std::vector<std::string> faceLayers(const std::string& rank, const SuitCase& suit, int style) {
    std::string suitName = suit.name;
    std::string centre = "card-" + suitName + ".png";
    if (rank == "king") {
        centre =
            std::string("card-king-") + (suit.red ? "red" : "black") + "-" + std::to_string(style) + ".png";
    }
    return {"card-front-bg.png", centre, "card-" + suitName + "-corner.png"};
}

TEST(CardLayersTest, KingSevenAndAceOfEverySuitAndStyleAreSoundCards) {
    assetgen::FontFace rankFont;
    std::string error;
    // Without this font no rank can be drawn, so the test stops here on a machine that lacks the
    // file.
    ASSERT_TRUE(rankFont.load("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", error)) << error;
    const int rankLeft = static_cast<int>(0.05 * cardWidth);
    const int rankTop = static_cast<int>(0.02 * cardHeight);
    const int rankRight = static_cast<int>(CardGeometry::rankAreaRight * cardWidth);
    const int rankBottom = static_cast<int>(CardGeometry::rankAreaBottom * cardHeight);
    for (int style = 1; style <= 4; ++style) {
        for (const SuitCase& suit : suits) {
            // The first string selects the layers, the second is the text drawn as the rank.
            for (auto [rank, glyph] :
                 {std::pair{"king", "K"}, std::pair{"seven", "7"}, std::pair{"ace", "A"}}) {
                std::string label =
                    std::string(rank) + " of " + suit.name + ", face style " + std::to_string(style);
                // Built anew for each case, since drawRank paints into the card and would spoil
                // the next check for a free area.
                CardImage card(faceLayers(rank, suit, style));
                expectOpaqueInsideOutline(card, label);

                // The rank glyph is drawn at run time into the top-left area: it must stay plain and light.
                int dark =
                    countPixels(card, rankLeft, rankTop, rankRight, rankBottom, [](const Pixel& pixel) {
                        // One channel below 200 is enough, so red ink (204, 0, 0) is caught as
                        // well as black.
                        return pixel.red < 200 || pixel.green < 200 || pixel.blue < 200;
                    });
                EXPECT_EQ(dark, 0) << label << ": something is drawn where the rank goes";
                // Must follow the check above, which would otherwise count the rank's own pixels.
                card.drawRank(rankFont, glyph, suit.red);

                // Taken over the whole card after the rank was drawn, so the ink of a red rank is
                // part of the total.
                int red = countPixels(card, 0, 0, cardWidth, cardHeight, isRedInk);
                if (suit.red) {
                    EXPECT_GT(red, 1000) << label << " shows too little red";
                } else {
                    // A black suit's corner symbol is dark ink, never red.
                    int cornerLeft = static_cast<int>(0.7 * cardWidth);
                    int cornerBottom = static_cast<int>(0.25 * cardHeight);
                    // Only the top-right part is searched, because the picture of a black king may
                    // contain red elsewhere.
                    EXPECT_EQ(countPixels(card, cornerLeft, 0, cardWidth, cornerBottom, isRedInk), 0)
                        << label;
                    EXPECT_GT(countPixels(card, cornerLeft, 0, cardWidth, cornerBottom,
                                          [](const Pixel& pixel) {
                                              return pixel.red < 60 && pixel.green < 60 && pixel.blue < 60;
                                          }),
                              500)
                        << label << " has no dark corner suit";
                }
            }
        }
    }
}

TEST(CardLayersTest, FourFaceStylesLookDifferent) {
    for (const SuitCase& suit : suits) {
        std::vector<CardImage> kings;
        for (int style = 1; style <= 4; ++style) {
            kings.emplace_back(faceLayers("king", suit, style));
        }
        for (int first = 0; first < 4; ++first) {
            for (int second = first + 1; second < 4; ++second) {
                // Background and corner symbol are the same for all four kings of a suit, so the
                // difference comes from the centre picture alone. On a 200 x 300 card more than
                // 4800 pixels must differ.
                EXPECT_GT(differingShare(kings[first], kings[second]), 0.08)
                    << "the kings of " << suit.name << " in face styles " << first + 1 << " and "
                    << second + 1 << " look alike";
            }
        }
    }
}

TEST(CardLayersTest, EveryCourtCardShowsItsPicture) {
    for (const char* rank : {"jack", "queen", "king"}) {
        for (const char* colour : {"black", "red"}) {
            for (int style = 1; style <= 4; ++style) {
                std::string name =
                    std::string("card-") + rank + "-" + colour + "-" + std::to_string(style) + ".png";
                // The corner symbol is left out of both cards, so the share measures the picture
                // only. If the picture does not load, both cards are equal and the share is 0.
                CardImage plain({"card-front-bg.png"});
                CardImage court({"card-front-bg.png", name});
                EXPECT_GT(differingShare(plain, court), 0.12) << name << " leaves the card nearly empty";
            }
        }
    }
}

TEST(CardLayersTest, EveryBackIsOpaqueAndDistinct) {
    std::vector<CardImage> backs;
    for (int style = 1; style <= 4; ++style) {
        std::string name = "card-back-bg-" + std::to_string(style) + ".png";
        // The vector is spelled out because emplace_back cannot deduce its argument from a bare
        // braced list.
        backs.emplace_back(std::vector<std::string>{name});
        expectOpaqueInsideOutline(backs.back(), name);
    }
    CardImage front({"card-front-bg.png"});
    for (int first = 0; first < 4; ++first) {
        // A back must differ from the empty front on more than half of the card, a stricter limit
        // than the one between two backs.
        EXPECT_GT(differingShare(backs[first], front), 0.5) << "back " << first + 1 << " looks like a face";
        for (int second = first + 1; second < 4; ++second) {
            EXPECT_GT(differingShare(backs[first], backs[second]), 0.3)
                << "backs " << first + 1 << " and " << second + 1 << " look alike";
        }
    }
}

// Images shown where a card or a card-sized thumbnail sits share the card's size, so they line up.
TEST(CardLayersTest, CardSizedImagesShareTheCardSize) {
    std::vector<std::string> names = {"card-front-bg.png", "placeholder.png", "popup-icon-highlight.png"};
    for (int style = 1; style <= 4; ++style) {
        names.push_back("style_card_king_" + std::to_string(style) + ".png");
        names.push_back("popup-theme-backdrop-" + std::to_string(style) + ".png");
    }
    for (const std::string& name : names) {
        Surface image = loadPng(resourcesFolder() / name);
        // Fatal, because the size queries below need a loaded image; the names after a missing one
        // are then not checked.
        ASSERT_NE(image, nullptr) << name;
        EXPECT_EQ(cairo_image_surface_get_width(image.get()), cardWidth) << name;
        EXPECT_EQ(cairo_image_surface_get_height(image.get()), cardHeight) << name;
    }
    // Pins the 2:3 proportion by cross-multiplying whole numbers, which avoids rounding: 200 x 300
    // gives 600 on both sides.
    EXPECT_EQ(cardWidth * 3, cardHeight * 2);
}

} // namespace
