// The screen-text lint rule: each screen below is one template under Menus/ in a tree of its own, and
// either passes or gives the one problem its text has: too little contrast against what may lie behind
// it, a line that wraps or overflows, a text too close to its button's edge, or one that an image covers
// or runs through.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/assets/ResourceLint.h"
#include "platform/storage/Files.h"
#include "support/TestApp.h"

namespace fs = std::filesystem;

namespace screen_text_lint {

// The key under which the report files screen-text findings. Problems returns what stands under it
// and fails the test for any other key, so it must match the linter's own rule name exactly.
constexpr const char* kRule = "screen texts read";

// A full-screen template holding `children` (JSON objects, comma-separated).
std::string Screen(const std::string& children) {
  // The anchors run from 0 to 1 with no size delta, so the root fills its parent. It carries no
  // image, so a label placed straight on it has nothing known behind it.
  return R"({ "name": "Popup_Fixture", "rectTransform": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
  "children": [ )" +
         children + " ] }";
}

// A label object: `text` in white bold at `size`, in a rect of `w` by `h`, with `extra` components.
std::string Label(const std::string& text, int w, int h, const std::string& extra = "",
                  const std::string& colour = "#FFFFFF", const std::string& more = "") {
  // The font size is fixed at 40, so a case forces wrapping or overflow through the rect alone.
  // `extra` is a further component and gets its comma here, while `more` goes inside the Text
  // component and must bring its own. The text is pasted in unescaped, so a quote or backslash in
  // it would break the JSON.
  return R"({ "name": "Label", "rectTransform": { "sizeDelta": [)" + std::to_string(w) + ", " +
         std::to_string(h) + R"(] },
    "components": [ { "$type": "Text", "text": ")" +
         text + R"(", "fontSize": 40, "fontStyle": 1, "alignment": 4, "color": ")" + colour + "\"" + more +
         " }" + (extra.empty() ? "" : ", " + extra) + " ] }";
}

// `flags` lands right after the name, on the object itself, so it must start with a comma, as `,
// "active": false` does. Several children are passed as one string with commas between them.
std::string Panel(const std::string& name, const std::string& colour, int w, int h,
                  const std::string& children = "", const std::string& flags = "") {
  return R"({ "name": ")" + name + "\"" + flags + R"(, "rectTransform": { "sizeDelta": [)" +
         std::to_string(w) + ", " + std::to_string(h) + R"(] },
    "components": [ { "$type": "Image", "color": ")" +
         colour + R"(" } ])" + (children.empty() ? "" : R"(, "children": [ )" + children + " ]") + " }";
}

// The label must be a whole object. Its name and the button's make up the path "Button/Label" that
// an expected problem quotes.
std::string Button(const std::string& colour, int w, int h, const std::string& label) {
  return R"({ "name": "Button", "rectTransform": { "sizeDelta": [)" + std::to_string(w) + ", " +
         std::to_string(h) + R"(] },
    "components": [ { "$type": "Image", "color": ")" +
         colour + R"(" }, { "$type": "UiButtonSound" }, { "$type": "Button" } ], "children": [ )" + label +
         " ] }";
}

const std::string kGreen = "#2FB36A",
                  kGreenRim =
                      R"({ "$type": "Outline", "effectColor": "#14603A", "effectDistance": [2, -2] })";

// Lints one template in a temporary tree and returns its screen-text problems, empty when it
// passes. The level colour file is written only when a colour is given.
std::vector<std::string> Problems(const std::string& templateJson, const std::string& levelColour = "") {
  const std::string root = testing_support::MakeTempDir("ringfall-screen-text");
  fs::create_directories(fs::path(root) / "Menus");
  EXPECT_TRUE(engine::Files::WriteAtomic(root + "/Menus/Popup_Fixture.json", templateJson, nullptr));
  if (!levelColour.empty()) {
    fs::create_directories(fs::path(root) / "Game/LevelsColors");
    EXPECT_TRUE(engine::Files::WriteAtomic(
        root + "/Game/LevelsColors/Colors_0.json",
        R"({ "$type": "LevelColorConfig", "uiColor": ")" + levelColour + "\" }", nullptr));
  }
  // The tree is removed before the report is examined, so failed expectations below leave no
  // folder behind.
  const engine::ResourceLint::Report report = engine::ResourceLint::Check(root);
  testing_support::RemoveDir(root);
  // A problem under another rule means the fixture itself is faulty. It fails the case here, as it
  // would otherwise go unnoticed in the returned list.
  for (const auto& [where, list] : report.problems)
    if (where != kRule) ADD_FAILURE() << where << ": " << list.front();
  auto it = report.problems.find(kRule);
  return it == report.problems.end() ? std::vector<std::string>{} : it->second;
}

TEST(ScreenTextLint, EachTextPassesOrGivesItsOneProblem) {
  struct Case {
    const char* what;
    std::string screen;
    std::string problem;  // a part of the one problem; empty for none
    std::string levelColour = "";
  };
  const std::string ink = "#2E3A4D";
  // By the WCAG formula white on #2FB36A gives 1.05 / 0.389, about 2.7, the figure expected below.
  // With no sure backing, the expected background is the worst for the text: white under white,
  // black under ink. A hidden sibling panel is no backing, but a hidden parent is, since the label
  // shows only with it. Sibling order matters too: Hand follows its label and covers it, while
  // Icon comes before and lies beneath.
  const Case cases[] = {
      {"white on a green button", Screen(Button(kGreen, 400, 110, Label("PLAY", 400, 110))),
       "Menus/Popup_Fixture: Button/Label \"PLAY\" reads at 2.7"},
      {"white outlined in deep green on it",
       Screen(Button(kGreen, 400, 110, Label("PLAY", 400, 110, kGreenRim))), ""},
      {"an outline too thin to read against",
       Screen(Button(
           kGreen, 400, 110,
           Label("PLAY", 400, 110,
                 R"({ "$type": "Outline", "effectColor": "#14603A", "effectDistance": [0.5, -0.5] })"))),
       "reads at 2.7"},
      {"white over whatever lies beneath the screen", Screen(Label("Level 8", 400, 60)),
       "(#FFFFFF on #FFFFFF)"},
      {"ink on a white panel", Screen(Panel("Panel", "#FFFFFF", 600, 300, Label("Paused", 400, 60, "", ink))),
       ""},
      {"ink on a panel that shows only at times",
       Screen(Panel("Panel", "#FFFFFF", 600, 300, "", R"(, "active": false)") + ", " +
              Label("Paused", 400, 60, "", ink)),
       "(#2E3A4D on #000000)"},
      {"ink on a hidden panel it shows with",
       Screen(Panel("Panel", "#FFFFFF", 600, 300, Label("Paused", 400, 60, "", ink), R"(, "active": false)")),
       ""},
      {"a line wrapped in a rect meant for one",
       Screen(Panel("Panel", "#FFFFFF", 600, 300, Label("HOLD TO SMASH", 200, 60, "", ink))),
       "wraps onto 2 lines in a rect meant for one"},
      {"a line overflowing its rect",
       Screen(Panel("Panel", "#FFFFFF", 600, 300,
                    Label("HOLD TO SMASH", 200, 60, "", ink, R"(, "horizontalOverflow": "Overflow")"))),
       "wide in a rect 200 wide"},
      {"lines in a rect made for them",
       Screen(
           Panel("Panel", "#FFFFFF", 600, 300, Label("Mind the black pieces, they kill", 300, 200, "", ink))),
       ""},
      {"a text up against its button's ends",
       Screen(Button(kGreen, 150, 90, Label("GO ON", 150, 90, kGreenRim))), "of its button's edge"},
      {"a hand drawn over the hint",
       Screen(Label("TAP", 300, 60,
                    R"({ "$type": "Outline", "effectColor": "#1E1A3A", "effectDistance": [2, -2] })") +
              ", " + Panel("Hand", "#FFFFFF", 40, 40)),
       "\"TAP\" lies under Hand"},
      {"an icon beneath part of a text",
       Screen(Panel("Panel", "#FFFFFF", 600, 300,
                    Panel("Icon", "#FFC93C", 40, 40) + ", " + Label("Paused", 400, 60, "", ink))),
       "runs into Panel/Icon"},
      {"white on the level's light colour",
       Screen(R"({ "name": "Disc", "rectTransform": { "sizeDelta": [100, 100] },
          "components": [ { "$type": "Image", "color": "#FFFFFF" }, { "$type": "UiPlayModelColor" } ],
          "children": [ )" +
              Label("8", 100, 100) + " ] }"),
       "(#FFFFFF on #35C9C1)", "#35C9C1"},
      {"white outlined on it",
       Screen(R"({ "name": "Disc", "rectTransform": { "sizeDelta": [100, 100] },
          "components": [ { "$type": "Image", "color": "#FFFFFF" }, { "$type": "UiPlayModelColor" } ],
          "children": [ )" +
              Label("8", 100, 100,
                    R"({ "$type": "Outline", "effectColor": "#1E1A3A", "effectDistance": [2, -2] })") +
              " ] }"),
       "", "#35C9C1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> problems = Problems(c.screen, c.levelColour);
    // An empty string is found in any text, so a passing case must be settled here and not by the
    // search below.
    if (c.problem.empty()) {
      EXPECT_EQ(problems, std::vector<std::string>{});
      continue;
    }
    std::string all;
    for (const std::string& problem : problems) all += "\n  " + problem;
    // Stops the whole test on a wrong count, since front() on an empty list is undefined. The
    // joined text shows every problem found.
    ASSERT_EQ(problems.size(), 1u) << all;
    EXPECT_NE(problems.front().find(c.problem), std::string::npos) << problems.front();
  }
}

}  // namespace screen_text_lint
