// A resource-lint rule over the screens (the templates under Menus/), laid out on the 720 by 1280
// reference canvas: every text reads at 4.5:1 or better against whatever may lie behind it (black or
// white where nothing opaque is known to lie; a thick outline round the glyphs is what they read
// against); a text meant for one line (its rect too low for two) keeps to one line within its rect; a
// text on a button stays inside the button's face with a margin and clear of its icon; and nothing is
// drawn over a text.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "config/LevelColorConfig.h"
#include "platform/assets/ResourceLint.h"
#include "platform/assets/ResourceStore.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBackdrop.h"
#include "screens/views/UiPlayModelColor.h"

namespace Kel {

namespace {

constexpr float kLeastContrast = 4.5f;
constexpr glm::vec2 kCanvas{720, 1280};

using engine::Color;
using engine::Rect;
using engine::UiBackdrop;

std::string Hex(const Color& c) {
  char text[8];
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  std::snprintf(text, sizeof text, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
  return text;
}

std::string Ratio(float ratio) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2f:1", ratio);
  return text;
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.width > 0 && a.height > 0 && b.width > 0 && b.height > 0 && a.x < b.xMax() && b.x < a.xMax() &&
         a.y < b.yMax() && b.y < a.yMax();
}

bool Contains(const Rect& outer, const Rect& inner) {
  return inner.x >= outer.x && inner.xMax() <= outer.xMax() && inner.y >= outer.y &&
         inner.yMax() <= outer.yMax();
}

// The uiColor of every level colour set: what a UiPlayModelColor paints its graphic in.
std::vector<Color> LevelUiColours(engine::ResourceStore& store) {
  std::vector<Color> colours;
  for (const auto& [path, file] : store.Files()) {
    if (path.rfind("Game/LevelsColors/", 0) != 0 || !file.ends_with(".json")) continue;
    if (const auto set = store.Load<LevelColorConfig>(path)) colours.push_back(set->uiColor);
  }
  return colours;
}

// How a text is laid out in its rect: the box its lines fill, at the size it is drawn.
struct Laid {
  Rect box;
  size_t lines = 0;
  float width = 0, lineHeight = 0;
  int size = 0;
};

Laid Lay(const engine::Text& text, const Rect& rect) {
  // A text filled in at run time is measured as a short number.
  const std::string shown = text.text.empty() ? "00" : text.text;
  Laid laid;
  engine::TextLayout layout;
  for (int size = text.fontSize;; --size) {
    const auto font = engine::Font::Get(text.font, size, text.fontStyle);
    const float wrap = text.horizontalOverflow == engine::Text::HorizontalWrap::Wrap ? rect.width : 0;
    font->Layout(shown, wrap, text.lineSpacing, layout);
    laid.size = size;
    laid.lineHeight = font->LineHeight();
    const bool fits =
        layout.width <= rect.width &&
        (text.verticalOverflow == engine::Text::VerticalWrap::Overflow || layout.height <= rect.height);
    if (!text.bestFit || fits || size <= std::max(1, text.minFontSize)) break;
  }
  laid.lines = layout.lines.size();
  laid.width = layout.width;
  const int column = static_cast<int>(text.alignment) % 3, row = static_cast<int>(text.alignment) / 3;
  const float x = rect.x + (rect.width - layout.width) * 0.5f * column;
  const float y = rect.y + (rect.height - layout.height) * 0.5f * (2 - row);
  laid.box = Rect{x, y, layout.width, layout.height};
  return laid;
}

// The glyphs' band: the middle of the box, where the letters' cores are.
Rect Glyphs(const Laid& laid) {
  return Rect{laid.box.x, laid.box.y + laid.box.height * 0.25f, laid.box.width, laid.box.height * 0.5f};
}

std::string PathOf(const UiBackdrop& layout, size_t index) {
  std::string path;
  for (size_t at = index; at != 0 && at != UiBackdrop::kNone; at = layout.Nodes()[at].parent)
    path = layout.Nodes()[at].object->name + (path.empty() ? "" : "/" + path);
  return path;
}

class ScreenChecker {
 public:
  ScreenChecker(const std::string& templatePath, const engine::GameObject& root,
                std::vector<Color> levelColours, std::vector<std::string>& problems)
      : path(templatePath),
        levels(std::move(levelColours)),
        layout(root, kCanvas,
               [this](const engine::GameObject& object) {
                 return object.GetComponent<UiPlayModelColor>() ? levels : std::vector<Color>{};
               }),
        out(problems) {}

  void Run() {
    for (size_t i = 0; i < layout.Nodes().size(); ++i)
      if (const auto* text = layout.Nodes()[i].object->GetComponent<engine::Text>()) Check(i, *text);
  }

 private:
  void Say(size_t index, const engine::Text& text, const std::string& problem) {
    out.push_back(path + ": " + PathOf(layout, index) + " \"" + text.text + "\" " + problem);
  }

  void Check(size_t index, const engine::Text& text) {
    const UiBackdrop::Node& node = layout.Nodes()[index];
    const Laid laid = Lay(text, node.rect);
    CheckContrast(index, text, laid);
    if (text.text.empty()) return;
    const bool oneLine = node.rect.height < 2 * laid.lineHeight && text.text.find('\n') == std::string::npos;
    if (oneLine && laid.lines > 1)
      Say(index, text, "wraps onto " + std::to_string(laid.lines) + " lines in a rect meant for one");
    else if (oneLine && laid.width > node.rect.width + 0.5f)
      Say(index, text,
          "is " + std::to_string(std::lround(laid.width)) + " wide in a rect " +
              std::to_string(std::lround(node.rect.width)) + " wide");
    CheckButton(index, text, laid);
    CheckClear(index, text, laid);
  }

  // The outline colour the glyphs read against, when the outline is thick and solid enough to be that.
  bool Rim(const engine::Text& text, int size, float textAlpha, Color& rim) const {
    const auto* outline = text.gameObject->GetComponent<engine::Outline>();
    if (!outline) return false;
    rim = outline->effectColor;
    if (outline->useGraphicAlpha) rim.a *= textAlpha;
    const float thickness =
        std::min(std::fabs(outline->effectDistance.x), std::fabs(outline->effectDistance.y));
    return rim.a >= 0.6f && thickness >= std::max(1.0f, size / 28.0f);
  }

  void CheckContrast(size_t index, const engine::Text& text, const Laid& laid) {
    const UiBackdrop::Node& node = layout.Nodes()[index];
    std::vector<Color> inks = layout.TintsOf(index);
    for (Color& ink : inks) ink.a *= node.alpha;
    std::erase_if(inks, [](const Color& ink) { return ink.a < 0.05f; });  // hidden on purpose
    if (inks.empty()) return;
    float worst = 100;
    Color worstInk, worstBack;
    const Rect glyphs = Glyphs(laid);
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 5; ++i) {
        const glm::vec2 point = glyphs.Min() + glyphs.Size() * glm::vec2(0.1f + 0.2f * i, 0.25f * (j + 1));
        for (const Color& ink : inks) {
          std::vector<Color> backs = layout.Behind(index, point);
          Color rim;
          if (Rim(text, laid.size, ink.a, rim))
            for (Color& back : backs) back = engine::Over(rim, back);
          for (const Color& back : backs) {
            const float ratio = engine::ContrastRatio(engine::Over(ink, back), back);
            if (ratio < worst) {
              worst = ratio;
              worstInk = engine::Over(ink, back);
              worstBack = back;
            }
          }
        }
      }
    if (worst < kLeastContrast)
      Say(index, text,
          "reads at " + Ratio(worst) + " (" + Hex(worstInk) + " on " + Hex(worstBack) + "), under " +
              Ratio(kLeastContrast));
  }

  void CheckButton(size_t index, const engine::Text& text, const Laid& laid) {
    size_t button = index;
    while (button != UiBackdrop::kNone && !layout.Nodes()[button].object->GetComponent<engine::Button>())
      button = layout.Nodes()[button].parent;
    if (button == UiBackdrop::kNone) return;
    const auto* face = layout.Nodes()[button].object->GetComponent<engine::Image>();
    if (!face || face->color.a < 0.2f) return;  // a bare text that is its own button
    const Rect faceRect = layout.Shown(button);
    const float margin = std::clamp(faceRect.height * 0.2f, 8.0f, 24.0f);
    const Rect glyphs = Glyphs(laid);
    if (glyphs.x < faceRect.x + margin || glyphs.xMax() > faceRect.xMax() - margin || glyphs.y < faceRect.y ||
        glyphs.yMax() > faceRect.yMax())
      Say(index, text, "comes within " + std::to_string(margin).substr(0, 4) + " of its button's edge");
  }

  // An image drawn over the glyphs covers them. Beneath them, a solid image that holds only part of the
  // text (an icon, a panel's edge) runs through it, unless a solid backdrop drawn after it holds the whole
  // text. Images that show only at times are alternatives of the text, and faint ones (a glow) are
  // backdrop.
  void CheckClear(size_t index, const engine::Text& text, const Laid& laid) {
    const Rect glyphs = Glyphs(laid);
    auto solid = [&](size_t j) {
      const auto* image = layout.Nodes()[j].object->GetComponent<engine::Image>();
      return image && image->type != engine::Image::Type::Filled && !layout.SometimesUnder(j, index) &&
             image->color.a * layout.Nodes()[j].alpha >= 0.8f;
    };
    size_t base = 0;
    for (size_t j = 0; j < index; ++j)
      if (solid(j) && Contains(layout.Shown(j), glyphs)) base = j;
    for (size_t j = base + 1; j < layout.Nodes().size(); ++j) {
      if (j == index || layout.Within(j, index) || !solid(j)) continue;
      const Rect shown = layout.Shown(j);
      if (!Overlap(glyphs, shown)) continue;
      if (j > index) {
        Say(index, text, "lies under " + PathOf(layout, j));
      } else if (!Contains(shown, glyphs)) {
        Say(index, text, "runs into " + PathOf(layout, j));
      }
    }
  }

  std::string path;
  std::vector<Color> levels;
  UiBackdrop layout;
  std::vector<std::string>& out;
};

std::vector<std::string> CheckScreenTexts(engine::ResourceStore& store) {
  std::vector<std::string> problems;
  const std::vector<Color> levels = LevelUiColours(store);
  engine::ResourceLint::EachTemplateRoot(store, [&](const engine::GameObject& root, const std::string& path) {
    if (path.rfind("Menus/", 0) == 0) ScreenChecker(path, root, levels, problems).Run();
  });
  return problems;
}

}  // namespace

ENGINE_LINT_RULE("screen texts read", CheckScreenTexts);

}  // namespace Kel
