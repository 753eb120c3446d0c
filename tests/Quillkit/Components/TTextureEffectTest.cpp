/*
 * Checks a blur made in two passes, one along each axis, from the weights through the shader's
 * uniforms to the finished pixels. One test walks through the argument limits by comparing log
 * messages, and the last repeats both passes on the CPU and compares the result with the drawn
 * frame. That CPU version takes its weights from the same function as the blur, so wrong weights
 * can only show in the weights test.
 */
#include "Quillkit/Components/TTextureEffect.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Render/ShaderProgram.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteFrame.h"
#include "Engine/Render/Texture2D.h"
#include "Support/GLTestContext.h"
#include "Support/HeadlessDirector.h"
#include "Support/LogCapture.h"
#include "Support/PixelMatchers.h"
#include "Support/RenderCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::Color4B;
using vexlo::TTextureEffect;

class TTextureEffectTest : public ::testing::Test {
protected:
    // Frames and textures from the pool are dropped here, before the headless director goes with
    // the fixture.
    void TearDown() override { engine::AutoreleasePool::getCurrent().drain(); }

    testing_support::HeadlessDirector headless;
};

TEST_F(TTextureEffectTest, WeightsFollowANormalCurveAndSumToOne) {
    float weights[4] = {};
    TTextureEffect::calculateGaussianWeights(4, weights);
    const float expected[4] = {0.54941f, 0.18148f, 0.04049f, 0.00332f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(weights[i], expected[i], 1e-5f) << i;
    }
    // Every weight but the first is used on both sides of the pixel, so it counts twice; a sum of
    // 1 keeps the brightness unchanged.
    EXPECT_NEAR(weights[0] + 2 * (weights[1] + weights[2] + weights[3]), 1.0f, 1e-6f);
    float single = 0.0f;
    TTextureEffect::calculateGaussianWeights(1, &single);
    // A single weight has to be exactly 1, which makes the blur hand back each pixel as it was.
    EXPECT_EQ(single, 1.0f);
}

TEST_F(TTextureEffectTest, TheShaderCarriesOnePassInItsUniforms) {
    const float weights[3] = {0.5f, 0.2f, 0.05f};
    engine::ShaderProgram* program =
        TTextureEffect::getBlurShader(engine::Vec2(0.25f, 0.125f), engine::Vec2(0, 1), 3, weights);
    ASSERT_NE(program, nullptr);
    EXPECT_TRUE(program->isLinked());
    EXPECT_EQ(program->getUniformValues("pixelSize"), (std::vector<float>{0.25f, 0.125f}));
    EXPECT_EQ(program->getUniformValues("direction"), (std::vector<float>{0.0f, 1.0f}));
    // The radius uniform carries the number of weights, 3 here, and the centre weight counts as
    // one of them.
    EXPECT_EQ(program->getUniformValues("radius"), (std::vector<float>{3.0f}));
    EXPECT_EQ(program->getUniformValues("weights"), (std::vector<float>{0.5f, 0.2f, 0.05f}));
}

TEST_F(TTextureEffectTest, EveryFailedCheckLogsAndGivesNoFrame) {
    engine::Texture2D* texture = testing_support::makeSolidTexture(16, 8, Color4B(10, 20, 30, 255));
    engine::SpriteFrame* frame = engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, 16, 8));
    const std::string prefix = "Assert failed: TTextureEffect::applyBlur: ";
    // The weights number radius / step in whole division, and 64 is the most allowed: 65 / 1 and
    // 128 / 1 fail, while 64 / 1 and 128 / 2 pass. The simple limits are checked independently, so
    // one call can log several messages. The count of weights is looked at only after they pass:
    // 129 / 1 logs the radius alone, and a step of 0 must never reach the division.
    const struct {
        bool withFrame;
        int radius;
        int step;
        std::vector<std::string> messages;
    } cases[] = {
        {false, 8, 1, {"Null pointer passed as a texture to blur"}},
        {true, 129, 1, {"Blur radius is too big"}},
        {true, 0, 1, {"Blur radius is too small"}},
        {true, 8, 6, {"Step is too big"}},
        {true, 8, 0, {"Step is too small"}},
        {true, -2, 0, {"Blur radius is too small", "Step is too small"}},
        {false,
         200,
         200,
         {"Null pointer passed as a texture to blur", "Blur radius is too big", "Step is too big"}},
        {true, 128, 1, {"Too many weights"}},
        {true, 65, 1, {"Too many weights"}},
        {true, 8, 5, {}},
        {true, 64, 1, {}},
        {true, 128, 2, {}},
        {true, 1, 1, {}},
    };
    for (const auto& c : cases) {
        testing_support::LogCapture capture;
        engine::SpriteFrame* blurred =
            TTextureEffect::applyBlur(c.withFrame ? frame : nullptr, c.radius, c.step);
        const std::string label = std::to_string(c.radius) + "/" + std::to_string(c.step);
        EXPECT_EQ(blurred != nullptr, c.messages.empty()) << label;
        // Counting the messages as well as looking for each one catches an extra check that speaks
        // up.
        EXPECT_EQ(capture.count("Assert failed:"), int(c.messages.size()))
            << label << ": " << capture.joined();
        for (const std::string& message : c.messages) {
            EXPECT_TRUE(capture.contains(prefix + message)) << label << ": " << message;
        }
        if (blurred) {
            EXPECT_EQ(blurred->getRect(), engine::Rect(0, 0, 16, 8));
            // The blur goes into a texture of its own; the source texture is not drawn over.
            EXPECT_NE(blurred->getTexture(), texture);
        }
    }
}

// The two passes on the CPU as the shader makes them: n weights, taps `step` pixels apart, coordinates
// clamped to the edge as the sampler does, each pass stored in 8 bits.
std::vector<float> referenceBlur(const std::vector<float>& input, int size, int n, int step) {
    // Index 0 is the centre and the sum runs from -(n - 1) to n - 1. With 8 weights that makes 15
    // taps and a reach of 7 pixels; with 4 weights at step 2 it makes 7 taps and a reach of 6.
    std::vector<float> weights(std::size_t(n), 0.0f);
    TTextureEffect::calculateGaussianWeights(n, weights.data());
    auto pass = [&](const std::vector<float>& from, bool horizontal) {
        std::vector<float> to(from.size(), 0.0f);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                float sum = 0.0f;
                for (int i = -(n - 1); i <= n - 1; ++i) {
                    const int tx = horizontal ? std::clamp(x + i * step, 0, size - 1) : x;
                    const int ty = horizontal ? y : std::clamp(y + i * step, 0, size - 1);
                    sum += weights[std::size_t(std::abs(i))] * from[std::size_t(ty * size + tx)];
                }
                // Rounding after each pass matters: the second pass reads whole levels, as the GPU
                // does from an 8-bit texture.
                to[std::size_t(y * size + x)] = std::round(std::clamp(sum, 0.0f, 255.0f));
            }
        }
        return to;
    };
    // Horizontal comes first. Because of the rounding in between, the other order could differ by
    // a level.
    return pass(pass(input, true), false);
}

// An opaque white cross on black, off the centre so that a flip would show.
Color4B crossPixel(int x, int y) {
    // The bars are centred on x 24 and y 40 in a 64 × 64 image. Flipped, they would move to x 36
    // to 43 or y 20 to 27.
    const bool lit = (x >= 20 && x < 28) || (y >= 36 && y < 44);
    return lit ? Color4B(255, 255, 255, 255) : Color4B(0, 0, 0, 255);
}

TEST_F(TTextureEffectTest, TheGPUBlurMatchesTheSamePassesOnTheCPU) {
    REQUIRE_GL_CONTEXT();
    const int size = 64;
    engine::Texture2D* texture = testing_support::makeTexture(size, size, crossPixel);
    engine::SpriteFrame* frame =
        engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, float(size), float(size)));
    std::vector<float> input;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The image is grey, so one channel stands for all three. Rows follow each other,
            // which matches the index y * size + x in the reference.
            input.push_back(float(crossPixel(x, y).r));
        }
    }
    for (int step : {1, 2}) {
        SCOPED_TRACE("step " + std::to_string(step));
        engine::SpriteFrame* blurred = TTextureEffect::applyBlur(frame, 8, step);
        ASSERT_NE(blurred, nullptr);
        // 8 / step gives the same number of weights as the blur uses: 8, then 4.
        const std::vector<float> expected = referenceBlur(input, size, 8 / step, step);
        // Held bottom row first, like every render texture: shown flipped it is upright.
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(blurred);
        sprite->setFlippedY(true);
        sprite->setAnchorPoint(engine::Vec2::ZERO);
        testing_support::RenderCapture capture(sprite, size, size);
        int mismatches = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const auto level = std::uint8_t(expected[std::size_t(y * size + x)]);
                const Color4B actual = capture.image().getPixel(x, y);
                // Two levels of tolerance leave room for the GPU's own arithmetic and rounding.
                if (!testing::Matches(testing_support::NearColor(Color4B(level, level, level, 255), 2))(
                        actual)) {
                    // The count goes on after the fifth report, so a wholly wrong image of 4096
                    // pixels prints five places and then the total.
                    if (++mismatches <= 5) {
                        ADD_FAILURE() << "at " << x << "," << y << ": " << testing::PrintToString(actual)
                                      << " instead of " << int(level);
                    }
                }
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
}

} // namespace
