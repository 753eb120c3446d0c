/*
 * Checks that redrawing just the damaged part of a window gives the same pixels as drawing it
 * whole. The main test plays one script of scene changes twice: first with an empty framebuffer
 * size, keeping the pixels of each whole frame, then with the window's size, comparing byte for
 * byte and bounding the number of redrawn pixels. The scene accumulates, since a step alters what
 * the previous steps left, so the script depends on its order. The remaining tests read the window
 * in mid-frame, check the draw statistics, and compare hand-made frame records through findDamage
 * without a GL context.
 */
#include "Engine/Render/FrameDamage.h"
#include "Engine/Render/Renderer.h"
#include "Support/GLTestContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::BlendFunc;
using engine::Color4B;
using engine::Color4F;
using engine::DrawState;
using engine::Rect;
using engine::Renderer;
using engine::Size;
using engine::V2F_C4B_T2F;

constexpr int WINDOW = 64; // the test context's window, in pixels

// A textured or solid rectangle in points, v = 0 at its top edge.
struct Item {
    Rect rect;
    Color4B color{255, 255, 255, 255};
    int texture = -1; // index into the scene's textures, -1 solid
    BlendFunc blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    bool clipped = false;
    Rect scissorInPixels;
};

// What one frame shows. `renderTarget` is drawn into before the frame (`before`), during it, before the
// items are drawn (`during`), or between two halves of the items (`between`), with a rectangle of
// `targetColor`; the render target is texture index 2.
struct Scene {
    std::vector<Item> items;
    // Stretched over the 64 × 64 pixel view port: with 32 × 48 points, one point is 2 pixels wide
    // and 4 / 3 pixels high.
    Size points{float(WINDOW), float(WINDOW)};
    bool secondPattern = false; // texture 0 uploaded with its second pattern
    enum class Target { None, Before, During, Between } target = Target::None;
    Color4B targetColor{0, 0, 0, 0};
};

// Two triangles that share the edge from bl to tr, without indices, so a rectangle counts as 6
// vertices.
std::vector<V2F_C4B_T2F> quad(const Rect& r, Color4B color) {
    V2F_C4B_T2F tl{{r.getMinX(), r.getMaxY()}, color, {0, 0}};
    V2F_C4B_T2F bl{{r.getMinX(), r.getMinY()}, color, {0, 1}};
    V2F_C4B_T2F tr{{r.getMaxX(), r.getMaxY()}, color, {1, 0}};
    V2F_C4B_T2F br{{r.getMaxX(), r.getMinY()}, color, {1, 1}};
    return {tl, bl, tr, tr, bl, br};
}

std::vector<std::uint8_t> pattern(int size, int seed) {
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < size * size; ++i) {
        // The cast wraps modulo 256, which keeps the pattern repeatable for both runs: i = 5 with
        // seed 1 gives 185 + 91 = 276, stored as 20. Its alpha, 20 | 0x80, is 148; the set high
        // bit holds alpha at 128 or more.
        const auto value = static_cast<std::uint8_t>(i * 37 + seed * 91);
        pixels.insert(pixels.end(),
                      {value, static_cast<std::uint8_t>(255 - value), static_cast<std::uint8_t>(seed * 60),
                       static_cast<std::uint8_t>(value | 0x80)});
    }
    return pixels;
}

// Textures 0 (a filtered pattern, uploaded again when the scene asks), 1 (an opaque nearest pattern), 2 (a
// render target) and 3 (never given pixels), made afresh for each run so that both runs start alike.
class Resources {
public:
    // The order of the push_back calls gives the index that Item::texture uses. The target's
    // texture has to exist before createFramebuffer, which takes its name.
    Resources() {
        Renderer* renderer = Renderer::getInstance();
        const auto first = pattern(8, 1);
        const auto other = pattern(8, 2);
        _names.push_back(renderer->createTexture(engine::PixelFormat::RGBA8888, 8, 8, first.data(), true));
        _names.push_back(renderer->createTexture(engine::PixelFormat::RGBA8888, 8, 8, other.data(), false));
        _names.push_back(renderer->createTexture(engine::PixelFormat::RGBA8888, 16, 16, nullptr, true));
        EXPECT_TRUE(renderer->createFramebuffer(_names[2], 16, 16, _framebuffer, _depthStencil));
        _names.push_back(renderer->createTexture(engine::PixelFormat::RGBA8888, 16, 16, nullptr, true));
    }
    ~Resources() {
        Renderer* renderer = Renderer::getInstance();
        renderer->deleteFramebuffer(_framebuffer, _depthStencil, renderer->getContextGeneration());
        for (unsigned name : _names) {
            renderer->deleteTexture(name, renderer->getContextGeneration());
        }
    }
    unsigned name(int index) const { return _names[std::size_t(index)]; }

    void upload(bool secondPattern) {
        // Uploads just when the wanted pattern differs from the one held, because an upload in
        // each frame could count as a change in steps that expect no redraw. Seed 3 is the second
        // pattern, as seed 2 belongs to texture 1.
        if (secondPattern != _secondPattern) {
            const auto pixels = pattern(8, secondPattern ? 3 : 1);
            Renderer::getInstance()->updateTexture(_names[0], engine::PixelFormat::RGBA8888, 8, 8,
                                                   pixels.data());
            _secondPattern = secondPattern;
        }
    }
    void drawIntoTarget(Color4B color) {
        Renderer* renderer = Renderer::getInstance();
        // Redirects drawing to the framebuffer until popTarget, so the same code works before the
        // frame and in the middle of it. The clear makes the target's content depend on `color`
        // alone, not on earlier drawing.
        renderer->pushTarget({_framebuffer, Rect(0, 0, 16, 16), Size(16, 16)});
        renderer->clear(engine::CLEAR_ALL, Color4F(0.1f, 0.2f, 0.3f, 0.5f));
        auto vertices = quad(Rect(3, 4, 8, 9), color);
        renderer->drawTriangles(vertices.data(), vertices.size(), DrawState{});
        renderer->popTarget();
    }

private:
    std::vector<unsigned> _names;
    unsigned _framebuffer = 0;
    unsigned _depthStencil = 0;
    bool _secondPattern = false;
};

void drawItems(Resources& resources, const Scene& scene, std::size_t from, std::size_t to) {
    Renderer* renderer = Renderer::getInstance();
    for (std::size_t i = from; i < to && i < scene.items.size(); ++i) {
        const Item& item = scene.items[i];
        if (item.clipped) {
            renderer->setScissorBox(item.scissorInPixels);
            renderer->setScissorEnabled(true);
        }
        DrawState state;
        state.textureName = item.texture >= 0 ? resources.name(item.texture) : 0;
        state.blend = item.blend;
        auto vertices = quad(item.rect, item.color);
        renderer->drawTriangles(vertices.data(), vertices.size(), state);
        if (item.clipped) {
            renderer->setScissorEnabled(false);
        }
    }
}

// One frame of the scene on the window; with `framebufferPixels` empty the renderer draws it whole, as
// it comes. The window's pixels come back.
std::vector<std::uint8_t> drawFrame(Resources& resources, const Scene& scene, const Size& framebufferPixels) {
    Renderer* renderer = Renderer::getInstance();
    resources.upload(scene.secondPattern);
    if (scene.target == Scene::Target::Before) {
        resources.drawIntoTarget(scene.targetColor);
    }
    renderer->beginFrame(Rect(0, 0, float(WINDOW), float(WINDOW)), scene.points, framebufferPixels);
    renderer->clear(engine::CLEAR_ALL, Color4F(0.05f, 0.1f, 0.15f, 1.0f));
    if (scene.target == Scene::Target::During) {
        resources.drawIntoTarget(scene.targetColor);
    }
    // With 7 items this is 3: items 0 to 2 are drawn, then the target for Target::Between, then
    // items 3 to 6.
    const std::size_t half = scene.items.size() / 2;
    drawItems(resources, scene, 0, half);
    if (scene.target == Scene::Target::Between) {
        resources.drawIntoTarget(scene.targetColor);
    }
    drawItems(resources, scene, half, scene.items.size());
    renderer->endFrame();
    std::vector<std::uint8_t> pixels;
    renderer->readPixels(0, 0, WINDOW, WINDOW, pixels);
    return pixels;
}

// How far the frame's redraw may reach: nothing, a part, or the whole window.
enum class Redraw { Nothing, Part, Whole, Any };

struct Step {
    std::string name;
    std::function<void(Scene&)> change;
    Redraw redraw = Redraw::Any;
};

Item sprite(Rect rect, int texture, Color4B color = Color4B(255, 255, 255, 255)) {
    Item item;
    item.rect = rect;
    item.texture = texture;
    item.color = color;
    return item;
}

Item solid(Rect rect, Color4B color) {
    Item item;
    item.rect = rect;
    item.color = color;
    return item;
}

// The steps address items by index, and the index is also the drawing order, so a new item
// anywhere but at the end shifts what they change.
Scene startingScene() {
    Scene scene;
    // Reaches from -4 to 68, past the window's edges, with blending off, so it hides the clear
    // colour everywhere at the start.
    Item backdrop = sprite(Rect(-4, -4, 72, 72), 1);
    backdrop.blend = BlendFunc::DISABLE;
    scene.items.push_back(backdrop);
    scene.items.push_back(sprite(Rect(6.5f, 8.25f, 12, 18), 0));                                  // A
    // Overlaps A between x 12 and 18.5 and y 14 and 26.25, which makes a swap of the two visible.
    scene.items.push_back(sprite(Rect(12, 14, 12, 18), 1, Color4B(255, 255, 255, 200)));          // B
    scene.items.push_back(solid(Rect(30, 30, 20, 10), Color4B(0, 0, 0, 90)));                     // dim layer
    scene.items.push_back(sprite(Rect(40.3f, 4.7f, 9.5f, 7.25f), 0, Color4B(250, 200, 90, 255))); // label
    scene.items.push_back(sprite(Rect(44, 44, 16, 16), 2)); // the target
    return scene;
}

std::vector<Step> steps() {
    return {
        {"the first frame", [](Scene&) {}, Redraw::Whole},
        {"nothing changes after the first frame", [](Scene&) {}, Redraw::Nothing},
        {"nothing changes", [](Scene&) {}, Redraw::Nothing},
        {"a sprite moves by a fraction of a pixel", [](Scene& s) { s.items[1].rect.origin.x += 0.4f; },
         Redraw::Part},
        {"a sprite moves", [](Scene& s) { s.items[1].rect.origin.y += 3.0f; }, Redraw::Part},
        {"a colour and an opacity change",
         [](Scene& s) {
             s.items[2].color = Color4B(255, 128, 255, 120);
             s.items[3].color = Color4B(0, 0, 0, 140);
         },
         Redraw::Part},
        {"two overlapping sprites swap their order", [](Scene& s) { std::swap(s.items[1], s.items[2]); },
         Redraw::Part},
        {"a sprite is removed", [](Scene& s) { s.items.erase(s.items.begin() + 1); }, Redraw::Part},
        {"a sprite is added",
         [](Scene& s) { s.items.insert(s.items.begin() + 2, sprite(Rect(20, 36, 14, 10), 0)); },
         Redraw::Part},
        {"a texture is uploaded again", [](Scene& s) { s.secondPattern = true; }, Redraw::Part},
        {"a render texture is drawn into before the frame",
         [](Scene& s) {
             s.target = Scene::Target::Before;
             s.targetColor = Color4B(255, 0, 0, 255);
         },
         Redraw::Part},
        {"the render texture is not drawn into", [](Scene& s) { s.target = Scene::Target::None; },
         Redraw::Nothing},
        {"a render texture is drawn into during the frame before it is shown",
         [](Scene& s) {
             s.target = Scene::Target::During;
             s.targetColor = Color4B(0, 255, 0, 255);
         },
         Redraw::Part},
        {"a render texture is drawn into after it was shown in the same frame",
         [](Scene& s) {
             s.target = Scene::Target::Between;
             s.targetColor = Color4B(0, 0, 255, 255);
             // Slot 1 lies in the first half, so this copy shows the target as it was before the
             // drawing, and the last item shows it afterwards. One frame thus needs two contents
             // of one texture, and a whole redraw is expected.
             s.items.insert(s.items.begin() + 1, sprite(Rect(2, 44, 16, 16), 2));
         },
         Redraw::Whole},
        {"the render texture rests",
         [](Scene& s) {
             s.target = Scene::Target::None;
             s.items.erase(s.items.begin() + 1);
         },
         Redraw::Whole},
        {"nothing changes after a whole frame", [](Scene&) {}, Redraw::Nothing},
        {"a node is clipped by the scissor",
         [](Scene& s) {
             // Index 1 is sprite A again: the swap moved it to 2, and removing index 1 then took
             // away B.
             s.items[1].clipped = true;
             s.items[1].scissorInPixels = Rect(8, 10, 9.5f, 30);
         },
         Redraw::Part},
        {"the scissor box moves", [](Scene& s) { s.items[1].scissorInPixels = Rect(12, 4, 20, 12); },
         Redraw::Part},
        {"a layer over the whole window fades in",
         [](Scene& s) { s.items.push_back(solid(Rect(0, 0, 64, 64), Color4B(0, 0, 0, 40))); }, Redraw::Any},
        {"the layer fades further", [](Scene& s) { s.items.back().color = Color4B(0, 0, 0, 80); },
         Redraw::Any},
        {"the layer fades with a sprite moving under it",
         [](Scene& s) {
             s.items.back().color = Color4B(0, 0, 0, 120);
             // Item 2 is now the sprite added at (20, 36). The layer changes over the whole
             // window, yet less than half of it may count as redrawn.
             s.items[2].rect.origin.x -= 2.0f;
         },
         Redraw::Part},
        {"the layer rests", [](Scene&) {}, Redraw::Any},
        {"the layer has rested", [](Scene&) {}, Redraw::Nothing},
        {"the layer goes", [](Scene& s) { s.items.pop_back(); }, Redraw::Whole},
        {"the points are scaled onto the pixels", [](Scene& s) { s.points = Size(32, 48); }, Redraw::Whole},
        {"nothing changes after the scale", [](Scene&) {}, Redraw::Whole},
        {"nothing changes again", [](Scene&) {}, Redraw::Nothing},
        {"a blank texture is laid over the window",
         [](Scene& s) {
             // Fills the window, as the points are 32 × 48 by now. Texture 3 is blank, and under a
             // premultiplied blend that leaves the pixels below as they are, whatever the vertex
             // colour, so nothing is expected to be redrawn.
             Item blank = sprite(Rect(0, 0, 32, 48), 3, Color4B(200, 200, 200, 200));
             blank.blend = BlendFunc::ALPHA_PREMULTIPLIED;
             s.items.push_back(blank);
         },
         Redraw::Nothing},
        {"the blank texture fades", [](Scene& s) { s.items.back().color = Color4B(90, 90, 90, 90); },
         Redraw::Nothing},
        // A large change on top: drawn over the kept frame's copy, which needs nothing drawn anew.
        {"the blank texture is drawn opaque", [](Scene& s) { s.items.back().blend = BlendFunc::DISABLE; },
         Redraw::Nothing},
    };
}

TEST(DamageRedrawTest, FramesDrawnInPartShowWhatWholeFramesShow) {
    REQUIRE_GL_CONTEXT();
    Renderer* renderer = Renderer::getInstance();
    const std::vector<Step> script = steps();
    std::vector<std::vector<std::uint8_t>> whole;
    {
        // Lives in this block, so its textures and framebuffer are gone before the second run
        // makes its own.
        Resources resources;
        Scene scene = startingScene();
        for (const Step& step : script) {
            step.change(scene);
            whole.push_back(drawFrame(resources, scene, Size()));
        }
    }
    Resources resources;
    Scene scene = startingScene();
    const std::size_t all = std::size_t(WINDOW) * WINDOW;
    for (std::size_t i = 0; i < script.size(); ++i) {
        SCOPED_TRACE(script[i].name);
        script[i].change(scene);
        const std::vector<std::uint8_t> pixels = drawFrame(resources, scene, Size(WINDOW, WINDOW));
        ASSERT_EQ(pixels.size(), whole[i].size());
        std::size_t differing = 0;
        std::size_t first = 0;
        for (std::size_t p = 0; p < pixels.size(); p += 4) {
            // The increment runs just for a differing pixel, so it counts them and keeps the
            // first. Byte offset 1048 is pixel 262, reported as x 6 and y 4 in rows of 64.
            if (!std::equal(pixels.begin() + std::ptrdiff_t(p), pixels.begin() + std::ptrdiff_t(p + 4),
                            whole[i].begin() + std::ptrdiff_t(p)) &&
                differing++ == 0) {
                first = p / 4;
            }
        }
        EXPECT_EQ(differing, 0u) << "the first at x " << first % WINDOW << ", y " << first / WINDOW;
        const std::size_t redrawn = renderer->getRedrawnPixelCount();
        switch (script[i].redraw) {
        case Redraw::Nothing:
            EXPECT_EQ(redrawn, 0u);
            break;
        case Redraw::Part:
            EXPECT_GT(redrawn, 0u);
            // Of 4096 pixels, fewer than 2048: a change in a small part must not fall back to a
            // whole redraw.
            EXPECT_LT(redrawn, all / 2);
            break;
        case Redraw::Whole:
            EXPECT_EQ(redrawn, all);
            break;
        case Redraw::Any:
            break;
        }
    }
}

TEST(DamageRedrawTest, ReadingTheWindowDuringAFrameSeesWhatIsDrawnSoFar) {
    REQUIRE_GL_CONTEXT();
    Renderer* renderer = Renderer::getInstance();
    // Frames 1 and 2 repeat frame 0, the situation in which the script above expects nothing to be
    // redrawn. Reading in mid-frame must still give the red square at (2, 2) and the blue clear
    // colour at (20, 20).
    for (int frame = 0; frame < 3; ++frame) {
        renderer->beginFrame(Rect(0, 0, WINDOW, WINDOW), Size(WINDOW, WINDOW), Size(WINDOW, WINDOW));
        renderer->clear(engine::CLEAR_ALL, Color4F(0, 0, 1, 1));
        auto vertices = quad(Rect(0, 0, 8, 8), Color4B(255, 0, 0, 255));
        renderer->drawTriangles(vertices.data(), vertices.size(), DrawState{});
        std::vector<std::uint8_t> pixels;
        ASSERT_TRUE(renderer->readPixels(2, 2, 1, 1, pixels));
        EXPECT_EQ(pixels, (std::vector<std::uint8_t>{255, 0, 0, 255})) << "frame " << frame;
        ASSERT_TRUE(renderer->readPixels(20, 20, 1, 1, pixels));
        EXPECT_EQ(pixels, (std::vector<std::uint8_t>{0, 0, 255, 255})) << "frame " << frame;
        renderer->endFrame();
    }
}

TEST(DamageRedrawTest, DrawCallsAreCountedAsTheyWouldBeDrawnWhole) {
    REQUIRE_GL_CONTEXT();
    Renderer* renderer = Renderer::getInstance();
    // The first pass draws whole; the third repeats the second, so little or nothing would need
    // drawing. The figures still have to be the same in the three passes.
    for (const Size framebuffer : {Size(), Size(WINDOW, WINDOW), Size(WINDOW, WINDOW)}) {
        renderer->beginFrame(Rect(0, 0, WINDOW, WINDOW), Size(WINDOW, WINDOW), framebuffer);
        renderer->clear(engine::CLEAR_ALL, Color4F(0, 0, 0, 1));
        auto first = quad(Rect(0, 0, 8, 8), Color4B(255, 0, 0, 255));
        auto second = quad(Rect(8, 0, 8, 8), Color4B(0, 255, 0, 255));
        renderer->drawTriangles(first.data(), first.size(), DrawState{});
        renderer->drawTriangles(second.data(), second.size(), DrawState{}); // the same batch
        DrawState opaque;
        opaque.blend = BlendFunc::DISABLE;
        renderer->drawTriangles(second.data(), second.size(), opaque);
        renderer->endFrame();
        // The first two rectangles share a state and make one batch; the third turns blending off
        // and makes another. Three rectangles of 6 vertices give 18.
        EXPECT_EQ(renderer->getDrawCallCount(), 2u);
        EXPECT_EQ(renderer->getVertexCount(), 18u);
    }
}

// The damage found between two records, without any GL.
struct DamageCase {
    const char* name;
    std::function<void(engine::FrameRecord&)> before;
    std::function<void(engine::FrameRecord&)> after;
    bool full;
    // Left, bottom, right and top edges, compared in this order of boxes, and only when `full` is
    // false.
    std::vector<engine::PixelBox> boxes;
};

void record(engine::FrameRecord& frame, const Rect& r, Color4B color, bool clipped = false,
            Rect scissor = Rect()) {
    auto vertices = quad(r, color);
    frame.addDraw(vertices.data(), vertices.size(), DrawState{}, 0, false, clipped, scissor);
}

void recordBlank(engine::FrameRecord& frame, const Rect& r, Color4B color, BlendFunc blend) {
    auto vertices = quad(r, color);
    DrawState state;
    state.textureName = 7;
    state.blend = blend;
    // The `true` marks the texture as blank, where record passes false. Name 7 and the 3 are the
    // same in both records of a case, so just the colour differs.
    frame.addDraw(vertices.data(), vertices.size(), state, 3, true, false, Rect());
}

// Has to come first in a record: reset starts it and the clear makes it a frame that owes nothing
// to earlier pixels. Points equal pixels here, 100 × 100, so the cases can give their boxes
// directly.
void opening(engine::FrameRecord& frame) {
    frame.reset({0, Rect(0, 0, 100, 100), Size(100, 100)}, Size(100, 100));
    frame.addClear(engine::CLEAR_ALL, Color4F(0, 0, 0, 1), 1.0f, 0, false, Rect());
}

TEST(DamageRedrawTest, DamageCoversWhatChangedWithAPixelToSpare) {
    const Color4B red(255, 0, 0, 255);
    const Color4B blue(0, 0, 255, 255);
    // Boxes are widened to whole pixels and then by one more: 10 to 15 becomes 9 to 16, and 40.5
    // to 45.5 becomes 39 to 47. A move from 10 to 12 gives 9 to 16 and 11 to 18, which overlap and
    // merge into 9 to 18. A scissor cuts without the spare pixel and drops its fraction: 20 to
    // 25.7 ends at 25. A box of 90 × 90 in 100 × 100 is large enough for full damage.
    const std::vector<DamageCase> cases = {
        {"the same frame",
         [&](auto& f) { opening(f), record(f, Rect(10, 10, 5, 5), red); },
         [&](auto& f) { opening(f), record(f, Rect(10, 10, 5, 5), red); },
         false,
         {}},
        {"a move: where it was and where it is",
         [&](auto& f) { opening(f), record(f, Rect(10, 10, 5, 5), red); },
         [&](auto& f) { opening(f), record(f, Rect(40.5f, 10, 5, 5), red); },
         false,
         {{9, 9, 16, 16}, {39, 9, 47, 16}}},
        {"overlapping boxes become one",
         [&](auto& f) { opening(f), record(f, Rect(10, 10, 5, 5), red); },
         [&](auto& f) { opening(f), record(f, Rect(12, 10, 5, 5), red); },
         false,
         {{9, 9, 18, 16}}},
        {"a swap of order",
         [&](auto& f) {
             opening(f), record(f, Rect(10, 10, 5, 5), red), record(f, Rect(12, 12, 5, 5), blue);
         },
         [&](auto& f) {
             // One of the two has to count as moved, here the blue one: its box, 12 to 17 widened
             // to 11 to 18, takes in the overlap from 12 to 15, where the order shows.
             opening(f), record(f, Rect(12, 12, 5, 5), blue), record(f, Rect(10, 10, 5, 5), red);
         },
         false,
         {{11, 11, 18, 18}}},
        {"a scissor limits the box",
         [&](auto& f) { opening(f), record(f, Rect(10, 10, 50, 50), red, true, Rect(20, 20, 5.7f, 5)); },
         [&](auto& f) { opening(f), record(f, Rect(10, 10, 50, 50), blue, true, Rect(20, 20, 5.7f, 5)); },
         false,
         {{20, 20, 25, 25}}},
        {"most of the frame is full damage",
         [&](auto& f) { opening(f), record(f, Rect(0, 0, 90, 90), red); },
         [&](auto& f) { opening(f), record(f, Rect(0, 0, 90, 90), blue); },
         true,
         {}},
        {"a blank texture fading over a blend that keeps what is below",
         [&](auto& f) {
             opening(f), recordBlank(f, Rect(0, 0, 100, 100), red, BlendFunc::ALPHA_PREMULTIPLIED);
         },
         [&](auto& f) {
             // The colour changes over the whole view port, but a blank texture shows none of it
             // under this blend, so no box is expected. With blending off, as in the next case, it
             // does cover what is below and gets a box.
             opening(f), recordBlank(f, Rect(0, 0, 100, 100), blue, BlendFunc::ALPHA_PREMULTIPLIED);
         },
         false,
         {}},
        {"a blank texture drawn opaque",
         [&](auto& f) { opening(f), recordBlank(f, Rect(10, 10, 5, 5), red, BlendFunc::DISABLE); },
         [&](auto& f) { opening(f), recordBlank(f, Rect(10, 10, 5, 5), blue, BlendFunc::DISABLE); },
         false,
         {{9, 9, 16, 16}}},
        {"another view-port is full damage",
         [&](auto& f) { opening(f), record(f, Rect(10, 10, 5, 5), red); },
         [&](auto& f) {
             // The pixels stay 100 × 100 while the points are halved, so the same rectangle lands
             // at twice the coordinates and the old boxes can't be compared.
             f.reset({0, Rect(0, 0, 100, 100), Size(50, 50)}, Size(100, 100));
             f.addClear(engine::CLEAR_ALL, Color4F(0, 0, 0, 1), 1.0f, 0, false, Rect());
             record(f, Rect(10, 10, 5, 5), red);
         },
         true,
         {}},
        {"a frame that does not start with a clear is full damage",
         [&](auto& f) { opening(f), record(f, Rect(10, 10, 5, 5), red); },
         [&](auto& f) {
             // Leaves out the clear that opening adds, so the frame would be drawn over whatever
             // the window held.
             f.reset({0, Rect(0, 0, 100, 100), Size(100, 100)}, Size(100, 100));
             record(f, Rect(10, 10, 5, 5), red);
         },
         true,
         {}},
        {"a position out of all bounds damages the view-port",
         [&](auto& f) { opening(f), record(f, Rect(10, 10, 5, 5), red); },
         [&](auto& f) {
             // 1e30 is far beyond the range of an int, so this covers the conversion from points
             // to pixel boxes as well.
             opening(f), record(f, Rect(10, 10, 5, 5), red), record(f, Rect(1e30f, 0, 1, 1), red);
         },
         true,
         {}},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::FrameRecord before;
        engine::FrameRecord after;
        c.before(before);
        c.after(after);
        const engine::Damage damage =
            engine::findDamage(before, before.commands().size(), after, after.commands().size());
        EXPECT_EQ(damage.full, c.full);
        if (!c.full) {
            EXPECT_EQ(damage.boxes, c.boxes);
        }
    }
}

} // namespace
