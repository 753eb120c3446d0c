/*
 * Builds a demonstration scene from engine nodes, laid out in proportion to the size passed in.
 * `create` adds the backdrop and title, the fan, the panel, the clipped card and the progress
 * ring, then a touch listener that works on the fan's node. Cards are not live node trees:
 * `createCard` draws a temporary tree into a render texture and returns a sprite of it, which
 * `create` uses for the fan and behind the round window. Labels and cards that can't be made are
 * left out.
 */
#include "Support/ShowcaseScene.h"

#include "Engine/Render/ClippingNode.h"
#include "Engine/Render/DrawNode.h"
#include "Engine/Render/Label.h"
#include "Engine/Render/LayerGradient.h"
#include "Engine/Render/ProgressTimer.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/Scale9Sprite.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteFrame.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/Scene/Actions/MoveTo.h"
#include "Engine/Scene/Actions/RepeatForever.h"
#include "Engine/Scene/Actions/RotateBy.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Events/EventDispatcher.h"
#include "Engine/Scene/Events/EventListenerTouchOneByOne.h"
#include "Engine/Scene/Events/Touch.h"
#include "Engine/Scene/LayerColor.h"
#include "Engine/Scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace host {

namespace {

using engine::Color4B;
using engine::Color4F;
using engine::Size;
using engine::Vec2;

// The outline of a rectangle with rounded corners, as a convex polygon.
std::vector<Vec2> roundedRectangle(const Size& size, float radius, int segmentsPerCorner) {
    // Runs clockwise from the top of the upper right corner, with y pointing up, and yields 4 *
    // (segments + 1) points: 20 for the 4 segments `createCard` asks for. The radius must not
    // exceed half the shorter side, and the segment count must be at least 1 because it is a
    // divisor.
    std::vector<Vec2> points;
    const Vec2 centres[4] = {Vec2(size.width - radius, size.height - radius),
                             Vec2(size.width - radius, radius), Vec2(radius, radius),
                             Vec2(radius, size.height - radius)};
    const float pi = 3.14159265f;
    for (int corner = 0; corner < 4; ++corner) {
        // Each arc sweeps 90 degrees from where the last one ended: corner 0 goes from 90 to 0,
        // corner 1 from 0 to -90. The order of `centres` must match these angles.
        float start = pi / 2.0f - corner * pi / 2.0f;
        for (int i = 0; i <= segmentsPerCorner; ++i) {
            float angle = start - (pi / 2.0f) * float(i) / float(segmentsPerCorner);
            points.push_back(centres[corner] + Vec2(std::cos(angle), std::sin(angle)) * radius);
        }
    }
    return points;
}

// Null when the engine can't make the label, so callers test the result before placing it.
engine::Label* makeLabel(const std::string& text, const std::string& font, float size, const Color4B& color) {
    engine::Label* label = engine::Label::createWithTTF(text, font, size);
    if (label) {
        label->setTextColor(color);
    }
    return label;
}

// A 24 × 24 panel image with a darker 6-pixel frame, for the nine-slice sprite.
engine::SpriteFrame* panelFrame() {
    std::vector<unsigned char> pixels;
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            // True for rows and columns 0 to 5 and 18 to 23, leaving a 12 × 12 middle. `create`
            // passes that middle to the nine-slice sprite, so the two must change together.
            bool frame = x < 6 || y < 6 || x >= 18 || y >= 18;
            unsigned char shade = frame ? 40 : 70;
            pixels.insert(pixels.end(), {shade, static_cast<unsigned char>(shade + 30), shade, 230});
        }
    }
    auto* texture = new engine::Texture2D();
    texture->initWithData(pixels.data(), pixels.size(), engine::PixelFormat::RGBA8888, 24, 24, Size(24, 24));
    texture->autorelease();
    return engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, 24, 24));
}

} // namespace

engine::Sprite* ShowcaseScene::createCard(const std::string& rank, bool red, const Size& size) {
    // Whole pixels for the render texture, at least 8 a side. Fractions are cut off: in a scene
    // 1080 wide the fan's 172.8 × 250.56 becomes 172 × 250, and the drawing below uses the same
    // values so that card and texture agree.
    const int width = std::max(8, static_cast<int>(size.width));
    const int height = std::max(8, static_cast<int>(size.height));
    engine::Node* card = engine::Node::create();
    card->setContentSize(Size(float(width), float(height)));
    engine::DrawNode* shape = engine::DrawNode::create();
    std::vector<Vec2> outline = roundedRectangle(Size(float(width), float(height)), float(width) * 0.08f, 4);
    shape->drawPolygon(outline.data(), int(outline.size()), Color4F(1, 1, 1, 1), 2.0f,
                       Color4F(0.5f, 0.5f, 0.5f, 1));
    card->addChild(shape);
    Color4B ink = red ? Color4B(204, 0, 0, 255) : Color4B(0, 0, 0, 255);
    if (engine::Label* corner = makeLabel(rank, "CardCharacters.ttf", float(height) * 0.22f, ink)) {
        corner->setAnchorPoint(Vec2(0, 1));
        corner->setPosition(float(width) * 0.08f, float(height) * 0.98f);
        card->addChild(corner);
    }
    if (engine::Label* suit =
            makeLabel(red ? "\u2665" : "\u2660", "SegoeUI.ttf", float(height) * 0.4f, ink)) {
        suit->setPosition(float(width) / 2.0f, float(height) * 0.42f);
        card->addChild(suit);
    }
    engine::RenderTexture* target = engine::RenderTexture::create(width, height);
    if (!target) {
        return nullptr;
    }
    // Cleared to transparent, so the scene shows through outside the rounded corners.
    target->beginWithClear(0, 0, 0, 0);
    target->visitNode(card);
    target->end();
    engine::Sprite* sprite = engine::Sprite::createWithTexture(target->getTexture());
    // The render texture's rows run bottom up; without the flip the card would stand on its head.
    if (sprite) {
        sprite->setFlippedY(true);
    }
    return sprite;
}

engine::Scene* ShowcaseScene::create(const Size& size) {
    engine::Scene* scene = engine::Scene::create();
    scene->setContentSize(size);

    engine::LayerGradient* background =
        engine::LayerGradient::create(Color4B(16, 96, 48, 255), Color4B(4, 40, 20, 255));
    background->setContentSize(size);
    scene->addChild(background, -10);

    if (engine::Label* title =
            makeLabel("Tresko", "SegoeUI-Semibold.ttf", size.height * 0.06f, Color4B::WHITE)) {
        title->setPosition(size.width / 2.0f, size.height * 0.92f);
        scene->addChild(title);
    }

    // A fan of cards.
    const Size cardSize(size.width * 0.16f, size.width * 0.16f * 1.45f);
    const char* ranks[] = {"A", "5", "=", "J", "Q", "K"};
    engine::Node* cards = engine::Node::create();
    scene->addChild(cards);
    for (int i = 0; i < 6; ++i) {
        engine::Sprite* card = createCard(ranks[i], i % 2 == 1, cardSize);
        if (!card) {
            continue;
        }
        // Card 0 sits at 20% of the width turned by -15 degrees, card 5 at 80% turned by 15. The
        // step of 0.12 is less than the card width of 0.16, so neighbours overlap.
        card->setPosition(size.width * (0.2f + 0.12f * float(i)), size.height * 0.7f - float(i % 2) * 6.0f);
        card->setRotation(-15.0f + 6.0f * float(i));
        cards->addChild(card);
    }

    // A nine-slice panel with text.
    if (engine::Scale9Sprite* panel =
            engine::Scale9Sprite::createWithSpriteFrame(panelFrame(), engine::Rect(6, 6, 12, 12))) {
        panel->setContentSize(Size(size.width * 0.8f, size.height * 0.12f));
        panel->setPosition(size.width / 2.0f, size.height * 0.47f);
        scene->addChild(panel);
        if (engine::Label* text =
                makeLabel("Sprites, labels, nine-slice, clipping,\nshapes and progress", "SegoeUI.ttf",
                          size.height * 0.022f, Color4B(230, 240, 230, 255))) {
            text->setAlignment(engine::TextHAlignment::CENTER);
            // The text is the panel's child, so its position is measured within the panel, not the
            // scene.
            text->setPosition(panel->getContentSize().width / 2.0f, panel->getContentSize().height / 2.0f);
            panel->addChild(text);
        }
    }

    // A rotating card seen through a round window.
    engine::DrawNode* window = engine::DrawNode::create();
    window->drawDot(Vec2(0, 0), size.width * 0.14f, Color4F(1, 1, 1, 1));
    engine::ClippingNode* clip = engine::ClippingNode::create(window);
    clip->setPosition(size.width * 0.28f, size.height * 0.24f);
    // Left at the clip node's origin, the card turns about the window's centre, once in 6 seconds.
    // Its height is 0.16 * 1.45 * 1.3, about 0.30 of the scene width, against a window diameter of
    // 0.28, so its ends are cut off.
    if (engine::Sprite* spinning = createCard("K", true, cardSize * 1.3f)) {
        spinning->runAction(engine::RepeatForever::create(engine::RotateBy::create(6.0f, 360.0f)));
        clip->addChild(spinning);
    }
    scene->addChild(clip);

    // A progress ring that fills and starts over.
    engine::DrawNode* disc = engine::DrawNode::create();
    disc->drawDot(Vec2(size.width * 0.13f, size.width * 0.13f), size.width * 0.13f,
                  Color4F(0.95f, 0.8f, 0.2f, 1));
    // The extra pixel makes up for the cut-off fraction: at a width of 1080 the disc is 280.8
    // across and the texture 281.
    engine::RenderTexture* discTexture =
        engine::RenderTexture::create(int(size.width * 0.26f) + 1, int(size.width * 0.26f) + 1);
    if (discTexture) {
        discTexture->beginWithClear(0, 0, 0, 0);
        discTexture->visitNode(disc);
        discTexture->end();
        engine::Sprite* discSprite = engine::Sprite::createWithTexture(discTexture->getTexture());
        discSprite->setFlippedY(true);
        engine::ProgressTimer* progress = engine::ProgressTimer::create(discSprite);
        progress->setPosition(size.width * 0.72f, size.height * 0.24f);
        progress->setPercentage(65.0f);
        progress->schedule(
            [progress](float dt) {
                // Gains 25 points a second, a full round in 4 seconds. The remainder carries over
                // the wrap: 99.5 plus 1 gives 0.5, not 0.
                progress->setPercentage(std::fmod(progress->getPercentage() + dt * 25.0f, 100.0f));
            },
            "progress");
        scene->addChild(progress);
    }

    // A tap moves the top card of the fan to the finger.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [cards](engine::Touch* touch, engine::Event*) {
        if (cards->getChildren().empty()) {
            return false;
        }
        engine::Node* top = cards->getChildren().back();
        // An earlier move may still be running and would pull the card towards the old point.
        top->stopAllActions();
        top->runAction(engine::MoveTo::create(0.25f, cards->convertToNodeSpace(touch->getLocation())));
        return true;
    };
    scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    return scene;
}

} // namespace host
