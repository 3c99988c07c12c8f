// The UI's quads: fills, group alpha, masks, effects and text, and how few batches a canvas takes.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Utf8.h"
#include "platform/render/Texture.h"
#include "platform/render/UiAtlas.h"
#include "platform/render/UiPlan.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "support/TestApp.h"
#include "support/UiBuilder.h"

using namespace engine;
using testing_support::MakeCanvas;
using testing_support::MakeImage;
using testing_support::MakeRect;

namespace {

float TriangleArea(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
  return 0.5f * std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
}

// The screen area covered by a run of quads (each drawn as the triangles 0-1-2 and 0-2-3).
float Area(const UiPlan& plan, uint32_t firstQuad, uint32_t quads) {
  float area = 0;
  for (uint32_t q = firstQuad; q < firstQuad + quads; ++q) {
    const DynamicVertex* v = &plan.vertices[q * 4];
    area += TriangleArea(v[0].position, v[1].position, v[2].position) +
            TriangleArea(v[0].position, v[2].position, v[3].position);
  }
  return area;
}

uint8_t Alpha(const DynamicVertex& v) {
  return static_cast<uint8_t>(v.color >> 24);
}

}  // namespace

TEST(UiPlan, FilledImagesCoverTheirFillAmount) {
  struct Case {
    const char* name;
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
  };
  const Case cases[] = {
      {"horizontal from the left", Image::FillMethod::Horizontal, 0, true, 0.25f},
      {"horizontal from the right", Image::FillMethod::Horizontal, 1, true, 0.6f},
      {"vertical", Image::FillMethod::Vertical, 0, true, 0.5f},
      {"radial 360 quarter", Image::FillMethod::Radial360, 2, true, 0.25f},
      {"radial 360 most", Image::FillMethod::Radial360, 0, false, 0.8f},
      {"radial 180", Image::FillMethod::Radial180, 0, true, 0.5f},
      {"radial 90", Image::FillMethod::Radial90, 0, true, 0.5f},
      {"full circle", Image::FillMethod::Radial360, 1, true, 1.0f},
      {"empty", Image::FillMethod::Radial360, 1, true, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TestApp app;
    Canvas* canvas = MakeCanvas();
    Image* image = MakeImage(canvas->transform, "Bar", {0, 0}, {200, 100});
    image->type = Image::Type::Filled;
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    image->fillAmount = c.amount;
    UiAtlas atlas;
    UiPlan plan;
    plan.Build(atlas);
    const uint32_t quads = static_cast<uint32_t>(plan.vertices.size() / 4);
    // A square rect would make every radial fill exact; the 2:1 rect only keeps the quarter-turn ones.
    const bool exact = c.method == Image::FillMethod::Horizontal || c.method == Image::FillMethod::Vertical ||
                       c.amount == 0 || c.amount == 1 ||
                       (c.method == Image::FillMethod::Radial360 && c.amount == 0.25f) ||
                       c.method == Image::FillMethod::Radial180;
    if (exact) {
      EXPECT_NEAR(Area(plan, 0, quads), 200 * 100 * c.amount, 1.0f);
    }
    if (c.amount == 0) {
      EXPECT_EQ(quads, 0u);
    }
  }
}

TEST(UiPlan, CanvasGroupsFadeEverythingBelowThem) {
  testing_support::TestApp app;
  Canvas* canvas = MakeCanvas();
  RectTransform* panel = MakeRect(canvas->transform, "Panel", {0, 0}, {300, 300});
  panel->gameObject->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Image* inner = MakeImage(panel, "Inner", {0, 0}, {100, 100});
  inner->color = Color(1, 1, 1, 0.5f);
  RectTransform* ignoring = MakeRect(panel, "Ignoring", {0, 0}, {50, 50});
  auto* group = ignoring->gameObject->AddComponent<CanvasGroup>();
  group->ignoreParentGroups = true;
  ignoring->gameObject->AddComponent<Image>();
  UiAtlas atlas;
  UiPlan plan;
  plan.Build(atlas);
  ASSERT_EQ(plan.vertices.size(), 8u);
  EXPECT_NEAR(Alpha(plan.vertices[0]), 64, 1);   // 0.5 x 0.5
  EXPECT_NEAR(Alpha(plan.vertices[4]), 255, 1);  // its own group ignores the panel's
}

TEST(UiPlan, MasksClipTheirChildrenOnly) {
  testing_support::TestApp app;
  Canvas* canvas = MakeCanvas();
  Image* view = MakeImage(canvas->transform, "View", {0, 0}, {200, 100});
  view->gameObject->AddComponent<Mask>();
  MakeImage(view->transform, "Content", {0, 0}, {400, 400});
  MakeImage(canvas->transform, "Outside", {0, 300}, {50, 50});
  UiAtlas atlas;
  UiPlan plan;
  plan.Build(atlas);
  ASSERT_EQ(plan.batches.size(), 3u);
  EXPECT_FALSE(plan.batches[0].clipped);  // the mask's own graphic
  EXPECT_TRUE(plan.batches[1].clipped);
  EXPECT_EQ(plan.batches[1].clip, glm::ivec4(260, 590, 200, 100));  // the view on a 720x1280 screen
  EXPECT_FALSE(plan.batches[2].clipped);
}

TEST(UiPlan, ACanvasOfImagesAndTextIsOneBatch) {
  testing_support::TestApp app;
  Canvas* canvas = MakeCanvas();
  MakeImage(canvas->transform, "Back", {0, 0}, {400, 200});
  RectTransform* labelRect = MakeRect(canvas->transform, "Label", {0, 0}, {400, 100});
  auto* label = labelRect->gameObject->AddComponent<Text>();
  label->text = "Level 12";
  label->alignment = TextAnchor::MiddleCenter;
  label->gameObject->AddComponent<Shadow>();
  MakeImage(canvas->transform, "Front", {0, 100}, {50, 50});
  UiAtlas atlas;
  UiPlan plan;
  plan.Build(atlas);
  ASSERT_EQ(plan.batches.size(), 1u);
  // Background, the shadow and the label (seven glyphs each, no quad for the space), the front image.
  EXPECT_EQ(plan.vertices.size() / 4, 1u + 7u + 7u + 1u);
  // The glyphs lie inside the label's rect, centred on it.
  float left = 1e9f, right = -1e9f;
  for (size_t v = 4 * 8; v < 4 * 15; ++v) {
    left = std::min(left, plan.vertices[v].position.x);
    right = std::max(right, plan.vertices[v].position.x);
  }
  EXPECT_GT(left, 160.0f);
  EXPECT_LT(right, 560.0f);
  EXPECT_NEAR((left + right) / 2, 360.0f, 6.0f);
}

TEST(UiAtlas, GrowsWhenFullAndKeepsWhatItPacked) {
  UiAtlas atlas;
  EXPECT_EQ(atlas.Size(), UiAtlas::kStartSize);
  std::vector<std::shared_ptr<Texture>> images;
  for (int i = 0; i < 8; ++i)
    images.push_back(std::make_shared<Texture>(
        200, 200, std::vector<uint8_t>(200 * 200 * 4, static_cast<uint8_t>(i + 1))));
  const UiAtlas::Area first = atlas.TextureArea(images[0]);
  for (const auto& image : images) EXPECT_TRUE(atlas.TextureArea(image).packed);
  EXPECT_EQ(atlas.Size(), UiAtlas::kMaxSize);
  // The first image kept its pixels where its area says, at the new size.
  const UiAtlas::Area again = atlas.TextureArea(images[0]);
  EXPECT_EQ(again.x, first.x);
  EXPECT_EQ(again.y, first.y);
  EXPECT_EQ(atlas.Pixels()[(static_cast<size_t>(first.y + 10) * atlas.Size() + first.x + 10) * 4], 1);
  // Too large for any atlas: drawn from its own texture.
  auto huge = std::make_shared<Texture>(300, 300, std::vector<uint8_t>(300 * 300 * 4, 9));
  EXPECT_FALSE(atlas.TextureArea(huge).packed);
}

TEST(UiPlan, TextDrawsAGlyphForEachCharacterTheLayoutMeasured) {
  // `reads` is the text as it should be read: each malformed part one U+FFFD (EF BF BD).
  struct Case {
    const char* name;
    std::string text, reads;
  };
  const Case cases[] = {
      {"valid", "a\xC3\xA9\xE2\x82\xACz", "a\xC3\xA9\xE2\x82\xACz"},
      {"overlong", "a\xC0\xAFz", "a\xEF\xBF\xBD\xEF\xBF\xBDz"},
      {"surrogate", "a\xED\xA0\x80z", "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDz"},
      {"cut tail at the end", "az\xE2\x82", "az\xEF\xBF\xBD"},
      {"cut tail inside", "a\xE2\x82z", "a\xEF\xBF\xBDz"},
      {"invalid bytes", "a\xFF\x80z", "a\xEF\xBF\xBD\xEF\xBF\xBDz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TestApp app;
    Canvas* canvas = MakeCanvas();
    auto* label = MakeRect(canvas->transform, "Label", {0, 0}, {600, 100})->gameObject->AddComponent<Text>();
    label->text = c.text;
    UiAtlas atlas;
    UiPlan plan;
    plan.Build(atlas);
    EXPECT_EQ(plan.vertices.size() / 4, Utf8::CodePointCount(c.reads));
    EXPECT_EQ(Utf8::CodePointCount(c.text), Utf8::CodePointCount(c.reads));
    ASSERT_EQ(label->Layout().lines.size(), 1u);
    EXPECT_FLOAT_EQ(label->Layout().lines[0].width, label->GetFont()->Measure(c.reads));
    // The glyphs run left to right across the measured width.
    float left = 1e9f, right = -1e9f;
    for (const DynamicVertex& v : plan.vertices) {
      left = std::min(left, v.position.x);
      right = std::max(right, v.position.x);
    }
    EXPECT_NEAR(right - left, label->Layout().lines[0].width, 4.0f);
  }
}

namespace {

// A checksum of the atlas pixels under an area.
uint64_t AreaSum(const UiAtlas& atlas, const UiAtlas::Area& area) {
  uint64_t sum = 0;
  for (int y = area.y; y < area.y + area.height; ++y)
    for (int x = area.x; x < area.x + area.width; ++x)
      sum = sum * 31 + atlas.Pixels()[(static_cast<size_t>(y) * atlas.Size() + x) * 4 + 3];
  return sum;
}

}  // namespace

TEST(UiAtlas, AFullAtlasMakesRoomFromTheGlyphsDrawnLongestAgo) {
  UiAtlas atlas;
  auto sprite = std::make_shared<Texture>(64, 64, std::vector<uint8_t>(64 * 64 * 4, 77));
  const std::shared_ptr<Font> steady = Font::Get(Font::kDefaultFamily, 40);
  atlas.BeginFrame();
  const UiAtlas::Area spriteArea = atlas.TextureArea(sprite);
  ASSERT_TRUE(spriteArea.packed);
  const UiAtlas::Area kept = atlas.GlyphFor(*steady, 'K').area;
  ASSERT_TRUE(kept.packed);
  const uint64_t keptSum = AreaSum(atlas, kept);
  // A title growing through every size from 60 to 200 px, one size a frame: far more than one atlas
  // holds, while a label beside it draws its 'K' every frame.
  const std::string title = "Ringfall";
  for (int pixels = 60; pixels <= 200; ++pixels) {
    SCOPED_TRACE(pixels);
    atlas.BeginFrame();
    const std::shared_ptr<Font> font = Font::Get(Font::kDefaultFamily, pixels, FontStyle::Bold);
    for (char c : title) EXPECT_TRUE(atlas.GlyphFor(*font, static_cast<unsigned char>(c)).area.packed);
    const UiAtlas::Area again = atlas.GlyphFor(*steady, 'K').area;
    EXPECT_EQ(again.x, kept.x);
    EXPECT_EQ(again.y, kept.y);
    ASSERT_EQ(AreaSum(atlas, kept), keptSum) << "a glyph drawn every frame stays where it is";
  }
  EXPECT_EQ(atlas.Size(), UiAtlas::kMaxSize);
  // Sprites are never given up for text.
  const UiAtlas::Area spriteAgain = atlas.TextureArea(sprite);
  EXPECT_EQ(spriteAgain.x, spriteArea.x);
  EXPECT_EQ(spriteAgain.y, spriteArea.y);
  EXPECT_EQ(atlas.Pixels()[(static_cast<size_t>(spriteArea.y + 30) * atlas.Size() + spriteArea.x + 30) * 4],
            77);
  // The first sizes' glyphs were given up, and come back when asked for.
  atlas.BeginFrame();
  const std::shared_ptr<Font> first = Font::Get(Font::kDefaultFamily, 60, FontStyle::Bold);
  for (char c : title) EXPECT_TRUE(atlas.GlyphFor(*first, static_cast<unsigned char>(c)).area.packed);
}

TEST(UiAtlas, AGlyphThatFoundNoRoomIsTriedAgainLater) {
  UiAtlas atlas;
  // One frame asking for more large glyphs than the whole atlas holds.
  const std::shared_ptr<Font> huge = Font::Get(Font::kDefaultFamily, 240);
  const std::string many = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  atlas.BeginFrame();
  std::vector<char> missed;
  for (char c : many) {
    const UiAtlas::Glyph& glyph = atlas.GlyphFor(*huge, static_cast<unsigned char>(c));
    if (!glyph.area.packed) {
      EXPECT_FALSE(glyph.blank);
      missed.push_back(c);
    }
  }
  ASSERT_GE(missed.size(), 3u);
  missed.resize(3);
  // The next frame needs only a few of them: they are packed now, in the room the others leave.
  atlas.BeginFrame();
  for (char c : missed) EXPECT_TRUE(atlas.GlyphFor(*huge, static_cast<unsigned char>(c)).area.packed) << c;
  // A space is blank, not missing.
  const UiAtlas::Glyph& space = atlas.GlyphFor(*huge, ' ');
  EXPECT_TRUE(space.blank);
  EXPECT_FALSE(space.area.packed);
}
