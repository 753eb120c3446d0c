/*
 * Checks the geometry helpers first, then text wrapping and the search for a fitting font size,
 * and last the measuring of real text. The wrapping and search tests swap the shared string
 * measurer for a fake with round numbers, so their results can be worked out by hand and the calls
 * counted. The last test uses the engine's own measuring and therefore mostly compares sizes with
 * each other.
 */
#include "Quillkit/Components/TMetricUtils.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Base/Integer.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TString.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vexlo;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using testing_support::LogCapture;

// While in scope, texts measure 10 pixels a character (at font size 10, growing with the size) and 20
// high; an empty text measures 0 × 0, as the engine's does. Counts the measurements.
class FakeMeasurer {
public:
    // Installing a measurer hands back the one in use, which the destructor restores. The lambda
    // holds a pointer to this object, which is why copying is forbidden and why the measurer must
    // not stay installed after the object is gone.
    FakeMeasurer() {
        _previous =
            TMetricUtils::setStringMeasurer([this](const std::string& text, const std::string&, float size) {
                ++calls;
                if (text.empty()) {
                    return Size::ZERO;
                }
                return Size(float(text.size()) * size, 2.0f * size);
            });
    }
    ~FakeMeasurer() { TMetricUtils::setStringMeasurer(std::move(_previous)); }
    FakeMeasurer(const FakeMeasurer&) = delete;
    FakeMeasurer& operator=(const FakeMeasurer&) = delete;

    int calls = 0;

private:
    TMetricUtils::StringMeasurer _previous;
};

class TMetricUtilsTest : public ::testing::Test {
protected:
    ~TMetricUtilsTest() override { engine::AutoreleasePool::getCurrent().drain(); }

    static TString* text(const char* value) { return TString::create(value); }
};

TEST_F(TMetricUtilsTest, RectsIntersection) {
    struct Case {
        Rect a, b, expected;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {10, 0, 10, 10}, Rect::ZERO}, // touching edges
        {{0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}},
        {{0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}}, // inside
        {{0, 0, 10, 10}, {20, 20, 5, 5}, Rect::ZERO},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TMetricUtils::rectsIntersection(c.a, c.b), c.expected);
        // Swapping the two rectangles must not change the result.
        EXPECT_EQ(TMetricUtils::rectsIntersection(c.b, c.a), c.expected);
    }
    // A negative amount shrinks: 20 - 4 = 16.
    EXPECT_EQ(TMetricUtils::sizeGrow(Size(10, 20), 3, -4), Size(13, 16));
}

TEST_F(TMetricUtilsTest, LineIntersectRectNeedsTwoCrossedEdges) {
    const Rect rect(0, 0, 10, 10);
    struct Case {
        Vec2 p1, p2;
        bool crosses;
    };
    // The rule counts crossed edges, not overlap. A segment that starts inside and leaves crosses
    // one edge and is not reported, and neither is one that lies wholly inside.
    const Case cases[] = {
        {{5, 5}, {20, 5}, false},    // from the centre out: one edge
        {{-5, 5}, {15, 5}, true},    // left to right
        {{5, -5}, {5, 15}, true},    // bottom to top
        {{-5, -5}, {5, 5}, true},    // through a corner: both of its edges
        {{-5, 20}, {20, 20}, false}, // above
        {{2, 2}, {8, 8}, false},     // inside
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TMetricUtils::lineIntersectRect(c.p1, c.p2, rect), c.crosses)
            << "(" << c.p1.x << "," << c.p1.y << ")-(" << c.p2.x << "," << c.p2.y << ")";
    }
}

TEST_F(TMetricUtilsTest, CubicBezierLeavesOutItsEndPoint) {
    std::vector<Vec2> points(6, Vec2(-1, -1));
    // Four steps write indices 1 to 4, for t = 0, 0.25, 0.5 and 0.75. The end point (30, 30) at t
    // = 1 is left out, so that a following curve can start there without a double point. The
    // values of -1 at both ends of the array show that nothing else is written.
    TMetricUtils::appendCubicBezier(1, points, Vec2(0, 0), Vec2(10, 0), Vec2(20, 30), Vec2(30, 30), 4);
    EXPECT_EQ(points[0], Vec2(-1, -1));
    EXPECT_EQ(points[1], Vec2(0, 0));
    // x = 30 t for evenly spaced x; y = 30 (3 t^2 (1 - t) + t^3).
    const float expected[][2] = {{7.5f, 4.6875f}, {15.0f, 15.0f}, {22.5f, 25.3125f}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(points[2 + i].x, expected[i][0]);
        EXPECT_FLOAT_EQ(points[2 + i].y, expected[i][1]);
    }
    EXPECT_EQ(points[5], Vec2(-1, -1));

    LogCapture capture;
    // Indices 3 to 6 would be needed but the array ends at 5, so the call must refuse before it
    // writes anything.
    TMetricUtils::appendCubicBezier(3, points, Vec2(0, 0), Vec2(0, 0), Vec2(0, 0), Vec2(0, 0), 4);
    EXPECT_TRUE(capture.contains(
        "Assert failed: TMetricUtils::appendCubicBezier() - The points do not fit the array."));
    EXPECT_EQ(points[3], Vec2(15.0f, 15.0f));
}

TEST_F(TMetricUtilsTest, RoundedRectOutlineIsClosedAndClockwise) {
    const float w = 100, h = 50, r = 10;
    // Four corners with two points each, plus a last one that repeats the first to close the
    // outline. Even indices are where the corners start.
    std::vector<Vec2> points(9);
    TMetricUtils::createRoundedRectPts(points, Size(w, h), r, 2);
    EXPECT_EQ(points[0], Vec2(0, h - r));
    EXPECT_EQ(points[2], Vec2(w - r, h));
    EXPECT_EQ(points[4], Vec2(w, r));
    EXPECT_EQ(points[6], Vec2(r, 0));
    EXPECT_EQ(points[8], Vec2(0, h - r));
    // Half-way along the top-left corner: the control points (0, h - rk), (rk, h) with k = 0.447771526.
    const float rk = float(double(r) * 0.447771526);
    // A cubic curve at t = 0.5 weighs its four points 1/8, 3/8, 3/8 and 1/8. With rk of about
    // 4.478 this gives x = 1.679 + 1.25 = 2.929, close to the 10 * (1 - 0.7071) of a true circle.
    EXPECT_FLOAT_EQ(points[1].x, 0.375f * rk + 0.125f * r);
    EXPECT_FLOAT_EQ(points[1].y, 0.125f * (h - r) + 0.375f * (h - rk) + 0.375f * h + 0.125f * h);

    std::vector<Vec2> tooShort(8);
    LogCapture capture;
    TMetricUtils::createRoundedRectPts(tooShort, Size(w, h), r, 2);
    EXPECT_TRUE(capture.contains("The points do not fit the array."));
}

TEST_F(TMetricUtilsTest, WrapsWordByWord) {
    FakeMeasurer measurer;
    Size size;
    // Each word with its space (30 + 10) fits 50; the two together do not.
    TString* wrapped = TMetricUtils::internalGetStringToFit(text("aaa bbb"), "SegoeUI.ttf", 10, 50, &size);
    // Each word carries its space in front, the first one of a line too, and that space counts
    // towards the width of 40.
    EXPECT_STREQ(wrapped->getCString(), " aaa\n bbb");
    EXPECT_EQ(size, Size(40, 40));
    EXPECT_EQ(measurer.calls, 3); // two words and a space
}

TEST_F(TMetricUtilsTest, AnOversizedWordTakesTheLinesItNeeds) {
    FakeMeasurer measurer;
    Size size;
    // 24 characters and a space advance 250: between two and three widths of 100.
    const std::string word(24, 'x');
    TString* wrapped =
        TMetricUtils::internalGetStringToFit(text((word + " b").c_str()), "SegoeUI.ttf", 10, 100, &size);
    // The long word is preceded by a line break where a short one would get a space. Its 250
    // pixels need three lines of 20, hence the height of 60, and the width is held at 100. The
    // last word adds 20 and ends at 270, still within the third line.
    EXPECT_EQ(wrapped->getStdString(), "\n" + word + " b");
    EXPECT_EQ(size, Size(100, 60));
}

TEST_F(TMetricUtilsTest, AWidthOfZeroOrLessDoesNotWrap) {
    FakeMeasurer measurer;
    for (float width : {0.0f, -5.0f}) {
        Size size;
        TString* wrapped =
            TMetricUtils::internalGetStringToFit(text("aa bb"), "SegoeUI.ttf", 10, width, &size);
        // All words stay on one line: six characters with the leading space, so 60 x 20.
        EXPECT_STREQ(wrapped->getCString(), " aa bb");
        EXPECT_EQ(size, Size(60, 20));
    }
}

TEST_F(TMetricUtilsTest, ParagraphsAreWrappedApartAndEmptyOnesStay) {
    FakeMeasurer measurer;
    Size size;
    TString* wrapped = TMetricUtils::getStringToFit(text("aaa bbb\n\ncc"), "SegoeUI.ttf", 10, 50, &size);
    // The empty paragraph comes out as two spaces but adds no height: two lines for the first
    // paragraph and one for the last make 60.
    EXPECT_STREQ(wrapped->getCString(), " aaa\n bbb\n  \n cc");
    EXPECT_EQ(size, Size(40, 60));

    // Starts with a size other than zero to show that the result is really written for an empty
    // text.
    Size none(1, 1);
    EXPECT_STREQ(TMetricUtils::getStringToFit(text(""), "SegoeUI.ttf", 10, 50, &none)->getCString(), "");
    EXPECT_EQ(none, Size::ZERO);
}

TEST_F(TMetricUtilsTest, FontSizeSearchStepsFromThirty) {
    struct Case {
        Size box;
        float expected;
        int measurements;
    };
    // "abc" measures 3 × size wide and 2 × size high.
    const Case cases[] = {
        {{99, 1000}, 33, 5}, // 30, 31, 32, 33 fit, 34 does not
        {{72, 1000}, 24, 7}, // 30 down to 24
        {{90, 60}, 30, 2},
    };
    for (const Case& c : cases) {
        FakeMeasurer measurer;
        EXPECT_EQ(TMetricUtils::getFontSizeToFit(text("abc"), "SegoeUI.ttf", c.box), c.expected);
        EXPECT_EQ(measurer.calls, c.measurements);
    }
}

TEST_F(TMetricUtilsTest, FontSizeSearchIsBoundedBothWays) {
    {
        // An empty text fits every box.
        FakeMeasurer measurer;
        LogCapture capture;
        EXPECT_EQ(TMetricUtils::getFontSizeToFit(text(""), "SegoeUI.ttf", Size(10, 10)),
                  float(TMetricUtils::MAX_FONT_SIZE_TO_FIT));
        // Every size from 30 to 1024 is tried once, which is 995 measurements. Without the upper
        // bound the search would never end.
        EXPECT_EQ(measurer.calls, TMetricUtils::MAX_FONT_SIZE_TO_FIT - 30 + 1);
        EXPECT_TRUE(capture.contains("fits the box at every size up to 1024"));
    }
    {
        FakeMeasurer measurer;
        LogCapture capture;
        // The smallest size is returned although the text does not fit even then; the log line is
        // the only sign of it.
        EXPECT_EQ(TMetricUtils::getFontSizeToFit(text("abc"), "SegoeUI.ttf", Size::ZERO), 1.0f);
        EXPECT_EQ(measurer.calls, 30);
        EXPECT_TRUE(capture.contains("fits the box at no size down to 1"));
    }
}

TEST_F(TMetricUtilsTest, MeasuresThroughTheEngine) {
    Size small = TMetricUtils::computeStringSize(text("Hi"), "SegoeUI.ttf", 20);
    Size large = TMetricUtils::computeStringSize(text("Hi"), "SegoeUI.ttf", 40);
    EXPECT_GT(small.width, 0);
    EXPECT_GT(small.height, 0);
    EXPECT_GT(large.width, small.width);
    EXPECT_EQ(TMetricUtils::computeStringSize(text(""), "SegoeUI.ttf", 20), Size::ZERO);
    EXPECT_EQ(TMetricUtils::computeStringSize(nullptr, "SegoeUI.ttf", 20), Size::ZERO);

    // The number in the middle is not a text. It gets a zero size but keeps its place, so sizes
    // and array entries still match by index.
    TArray* texts = TArray::create(text("Hi"), engine::Integer::create(3), text("Hi there"), nullptr);
    // Filled with -1 so that an entry the call skipped could not pass for a zero size.
    std::vector<Size> sizes(3, Size(-1, -1));
    TMetricUtils::computeStringSizes(texts, "SegoeUI.ttf", 20, sizes);
    EXPECT_EQ(sizes[0], small);
    EXPECT_EQ(sizes[1], Size::ZERO);
    EXPECT_GT(sizes[2].width, small.width);
}

} // namespace
